// Every command of landreg that writes a file, as the hardening tests and
// the crash check (crash_driver.cpp) drive it through the built library: the
// data it writes, the command with its dialogs answered, the files it makes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "hardening/register_commands.h"
#include "support/lib.h"
#include "support/recorder.h"

namespace landtest {

namespace writers_fs = std::filesystem;

inline Landreg &lib() { return landreg(); }

// The form is created before the records go in, as in the other fill functions of this kind. The
// two tab-separated records differ in the first, sixth, eighth and tenth fields (B1/B2, 1/2,
// 100/50, 1/4) and agree in the rest.
inline void fillBook() {
  lib().QlThuaB_CreateForm();
  auto push = lib().QlThuaB_AcadToDp;
  push("B1\t0\t1\t5\t12\t1\t\t100\t0\t1\tONT\t0\tP1\tQ1\tT1\t0\t");
  push("B2\t0\t1\t5\t12\t2\t\t50\t0\t4\tONT\t0\tP1\tQ1\tT1\t0\t");
}

// One row of the list below. The rows are brace-initialised by position, so a new member belongs
// at the end with a default; put anywhere else it shifts the values of every row. Rows that need
// no special earlier file or stem leave the last two members out.
struct Writer {
  const char *name;
  // Appended to base to get the files to look for. An empty string stands for base itself, as in
  // the limit window row; "_pl12b.xlsx" shows that a suffix may be more than an extension.
  std::vector<std::string> suffixes;  // the files written for the chosen name
  // Paths in the form snapshot() takes. The list is empty where a row names no table to compare.
  std::vector<std::string> tables;    // tables that must keep their records
  std::function<void()> fill;         // the data, before each fault
  // The command writing to base (answering its dialogs through rec).
  std::function<void(Recorder &rec, const std::string &base)> write;
  // Makes the earlier file of that name (default: text bytes).
  std::function<void(const std::string &path)> earlier = {};
  // The conversion row needs this: its command takes no name, so base must end in the name the
  // command uses for its file to be found as base + suffix.
  const char *stem = "out";  // the name before the suffixes, for writers whose name is fixed
};

// Builds a new list on each call. The lambdas capture nothing and touch the library only when run,
// so fill has to run before write. In each write the answers and form handlers are put into rec
// before the command that asks for them.
inline std::vector<Writer> writers() {
  return {
      {"register text pair", {".tx1", ".tx2"}, {"TFqlThua.cds1", "TFqlThua.cds_dtto"}, fillRegister,
       [](Recorder &rec, const std::string &base) {
         // One answer without a suffix serves both files: the command makes .tx1 and .tx2 from it.
         rec.files = {base};
         inEditor(rec, [](Lib &l) { click(l, "TFqlThua.Saveftext"); });
       }},
      {"register table files", {".cd1", ".cd2"}, {"TFqlThua.cds1", "TFqlThua.cds_dtto"}, fillRegister,
       [](Recorder &rec, const std::string &base) {
         // As with the text pair, a single name gives both .cd1 and .cd2.
         rec.files = {base};
         inEditor(rec, [](Lib &l) { click(l, "TFqlThua.Savefnhiphan"); });
       }},
      {"area summary text", {".cds"}, {"TFqlThua.cds1"}, fillRegister,
       [](Recorder &rec, const std::string &base) {
         rec.files = {base};
         rec.answers = {6};  // replace the earlier file
         inEditor(rec, [](Lib &l) { click(l, "TFqlThua.tonghopdt"); });
       }},
      {"annex workbooks", {"_pl12b.xlsx"}, {"TFqlThua.cds1"}, fillRegister,
       [](Recorder &rec, const std::string &base) { saveAnnex12b(rec, base + ".xlw"); }},
      {"parcel book table text", {".txt"}, {"TFQlThuaB1.cds_qlthuaB"}, fillBook,
       [](Recorder &rec, const std::string &base) {
         rec.files = {base};
         rec.onForm["TFQlThuaB1"] = [](Lib &l) { click(l, "TFQlThuaB1.mnGhiText"); };
         lib().QlThuaB_ShowForm();
       }},
      {"parcel book area book", {".txt"}, {"TFQlThuaB1.cds_qlthuaB"}, fillBook,
       [](Recorder &rec, const std::string &base) {
         rec.files = {base};
         rec.answers = {7};  // no zero padding
         rec.onForm["TFQlThuaB1"] = [](Lib &l) { click(l, "TFQlThuaB1.mnLapSo"); };
         lib().QlThuaB_ShowForm();
       }},
      {"planning text", {".txt"}, {"TFqhsdd.cds_Qhsdd1"},
       [] {
         // The form comes first, then the one planning record that gives the command something to
         // write.
         lib().Qhsdd_CreateForm();
         lib().Qhsdd_AcadToDp("P1\t1\t100.5\tLUC\tONT\t2020\t");
       },
       [](Recorder &rec, const std::string &base) {
         rec.files = {base};
         rec.onForm["TFqhsdd"] = [](Lib &l) { click(l, "TFqhsdd.mnInText"); };
         lib().Qhsdd_ShowForm();
       }},
      {"line store files", {".lne", ".dnh"}, {"TFQlLine.CDS_QlLine", "TFQlLine.CDS_QlDinh"},
       [] {
         lib().QlLine_Khoidong();
         lib().QlLine_AddLine2p(0, 0, 10, 10, "L1");
       },
       [](Recorder &, const std::string &base) {
         // No dialog is involved, so the recorder is unused and both full names are passed as
         // arguments.
         lib().QlLine_SaveFile((base + ".lne").c_str(), (base + ".dnh").c_str());
       }},
      {"reload point table", {".cds"}, {"TFQlDiem.CDS_Diem"},
       [] {
         lib().QlDiem_CreateForm(0);
         lib().QlDiem_Vao1Diem(1, 2, "1", "P1",
                                                                                                0, 0);
       },
       [](Recorder &rec, const std::string &base) {
         // Here the answer carries its suffix already; the file looked for is still base + ".cds".
         rec.files = {base + ".cds"};
         rec.onForm["TFQlDiem"] = [](Lib &l) { click(l, "TFQlDiem.Savebangtoado1"); };
         lib().QlDiem_ShowForm(0);
       }},
      {"reload point text", {".TXT"}, {"TFQlDiem.CDS_Diem"},
       [] {
         lib().QlDiem_CreateForm(0);
         lib().QlDiem_Vao1Diem(1, 2, "1", "P1",
                                                                                                0, 0);
       },
       [](Recorder &rec, const std::string &base) {
         rec.files = {base + ".TXT"};
         rec.onForm["TFQlDiem"] = [](Lib &l) { click(l, "TFQlDiem.Saverafiletext1"); };
         lib().QlDiem_ShowForm(0);
       }},
      {"measurement file", {".DTA"}, {"TFsolieu.cds_sl"},
       [] { lib().Qlsldo_Docsldo("H1", "B\tA\t1\t45.3020\t120.45"); },
       [](Recorder &rec, const std::string &base) {
         rec.files = {base + ".DTA"};
         rec.onForm["TFsolieu"] = [](Lib &l) { click(l, "TFsolieu.Savedulieudo1"); };
         lib().Qlsldo_Showform(1);
       }},
      // The window added stays in the table; only its file fails.
      {"limit window file", {""}, {},
       [] {},
       [](Recorder &, const std::string &base) {
         // The name given to show is the file the next call writes, so the order matters: add has
         // no file argument of its own.
         lib().Ftdgh_show(0, base.c_str());
         lib().Ftdgh_add(0, 0, 10, 10, "w");
       },
       [](const std::string &path) {
         // The earlier file is made by the same two calls, so it has this command's own form
         // instead of plain text. Its window (5, 5, 6, 6) differs from the one write adds, which
         // lets the two contents be told apart.
         lib().Ftdgh_show(0, path.c_str());
         lib().Ftdgh_add(5, 5, 6, 6, "earlier");
       }},
      {"land type catalog", {".txt"}, {},
       [] {},
       [](Recorder &rec, const std::string &base) {
         rec.files = {base + ".txt"};
         // The same answer as for the area summary: an earlier file of that name may be replaced.
         rec.answers = {6};
         rec.onForm["TFloaird"] = [](Lib &l) { click(l, "TFloaird.Save"); };
         // Passed by address, so they have to be variables that live until the form returns.
         int mode = 0, zero = 0;
         double height = 1;
         lib().ShowFormLrd(&mode, &zero, &height, "");
       }},
      {"map frame template", {".mau"}, {"TFKhungbd.cds1"},
       [] { lib().Khungbd_Add("M1\tH1\t1\t1\t1\t2\t3\t4\t5\t6\t7\t8\t9\tnote\t0\t1\t"); },
       [](Recorder &rec, const std::string &base) {
         rec.files = {base + ".mau"};
         rec.answers = {6};
         rec.onForm["TFKhungbd"] = [](Lib &l) { click(l, "TFKhungbd.Tsave1"); };
         // The command takes ten int, nine double and one byte buffer by pointer; the array sizes
         // match the argument list below, so adding an argument means enlarging its array too.
         int i[10] = {};
         double d[9] = {};
         unsigned char style[150] = {};
         lib().Khungbd_ShowForm(&i[0], &i[1], &i[2], &i[3], &i[4], &i[5], &i[6], &i[7], &i[8],
                                                   &i[9], &d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7],
                                                   &d[8], style, "Standard", "CONTINUOUS");
       }},
#ifndef _WIN32
      // Written under its fixed name into the current folder (on Windows into
      // c:\, outside the scratch folder; tests/catalogs gives that name to a
      // folder).
      {"conversion file", {".txt"}, {},
       [] {
         lib().AcadToMF_CreateForm(0);
         lib().AcadToMF_DocLayerAcad(3, "L", "ON");
       },
       [](Recorder &rec, const std::string &base) {
         rec.onForm["TFAcadToMF"] = [](Lib &l) { click(l, "TFAcadToMF.Button3"); };
         // The current folder belongs to the whole process, so it is kept here and put back after
         // the form. Only the folder part of base is used; the file name comes from the command,
         // which is why this row sets stem.
         const writers_fs::path here = writers_fs::current_path();
         writers_fs::current_path(writers_fs::path(base).parent_path());
         int a = 0, b = 0, c = 0;
         lib().AcadToMF_ShowForm(&a, &b, &c);
         // Without this the rows run afterwards would resolve relative names in the scratch
         // folder.
         writers_fs::current_path(here);
       },
       {}, "chuyen_acad_Famis"},
#endif
      {"note text", {".txt"}, {},
       [] {
         lib().Addfiletext_Xoa();
         lib().Addfiletext_Vao("mot");
       },
       [](Recorder &rec, const std::string &base) {
         rec.files = {base};
         rec.answers = {6};
         rec.onForm["TFAddfiletext"] = [](Lib &l) { click(l, "TFAddfiletext.TBSave"); };
         lib().Addfiletext_Xem();
       }},
  };
}

}  // namespace landtest
