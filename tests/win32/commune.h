// The example commune pushed into the register of landreg.dll, as the drawing
// host pushes it (examples/commune: labels.txt and sheets.txt).
#pragma once

#include <fstream>
#include <string>

#include "support/lib.h"

namespace win32test {

// Bytes written as the scenarios write them: \t for a TAB, \xHH for any byte.
inline std::string bytes(const char *escaped) {
  std::string r;
  for (const char *p = escaped; *p; ++p) {
    if (p[0] == '\\' && p[1] == 't') {
      r += '\t';
      ++p;
    } else if (p[0] == '\\' && p[1] == 'x' && p[2] && p[3]) {
      r += static_cast<char>(std::stoi(std::string(p + 2, 2), nullptr, 16));
      p += 3;
    } else {
      r += *p;
    }
  }
  return r;
}

// A label of sheet 4 the scenarios edit on its own (parcel 7, owner "Tuấn").
inline const std::string kLabel =
    bytes(R"(39CA\t0\t234\t4\t7\t291.5\tV\xAD\xEAn\t\tB\xEFi Th\xDE\tTu\xCAn\t\t\tTh\xABn 1\tH\xDFa B\xD7nh\t\t\t0\tN39CA\tD39CA\tL39CA\tG39CA\t0\t\t)");

inline void loadCommune() {
  auto &lib = landtest::landreg();
  lib.QlThua_CreateForm(bytes(R"(H\xDFa B\xD7nh)").c_str(), bytes(R"(\xA7\xABng S\xACn)").c_str(),
                        bytes(R"(L\xA9m Giang)").c_str());
  std::ifstream labels(LAND_SOURCE_DIR "/examples/commune/labels.txt", std::ios::binary);
  for (std::string line; std::getline(labels, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lib.QlThua_DocDl1Thua(1, line.c_str());
  }
  std::ifstream sheets(LAND_SOURCE_DIR "/examples/commune/sheets.txt");
  int sheet = 0, scale = 0, n = 0;
  double area = 0;
  while (sheets >> sheet >> scale >> area) lib.QlThua_AddDtTo(n++ == 0 ? 0 : 1, sheet, scale, area);
}

}  // namespace win32test
