// The example commune's labels pushed into landreg.dll's parcel book, small
// parcel book and land-use planning table, as the drawing host pushes them
// (one record line per label of examples/commune/labels.txt).
#pragma once

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "support/lib.h"

namespace win32test {

// The fields of each label the books take: handle, sheet, parcel number, area, land type.
struct BookLabel {
  std::string acad, soto, socu, area, lrd;
};

inline std::vector<BookLabel> bookLabels() {
  std::vector<BookLabel> out;
  std::ifstream labels(LAND_SOURCE_DIR "/examples/commune/labels.txt", std::ios::binary);
  for (std::string line; std::getline(labels, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> f;
    for (size_t at = 0;;) {
      size_t tab = line.find('\t', at);
      f.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    if (f.size() > 6) out.push_back({f[0], f[3], f[4], f[5], f[6]});
  }
  return out;
}

// The legal area: the new one rounded to whole square metres.
inline std::string legalArea(const std::string &area) {
  return std::to_string(static_cast<long>(std::lround(std::stod(area))));
}

// The parcel book: zone 1, the commune's codes, map kind 2008; area kinds
// vary (given, taken back, remaining) as in a real job.
inline int loadBook() {
  auto &lib = landtest::landreg();
  lib.QlThuaB_CreateForm();
  int n = 0;
  for (const BookLabel &l : bookLabels()) {
    int kind = n % 11 == 5 ? 2 : n % 7 == 3 ? 4 : 1;
    std::string line = l.acad + "\t0\t1\t" + l.soto + "\t" + l.socu + "\t0\t\t" + legalArea(l.area) + "\t" + l.area +
                       "\t" + std::to_string(kind) + "\t" + l.lrd + "\t0\tHB\tDS\tLG\t2008\t";
    lib.QlThuaB_AcadToDp(line.c_str());
    ++n;
  }
  return n;
}

inline int loadSmallBook() {
  auto &lib = landtest::landreg();
  lib.QlThuaBNho_CreateForm();
  int n = 0;
  for (const BookLabel &l : bookLabels()) {
    int kind = n % 11 == 5 ? 2 : 1;
    std::string line = l.acad + "\t0\t" + l.soto + "\t" + l.socu + "\t0\t\t" + l.lrd + "\t" + legalArea(l.area) +
                       "\t" + l.area + "\t" + std::to_string(kind) + "\t0\t";
    lib.QlThuaBNho_AcadToDp(line.c_str());
    ++n;
  }
  return n;
}

// Planning labels: the current land-use code, the planned one for a part of
// them, and the planning period.
inline int loadPlanning() {
  auto &lib = landtest::landreg();
  lib.Qhsdd_CreateForm();
  const char *now[] = {"LUC", "ONT", "CLN", "BHK", "DGT", "NTS"};
  const char *planned[] = {"", "ODT", "", "DGT", "", "TMD"};
  int n = 0;
  for (const BookLabel &l : bookLabels()) {
    int k = n % 6;
    std::string line = l.acad + "\t0\t" + l.area + "\t" + now[k] + "\t" + planned[k] + "\t" +
                       (planned[k][0] ? (n % 2 ? "2025" : "2030") : "") + "\t";
    lib.Qhsdd_AcadToDp(line.c_str());
    ++n;
  }
  return n;
}

}  // namespace win32test
