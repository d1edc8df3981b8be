// Example data of the drawing catalogs, as a surveyor's drawing hands it to
// landreg.dll or as a surveyor types it: text styles, line types, a record-A
// title block, map frame objects.
#pragma once

#include <string>
#include <windows.h>

#include "support/lib.h"
#include "win32/commune.h"
#include "win32/driver.h"

namespace win32test {

inline std::wstring wide(const char *utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring s(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, s.data(), n);
  s.resize(static_cast<size_t>(n - 1));
  return s;
}

// Replaces the text of an edit of the form by typing.
inline void typeInto(Driver &d, HWND form, const char *edit, const std::wstring &text) {
  HWND e = d.control(form, edit);
  d.click(e);
  d.selectAll(e);
  d.chars(e, text);
}

// The text styles of the drawing, one a line.
inline const std::string kTextStyles = "Standard\r\nVnTime\r\nVnArial\r\nVnTimeH\r\nVNI-Times";

// The record-A title block of sheet 4 of the example commune, as a surveyor types it.
inline void typeRecordAFrame(Driver &d, HWND f) {
  typeInto(d, f, "EToso", L"4");
  typeInto(d, f, "Esoto", L"12");
  typeInto(d, f, "EPhX", wide("Lâm Giang"));
  typeInto(d, f, "EQuH", wide("Đông Sơn"));
  typeInto(d, f, "Eso", wide("Sở Tài nguyên và Môi trường"));
  typeInto(d, f, "Edvdd", wide("Công ty Đo đạc"));
  typeInto(d, f, "Edvkt", wide("Văn phòng Đăng ký"));
}


// Runs fill as the automation handler of the next form the export shows,
// then shows the same form again through the window front end: so a form
// whose table a person builds up over a session opens with such a table.
inline int LANDCALL runFill(void *user, int kind, const char *, const char *, int) {
  if (kind == LANDUI_FORM) (*static_cast<void (**)()>(user))();
  return 1;
}
template <class Show>
auto prefilled(void (*fill)(), Show show) {
  auto &lib = landtest::landreg();
  lib.setHandler(runFill, &fill);
  show();
  lib.setHandler(nullptr, nullptr);
  return show();
}

// The hatch table of a commune's land types: rice, crops, perennials, fish ponds, cemetery.
inline void fillHatchTable() {
  auto &lib = landtest::landreg();
  struct Row {
    const char *land, *pattern, *angle, *scale;
  } rows[] = {{"NTD", "p32", "0", "10"}, {"NTS", "p226", "0", "20"}, {"CLN", "p217b", "0", "25"},
              {"HNK", "p223", "45", "15"}, {"LUC", "p222b", "0", "20"}};  // each goes before the one before
  for (const Row &r : rows) {
    lib.act("TFHatch.DBNavigator1", "insert");
    const char *fields[][2] = {{"Loaidat", r.land}, {"maso", r.pattern}, {"Angle", r.angle}, {"scale", r.scale}};
    for (auto &f : fields) {
      lib.set("TFHatch.DBG1.SelectedField", f[0]);
      lib.set("TFHatch.DBG1.Text", f[1]);
    }
    lib.act("TFHatch.DBNavigator1", "post");
  }
  lib.act("TFHatch.DBNavigator1", "first");
}

// The map frame's outputs, as the host keeps them.
struct FrameSettings {
  int position = 0, deleteOld = 0, drawGrid = 0, innerFrame = 0, outerFrame = 0, xBelow = 0, xAbove = 0, yLeft = 0,
      yRight = 0, templateObjects = 0;
  double scale = 0, gridSpacing = 0, frameWidth = 0, frameHeight = 0, innerWidth = 0, outerWidth = 0,
         frameDistance = 0, labelHeight = 0, objectScale = 0;
  unsigned char style[150] = {};
};

inline const std::string kLineTypes = "Continuous\r\nDashed\r\nHidden\r\nCenter";

inline int showFrames(FrameSettings &s) {
  return landtest::landreg().Khungbd_ShowForm(
      &s.position, &s.deleteOld, &s.drawGrid, &s.innerFrame, &s.outerFrame, &s.xBelow, &s.xAbove, &s.yLeft,
      &s.yRight, &s.templateObjects, &s.scale, &s.gridSpacing, &s.frameWidth, &s.frameHeight, &s.innerWidth,
      &s.outerWidth, &s.frameDistance, &s.labelHeight, &s.objectScale, s.style, kTextStyles.c_str(),
      kLineTypes.c_str());
}

// The objects of the map frame template A1 that the host sends from a
// drawing (mau, Hand, loai, tc, s1..s9, Ghichu, kt, In), and template A2.
inline void addFrameObjects() {
  const char *lines[] = {
      R"(A1\t\t__MAU\t0\t\t\t\t\t\t\t\t\tKhung b\xB6n \xAE\xE5 1/500\t[ghi chu ve mau]\t0\t1)",
      R"(A1\t1A2\tLAYER\t0\tKhung\tContinuous\t\t\t\t\t\t\t\t\t0\t1)",
      R"(A1\t1A3\tRECTANG\t0\tKhung\t0\t0\t720\t630\t1\t0.5\t0\tContinuous\t\t0\t1)",
      R"(A1\t1A4\tLINE\t0\tKhung\t0\t-10\t720\t-10\t1\t0.3\tDashed\t\t\t0\t1)",
      R"(A1\t1A5\tTEXT\t1\tGhichu\t360\t650\t5\t0\t1\tVnTimeH\tMC\tL\xA9m Giang - \xA7\xABng S\xACn\t[ghi chu]\t0\t1)",
      R"(A1\t1A6\tTEXT\t1\tGhichu\t700\t650\t3\t0\t1\tVnTime\tMR\tT\xEA s\xE8 4\t[ghi chu]\t0\t1)",
      R"(A1\t1A7\tINSERT\t0\tKyhieu\t700\t600\t1\t1\t0\tMuiten\t\t\t\t0\t1)",
      R"(A1\t1A8\tCIRCLE\t0\tKyhieu\t20\t610\t5\t1\t0.3\tContinuous\t\t\t\t0\t1)",
      R"(A2\t\t__MAU\t0\t\t\t\t\t\t\t\t\tKhung b\xB6n \xAE\xE5 1/1000\t[ghi chu ve mau]\t0\t1)",
      R"(A2\t2A1\tRECTANG\t0\tKhung\t0\t0\t600\t500\t1\t0.5\t0\tContinuous\t\t0\t1)",
  };
  for (const char *l : lines) landtest::landreg().Khungbd_Add(bytes(l).c_str());
}

}  // namespace win32test
