// Example data of the catalog tables' dialogs, as the drawing host passes
// it: a certificate's content fields (VNI), the conversion tables of a
// drawing, a note text with two files, and a folder of drawings.
#pragma once

#include <fstream>
#include <string>

#include "support/lib.h"
#include "win32/commune.h"

#include <windows.h>

namespace win32test {

// The 31 content fields of a certificate, joined by "?" (VNI bytes): owner
// "Nguyễn Văn Hùng", house "12", "Tổ 3, Hòa Bình", structure "Tường gạch,
// mái tole", parcel 7 of sheet 4, 291.5 m² of land.
inline std::string certificateFields() {
  const char *f[31] = {"",
                       R"(Nguye\xE3n Va\xEAn Hu\xF8ng)",
                       "12",
                       R"(To\xE5 3, Ho\xF8a B\xEDnh)",
                       "",
                       R"(T\xF6\xF4\xF8ng ga\xEFch, ma\xF9i tole)",
                       "T",
                       "7",
                       "4",
                       "2024",
                       "291.5",
                       "120",
                       "240",
                       "",
                       "",
                       "",
                       "",
                       "",
                       "",
                       "",
                       R"(Th\xF6\xF9a 6)",
                       R"(Th\xF6\xF9a 8)",
                       R"(\xD1\xF6\xF4\xF8ng)",
                       "",
                       "12/03/2024",
                       "N",
                       "",
                       "",
                       "sdn",
                       "2",
                       "/2024/HD"};
  std::string r = bytes(f[0]);
  for (int k = 1; k < 31; ++k) r += "?" + bytes(f[k]);
  return r;
}

// The tables AcadToMF_ShowForm shows: MicroStation fonts, the drawing's
// text styles (the first two take the fonts' numbers) and layers.
inline void loadConversionTables() {
  auto &lib = landtest::landreg();
  lib.AcadToMF_CreateForm(0);
  lib.AcadToMF_DocfontHdh(1, "VNI-Times", "vntime");
  lib.AcadToMF_DocfontHdh(2, "VNI-Helve", "vnhelve");
  lib.AcadToMF_DocfontHdh(41, "Arial", "arial");
  lib.AcadToMF_DocfontAcad(0, "Standard", "vntime");
  lib.AcadToMF_DocfontAcad(0, "Nhan thua", "vnhelve");
  lib.AcadToMF_DocfontAcad(7, "Ghi chu", "romans");
  const struct {
    int level;
    const char *name, *state;
  } layers[] = {{10, "Ranhthua", "ON"}, {11, "Nhanthua", "ON"}, {20, "Timduong", "ON"}, {21, "Leduong", "ON"},
                {30, "Toadokc", "OFF"}, {31, "Toadodiem", "OFF"}, {40, "Ghichu", "ON"}, {63, "Tam", "DEL"}};
  for (auto &l : layers) lib.AcadToMF_DocLayerAcad(l.level, l.name, l.state);
}

// A note text as the drawing keeps it: two files, each an empty line, its
// marker line, an empty line and its lines.
inline void loadNotes() {
  auto &lib = landtest::landreg();
  lib.Addfiletext_Xoa();
  for (const char *l : {"", "[C:\\hoso\\ghichu.txt]", "", "Do ngay 12/03/2024", "Thua 7 to 4: 291.5 m2", "",
                        "[C:\\hoso\\danhsach.txt]", "", "1  Nguyen Van Hung  291.5", "2  Tran Thi Lan  180.2"})
    lib.Addfiletext_Vao(l);
}

// A folder of drawings (its .dwg files), made the current directory, so that
// the options dialog lists them.
inline std::wstring optionsDrawingsFolder() {
  wchar_t tmp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, tmp);
  std::wstring dir = std::wstring(tmp) + L"landreg-drawings";
  CreateDirectoryW(dir.c_str(), nullptr);
  for (const wchar_t *n : {L"To 1.dwg", L"To 2.dwg", L"To 3.dwg", L"Ghi chu.txt"}) {
    HANDLE h = CreateFileW((dir + L"\\" + n).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  SetCurrentDirectoryW(dir.c_str());
  return dir;
}

}  // namespace win32test
