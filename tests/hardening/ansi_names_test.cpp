// File names whose bytes are TCVN3 letters, as a Vietnamese host passes them
// (on Windows in the ANSI code page, which the Windows stage sets to 1258 for
// this program): a folder, the register's table files and text pair, a note
// text and an annex workbook are written under such names, read back through
// the commands that load them, and listed by a file-list control with
// exactly the bytes they were written under.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/vntext.h"
#include "hardening/register_commands.h"
#include "port/port.h"
#include "support/lib.h"
#include "support/recorder.h"
#include "support/scratch.h"

using landtest::Lib;
using landtest::Recorder;
using landtest::click;
using landtest::fillRegister;
using landtest::inEditor;

namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

std::string tv3(std::string_view utf8) { return land::base::toTcvn3(utf8); }

std::string registerLines() { return landtest::snapshot("TFqlThua.cds1"); }

std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> r;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t e = text.find('\n', i);
    if (e == std::string::npos) e = text.size();
    r.push_back(text.substr(i, e - i));
    i = e + 1;
  }
  return r;
}

TEST(AnsiNames, TcvnNamesAreWrittenReadBackAndListedAsTheyWereGiven) {
#ifdef _WIN32
  // The names below are ANSI bytes of a Vietnamese Windows.
  ASSERT_EQ(land::port::ansiCodePage(), 1258) << "run with wine's locale set to vi_VN.UTF-8";
#endif
  landtest::TempDir scratch("ansi");
  const std::string folder = scratch.path(tv3("Xã Hoà Bình"));
  ASSERT_TRUE(land::port::makeDirectory(folder));
  const std::string tables = land::port::joinPath(folder, tv3("Bản đồ số 3"));
  const std::string texts = land::port::joinPath(folder, tv3("Thửa đất"));
  const std::string note = land::port::joinPath(folder, tv3("Ghi chú.txt"));
  const std::string annex = land::port::joinPath(folder, tv3("Phụ lục"));

  // The register: its table files and its text pair.
  fillRegister();
  const std::string before = registerLines();
  {
    Recorder rec(lib());
    rec.files = {tables, texts};
    inEditor(rec, [](Lib &l) {
      click(l, "TFqlThua.Savefnhiphan");
      click(l, "TFqlThua.Saveftext");
    });
    EXPECT_TRUE(rec.messages().empty()) << rec.messages().front();
  }
  lib().QlThua_CreateForm("px", "qh", "tt");
  ASSERT_EQ(lib().get("TFqlThua.cds1.TotalCount"), "0");
  {
    Recorder rec(lib());
    rec.files = {tables + ".cd1"};
    rec.answers = {6, 6};
    inEditor(rec, [](Lib &l) { click(l, "TFqlThua.Openfnhiphan"); });
  }
  EXPECT_EQ(registerLines(), before);

  // An annex workbook under a TCVN3 base name, and its workspace.
  {
    Recorder rec(lib());
    landtest::saveAnnex12b(rec, annex + ".xlw");
  }
  std::string book, why;
  ASSERT_TRUE(land::port::readFile(annex + "_pl12b.xlsx", book, &why)) << why;
  EXPECT_EQ(book.substr(0, 4), std::string("PK\x03\x04", 4));  // a zip package
  std::string workspace;
  ASSERT_TRUE(land::port::readFile(annex + ".xlw", workspace, &why)) << why;
  EXPECT_NE(workspace.find(annex + "_pl12b.xlsx"), std::string::npos) << workspace;

  // A note text saved and added back.
  lib().Addfiletext_Xoa();
  lib().Addfiletext_Vao(tv3("Ghi chú về thửa đất").c_str());
  {
    Recorder rec(lib());
    rec.files = {note, note};
    rec.onForm["TFAddfiletext"] = [](Lib &l) {
      click(l, "TFAddfiletext.TBSave");
      click(l, "TFAddfiletext.TBXoatatca");
      click(l, "TFAddfiletext.TBThemfile");
    };
    lib().Addfiletext_Xem();
    EXPECT_TRUE(rec.messages().empty()) << rec.messages().front();
  }
  EXPECT_EQ(lib().get("TFAddfiletext.lb1.Items"), "[" + note + "]");
  EXPECT_NE(lib().get("TFAddfiletext.Memo1.Text").find(tv3("Ghi chú về thửa đất")), std::string::npos);

  // The file-list control of the drawing output dialog lists the folder and
  // its files with the bytes they were written under.
  {
    Recorder rec(lib());
    std::string parentItems, fileItems;
    rec.onForm["TFFile"] = [&](Lib &l) {
      EXPECT_EQ(l.set("TFFile.DirectoryListBox1.Directory", scratch.str().c_str()), 1);
      parentItems = l.get("TFFile.DirectoryListBox1.Items");
      EXPECT_EQ(l.set("TFFile.DirectoryListBox1.Directory", folder.c_str()), 1);
      EXPECT_EQ(l.set("TFFile.FileListBox1.Mask", "*.*"), 1);
      fileItems = l.get("TFFile.FileListBox1.Items");
    };
    lib().ShowFfile();
    EXPECT_NE(lines(parentItems).end(),
              std::find(lines(parentItems).begin(), lines(parentItems).end(), tv3("Xã Hoà Bình")))
        << parentItems;
    std::vector<std::string> listed = lines(fileItems), expected;
    for (const char *suffix : {".cd1", ".cd2"}) expected.push_back(tv3("Bản đồ số 3") + suffix);
    for (const char *suffix : {".tx1", ".tx2"}) expected.push_back(tv3("Thửa đất") + suffix);
    expected.push_back(tv3("Ghi chú.txt"));
    expected.push_back(tv3("Phụ lục") + "_pl12b.xlsx");
    expected.push_back(tv3("Phụ lục") + ".xlw");
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected) << fileItems;
  }
}

}  // namespace
