// landhost runs scenario calls through the exports' declared types: a call
// that does not fit the declaration is a failed statement with a message
// naming the export and the argument, never a call, and the run goes on.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <fstream>
#include <string>

#include "support/scratch.h"

namespace {

struct Output {
  int status = -1;  // exit status; -1 when landhost did not exit normally
  std::string out;
};

// Runs landhost on the scenario text through the system's command shell,
// its output and errors together (lines end in LF on every system).
Output landhost(const std::string &scenario) {
  landtest::TempDir dir("landhost_test");
  const std::string file = dir.path("test.scn");
  std::ofstream(file, std::ios::binary) << scenario;
  Output r;
#ifdef _WIN32
  // cmd.exe /c drops the outer quotes of the line and keeps the inner ones.
  std::string cmd = std::string("\"\"") + LANDHOST_EXE + "\" \"" + file + "\" 2>&1\"";
  FILE *p = _popen(cmd.c_str(), "rt");
#else
  std::string cmd = std::string("'") + LANDHOST_EXE + "' '" + file + "' 2>&1";
  FILE *p = popen(cmd.c_str(), "r");
#endif
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
#ifdef _WIN32
  r.status = _pclose(p);
#else
  int w = pclose(p);
  r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
#endif
  return r;
}

TEST(Landhost, RefusesCallsThatDoNotFitTheDeclaration) {
  struct Case {
    const char *calls, *seen;
  } cases[] = {
      // Kinds: the string and the integer swapped, an integer for a string,
      // an integer for a double, an output of the other kind.
      {"call i QlThua_DocDl1Thua s:\"A1\\t0\\t0\\t3\\t1\\t250\\tT\\t\" i:1",
       "QlThua_DocDl1Thua argument 1 is int (i:), the call gives s:\"A1\\t0\\t0\\t3\\t1\\t250\\tT\\t\""},
      {"call v AddTbloi i:1 i:2", "AddTbloi argument 2 is const char * (s:), the call gives i:2"},
      {"call i QlPoint_AddPoint s:\"7\" s:\"P7\" i:1 d:2", "QlPoint_AddPoint argument 3 is double (d:), the call gives i:1"},
      {"call i QlThua_ShowForm s:\"\" i:0 o:d:n", "QlThua_ShowForm argument 3 is int * (o:i:), the call gives o:d:n"},
      {"call v LandUi_SetHandler s:null s:null", "LandUi_SetHandler argument 1 is LandUi_Handler, which a scenario cannot pass"},
      // Counts.
      {"call i QlThua_DocDl1Thua i:1", "QlThua_DocDl1Thua takes 2 argument(s) (int, const char *), the call gives 1"},
      {"call v FreeFormBd1 i:1", "FreeFormBd1 takes 0 argument(s) (), the call gives 1"},
      // The result type, and exports the library's headers do not declare.
      {"call s KtDecimalSeparator", "KtDecimalSeparator returns int (call i), the call says s"},
      {"call v QlThua_Nothing", "landreg declares no export QlThua_Nothing"},
      {"use landtool\ncall i QlThua_length i:0", "landtool declares no export QlThua_length"},
  };
  for (const Case &c : cases) {
    Output r = landhost(std::string(c.calls) + "\nprint still running\n");
    EXPECT_EQ(r.status, 1) << c.calls << "\n" << r.out;
    EXPECT_NE(r.out.find(std::string("  seen: ") + c.seen + "\n"), std::string::npos) << c.calls << "\n" << r.out;
    // The run went on to the end of the file.
    EXPECT_NE(r.out.find("still running\n"), std::string::npos) << c.calls;
    EXPECT_NE(r.out.find(": 0 check(s), 1 failed\n"), std::string::npos) << c.calls << "\n" << r.out;
  }
}

// Integers, doubles, strings and both kinds of output reach each library in
// their declared places.
TEST(Landhost, CallsThroughTheDeclaredTypes) {
  Output r = landhost(R"(call v FreeFormBd1
call v QlPoint_Khoidong
call i QlPoint_AddPoint s:"7" s:"P7" d:1.5 d:-2.25
call v QlPoint_TaoIndex
call i QlPoint_ShToTd s:"7" o:d:x o:d:y=9
expect 1
expect $x 1.5
expect $y -2.25
call v QlLine_Khoidong
call v QlLine_AddLine2p d:0 d:0 d:$x d:4 s:"L1"
call s QlLine_TdToNHand d:1.5 d:4
expect "L1;"
use landtool
call v Qltoado2_CreateForm i:0
call v Qltoado2_add s:"H" i:1 i:2 i:30 i:-40 i:0 i:0
call v Qltoado2_AddIndex i:1
call i Qltoado2_Travedoanthang s:"H" o:i:x1 o:i:y1 o:i:x2 o:i:y2
expect $x1 1
expect $y1 2
expect $x2 30
expect $y2 -40
)");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(": 8 check(s), 0 failed\n"), std::string::npos) << r.out;
}

// "use" picks the library of the statements that follow: at the top level
// for the rest of the file, inside a form block for the rest of that block
// (which otherwise talks to the library that showed the form).
TEST(Landhost, UseChoosesTheLibrary) {
  Output r = landhost(R"(use landtool
on TFTaidiem
  call i KtDecimalSeparator
  use landreg
  call i KtDecimalSeparator
  expect 1
end
call i ShowFormTaidiem o:i:scope o:i:detail o:i:built s:""
expect 2
call i DslenhShowform s:"no such catalogue.txt"
expect 2
)");
  EXPECT_EQ(r.status, 1) << r.out;  // the block's first call goes to landtool
  EXPECT_NE(r.out.find("seen: landtool declares no export KtDecimalSeparator"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("landreg declares no export"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(": 3 check(s), 1 failed\n"), std::string::npos) << r.out;
}

}  // namespace
