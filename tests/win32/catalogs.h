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

}  // namespace win32test
