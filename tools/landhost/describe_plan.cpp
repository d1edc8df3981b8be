// The ways the host opens each dialog, with a few records pushed first where
// a dialog's commands need data to act on.
#include <filesystem>

#include "describe.h"

namespace landhost {

namespace {

using E = const Exports &;

// Three parcel labels of sheets 5 and 6, as the host pushes them.
void pushRegister(E e) {
  // Each field of a record is followed by a tab, the last one included. The fourth field is the
  // sheet, 5, 5 and 6 here, and the two QlThua_AddDtTo calls below name the same sheets in their
  // second argument, so the two places must change together.
  e.reg.QlThua_CreateForm("P1", "Q1", "T1");
  for (const char *line : {"A1\t0\t1\t5\t1\t250.5\tT\t", "A2\t0\t2\t5\t2\t120.25\tLUC\t", "A3\t0\t3\t6\t3\t80\tCN\t"})
    e.reg.QlThua_DocDl1Thua(0, line);
  // Two sheets' enclosed areas, for the sheet balancing.
  e.reg.QlThua_AddDtTo(1, 5, 1000, 460);
  e.reg.QlThua_AddDtTo(1, 6, 1000, 300);
}

// These lines hold sixteen fields. A1 and A2 share 1 and LUC in fields ten and eleven, while A3
// has 2 and CLN, so the form has two kinds of row to work on.
void pushBook(E e) {
  e.reg.QlThuaB_CreateForm();
  for (const char *line : {"A1\t0\t1\t5\t1\t0\t\t100\t100.4\t1\tLUC\t0\tP1\tQ1\tT1\t2008\t",
                           "A2\t0\t1\t5\t2\t0\t\t50\t49.6\t1\tLUC\t0\tP1\tQ1\tT1\t2008\t",
                           "A3\t0\t1\t5\t10\t0\t\t30\t30.2\t2\tCLN\t0\tP1\tQ1\tT1\t2008\t"})
    e.reg.QlThuaB_AcadToDp(line);
}

// The layout is not that of pushBook: eleven fields, the 5 third instead of fourth, and LUC before
// the two numbers instead of after them. A line copied from one function to the other would put
// its values in the wrong fields.
void pushSmallBook(E e) {
  e.reg.QlThuaBNho_CreateForm();
  for (const char *line : {"A1\t0\t5\t1\t0\t\tLUC\t100\t100.4\t1\t0\t", "A2\t0\t5\t2\t0\t\tLUC\t50\t49.6\t1\t0\t"})
    e.reg.QlThuaBNho_AcadToDp(line);
}

}  // namespace

// Only builds the table; nothing opens here. Walker::play calls an entry's function later, once
// without clicks and again for each command it tries, so the function must push its records anew
// on every call. Walker::run skips an entry whose library is not loaded. A function returns
// nullopt where it has no result to report.
std::vector<Opening> openings(const std::string &scratch) {
  // Takes scratch by value because the functions that copy this one run after openings has
  // returned, when a reference to the parameter would dangle. in("limits.dat") gives the path of
  // limits.dat inside the scratch folder.
  auto in = [scratch](const char *name) { return (std::filesystem::path(scratch) / name).string(); };
  // Static, so the addresses stay good when the functions run later, and functions without
  // captures can name them. They start at zero and are shared: what one dialog leaves in i1 is
  // what the next opening that passes &i1 hands in, unless it sets i1 first.
  static int i1, i2, i3, i4, i5, i6, i7, i8, i9, i10;
  static double d1, d2, d3, d4, d5, d6, d7, d8, d9;
  static unsigned char style[150];
  std::vector<Opening> o = {
      {"landreg", "ShowFtbloi()", "AddTbloi(1, text)",
       [](E e) {
         e.reg.AddTbloi(1, "Loi");
         return e.reg.ShowFtbloi();
       }},
      {"landreg", "ShowFormAbt()", "", [](E e) -> std::optional<int> {
         // The entry's second function closes the form. play calls it after clicking on the forms
         // left shown without a modal loop; closing any earlier would leave nothing to click.
         e.reg.ShowFormAbt();
         return std::nullopt;
       },
       [](E e) { e.reg.CloseFormAbt(); }},
      {"landreg", "QlThua_ShowForm(\"\", 0, &count)", "QlThua_CreateForm and three records (QlThua_DocDl1Thua)",
       [](E e) {
         pushRegister(e);
         return e.reg.QlThua_ShowForm("", 0, &i1);
       }},
      {"landreg", "QlThua_ShowForm(line, 1, &count)", "QlThua_CreateForm and three records (QlThua_DocDl1Thua)",
       [](E e) {
         pushRegister(e);
         return e.reg.QlThua_ShowForm("A4\t0\t4\t5\t4\t60\tT\t", 1, &i1);
       }},
      {"landreg", "QlThuaB_ShowForm()", "QlThuaB_CreateForm and three records (QlThuaB_AcadToDp)",
       [](E e) {
         pushBook(e);
         return e.reg.QlThuaB_ShowForm();
       }},
      {"landreg", "QlThuaBNho_ShowForm()", "QlThuaBNho_CreateForm and two records (QlThuaBNho_AcadToDp)",
       [](E e) {
         pushSmallBook(e);
         return e.reg.QlThuaBNho_ShowForm();
       }},
      {"landreg", "Qhsdd_ShowForm()", "Qhsdd_CreateForm and two records (Qhsdd_AcadToDp)",
       [](E e) {
         e.reg.Qhsdd_CreateForm();
         e.reg.Qhsdd_AcadToDp("A1\t1\t20.34\tLUC\tLUK\t2020\t");
         e.reg.Qhsdd_AcadToDp("A2\t2\t10\tONT\t\t\t");
         return e.reg.Qhsdd_ShowForm();
       }},
      {"landreg", "QlPoint_ShowForm()", "QlPoint_Khoidong and two points (QlPoint_AddPoint)",
       [](E e) {
         e.reg.QlPoint_Khoidong();
         e.reg.QlPoint_AddPoint("1", "P1", 100, 200);
         e.reg.QlPoint_AddPoint("2", "P2", 150, 250);
         return e.reg.QlPoint_ShowForm();
       }},
      {"landreg", "QlLine_ShowForm()", "QlLine_Khoidong and one line (QlLine_AddLine2p)",
       [](E e) {
         e.reg.QlLine_Khoidong();
         e.reg.QlLine_AddLine2p(0, 0, 10, 0, "L1");
         return e.reg.QlLine_ShowForm();
       }},
      {"landreg", "Ftdgh_show(1, file)", "Ftdgh_add",
       [in](E e) -> std::optional<int> {
         e.reg.Ftdgh_add(0, 0, 100, 50, "a");
         // The string from in() is a temporary that lives until the end of this statement, so its
         // c_str() is good for the whole call and no longer.
         e.reg.Ftdgh_show(1, in("limits.dat").c_str());
         return std::nullopt;
       }},
      {"landreg", "QlDiem_ShowForm(1)", "QlDiem_CreateForm(0)",
       [](E e) {
         e.reg.QlDiem_CreateForm(0);
         return e.reg.QlDiem_ShowForm(1);
       }},
      {"landreg", "Qlcaodo1_ShowForm()", "Qlcaodo1_CreateForm(0) and three points (Qlcaodo1_Vao1diem)",
       [](E e) {
         e.reg.Qlcaodo1_CreateForm(0);
         e.reg.Qlcaodo1_Vao1diem(1000, 2000, 10.2, "H1");
         e.reg.Qlcaodo1_Vao1diem(1001, 2001, 11, "H2");
         e.reg.Qlcaodo1_Vao1diem(1002, 2002, 12.5, "H3");
         return e.reg.Qlcaodo1_ShowForm();
       }},
      {"landreg", "Qlsldo_Showform(1)", "", [](E e) { return e.reg.Qlsldo_Showform(1); }},
      {"landreg", "ShowFormLrd(&mode, &zeroRotation, &height, styles)", "",
       [](E e) { return e.reg.ShowFormLrd(&i1, &i2, &d1, "Standard\n"); }},
      {"landreg", "ShowFsymbol(&mode, &mapScale, &heightFactor)", "",
       [](E e) { return e.reg.ShowFsymbol(&i1, &i2, &d1); }},
      {"landreg", "ShowFHatch(&landTypeSource, &drawingScale)", "", [](E e) { return e.reg.ShowFHatch(&i1, &i2); }},
      {"landreg", "Khungbd_ShowForm(...)", "",
       [](E e) {
         return e.reg.Khungbd_ShowForm(&i1, &i2, &i3, &i4, &i5, &i6, &i7, &i8, &i9, &i10, &d1, &d2, &d3, &d4, &d5,
                                       &d6, &d7, &d8, &d9, style, "Standard\n", "CONTINUOUS\n");
       }},
      {"landreg", "ShowFormKhHSA()", "", [](E e) { return e.reg.ShowFormKhHSA(); }},
      {"landreg", "ShowFormLtLa38(&floorMask, &layer, &layerGroup, &whichOk)", "",
       [](E e) { return e.reg.ShowFormLtLa38(&i1, &i2, &i3, &i4); }},
      {"landreg", "ShowFormM38(\"\", &contentFlags, &district)", "",
       [](E e) {
         // Set on every run, since i1 and i2 are shared with other openings; otherwise this form
         // would start from whatever an earlier dialog, or an earlier run of this one, left there.
         i1 = 0;
         i2 = 2;
         return e.reg.ShowFormM38("", &i1, &i2);
       }},
      {"landreg", "AcadToMF_ShowForm(&moveToCm, &redefinePolylines, &famisStart)", "AcadToMF_CreateForm(0)",
       [](E e) {
         e.reg.AcadToMF_CreateForm(0);
         return e.reg.AcadToMF_ShowForm(&i1, &i2, &i3);
       }},
      {"landreg", "Addfiletext_Xem()", "Addfiletext_Xoa and one line (Addfiletext_Vao)",
       [](E e) {
         e.reg.Addfiletext_Xoa();
         e.reg.Addfiletext_Vao("Ghi chu");
         return e.reg.Addfiletext_Xem();
       }},
      {"landreg", "ShowFfile()", "", [](E e) { return e.reg.ShowFfile(); }},
      {"landtool", "Qltoado2_ShowForm()", "Qltoado2_CreateForm(0)",
       [](E e) {
         e.tool.Qltoado2_CreateForm(0);
         return e.tool.Qltoado2_ShowForm();
       }},
      {"landtool", "QlBMoi_ShowForm()", "QlBMoi_CreateForm and one record (QlBMoi_AcadToDp)",
       [](E e) {
         e.tool.QlBMoi_CreateForm();
         // The first eleven fields match row A1 of pushBook; after LUC come two empty ones and a
         // 0, fourteen in all.
         e.tool.QlBMoi_AcadToDp("A1\t0\t1\t5\t1\t0\t\t100\t100.4\t1\tLUC\t\t\t0\t");
         return e.tool.QlBMoi_ShowForm();
       }},
      {"landtool", "ShowFormListfile(&flags, &copies, &kind, &printMode, &saveMode, path)", "",
       [scratch](E e) { return e.tool.ShowFormListfile(&i1, &i2, &i3, &i4, &i5, scratch.c_str()); }},
      {"landtool", "ShowFormXulynhieufile1(&flags, ..., path)", "",
       [scratch](E e) {
         return e.tool.ShowFormXulynhieufile1(&i1, &i2, &i3, &i4, &i5, &i6, &i7, &i8, &i9, &i10, scratch.c_str());
       }},
      {"landtool", "ShowFormTaidiem(&scope, &detail, &constructed, path)", "",
       [scratch](E e) { return e.tool.ShowFormTaidiem(&i1, &i2, &i3, scratch.c_str()); }},
      {"landtool", "DslenhShowform(file)", "",
       [in](E e) { return e.tool.DslenhShowform(in("commands.dat").c_str()); }},
  };
  return o;
}

}  // namespace landhost
