// Example survey work pushed into landreg.dll as the drawing host pushes it:
// the boundary points and lines of a few parcels of one sheet, their points
// measured again, spot heights, the measurements of two stations and the
// limit windows of the sheet.
#pragma once

#include <cstdio>
#include <string>

#include "base/vntext.h"
#include "support/lib.h"

namespace win32test {

struct SurveyPoint {
  const char *number, *handle;
  double x, y;
};

// Twelve boundary points; "7" repeats the number of another point and "12"
// lies exactly on point 3.
inline constexpr SurveyPoint kSurveyPoints[] = {
    {"1", "2A1", 2345612.150, 512340.250}, {"2", "2A2", 2345618.420, 512362.875},
    {"3", "2A3", 2345640.005, 512366.130}, {"4", "2A4", 2345636.770, 512341.500},
    {"5", "2A5", 2345655.310, 512344.020}, {"6", "2A6", 2345660.880, 512368.640},
    {"7", "2A7", 2345681.245, 512371.115}, {"8", "2A8", 2345676.900, 512346.330},
    {"7", "2A9", 2345690.120, 512350.480}, {"10", "2AA", 2345697.555, 512373.905},
    {"11", "2AB", 2345611.300, 512388.760}, {"12", "2AC", 2345640.005, 512366.130},
};

inline void pushPoints() {
  auto &lib = landtest::landreg();
  lib.QlPoint_Khoidong();
  for (const SurveyPoint &p : kSurveyPoints) lib.QlPoint_AddPoint(p.number, p.handle, p.x, p.y);
  lib.QlPoint_TaoIndex();
}

// The boundary lines between consecutive points of three parcels.
inline void pushLines() {
  auto &lib = landtest::landreg();
  lib.QlLine_Khoidong();
  const int parcels[][5] = {{0, 1, 2, 3, 0}, {3, 2, 5, 4, 3}, {4, 5, 6, 7, 4}};
  int n = 0;
  for (auto &parcel : parcels)
    for (int i = 0; i < 4; ++i) {
      const SurveyPoint &a = kSurveyPoints[parcel[i]], &b = kSurveyPoints[parcel[i + 1]];
      char handle[8];
      std::snprintf(handle, sizeof handle, "3B%02X", ++n);
      lib.QlLine_AddLine2p(a.x, a.y, b.x, b.y, handle);
    }
}

// The points measured again, moved by a few centimetres, with the old and
// new lengths of the lines and an error the host found.
inline void pushReload(int mode) {
  auto &lib = landtest::landreg();
  lib.QlDiem_CreateForm(mode);
  for (int i = 0; i < 8; ++i) {
    const SurveyPoint &p = kSurveyPoints[i];
    double dx = 0.01 * (i % 3), dy = -0.02 * (i % 2);
    lib.QlDiem_Vao1Diem(p.x + dx, p.y + dy, p.number, p.handle, 1, 2);
    lib.QlDiem_Vao1Diem(p.x, p.y, p.number, p.handle, 0, 2);
    lib.QlDiem_Vao1Line(p.x, p.y, p.handle);
  }
  const double lengths[] = {23.478, 21.829, 24.847, 19.210, 18.764};
  for (int i = 0; i < 5; ++i) {
    char handle[8];
    std::snprintf(handle, sizeof handle, "3B%02X", i + 1);
    lib.QlDiem_VaoCanh1(lengths[i], handle);
    lib.QlDiem_VaoCanh2(lengths[i] + 0.01 * i, handle);
  }
  lib.QlDiem_Baoloi(std::string(TV3("Điểm 9 không có tọa độ mới")).c_str());
}

inline void pushHeights() {
  auto &lib = landtest::landreg();
  lib.Qlcaodo1_CreateForm(0);
  const double heights[] = {10.2, 10.7, 11.5, 11.9, 14.0, 10.45, 11.05, 12.30, 10.95, 11.62, 12.05, 10.10};
  int n = 0;
  for (double h : heights) {
    char handle[8];
    std::snprintf(handle, sizeof handle, "4C%02X", ++n);
    lib.Qlcaodo1_Vao1diem(512300.0 + 7.5 * n, 2345600.0 + 4.25 * n, h, handle);
  }
}

// Two stations observing the boundary points, and the angles and sides
// computed from the drawing for most of them.
inline void pushMeasurements() {
  auto &lib = landtest::landreg();
  lib.Qlsldo_Showform(0);
  const char *lines[] = {
      "GPS1\tGPS2\t1\t45.3020\t25.43",  "GPS1\tGPS2\t2\t62.1545\t31.07", "GPS1\tGPS2\t3\t88.0510\t40.12",
      "GPS1\tGPS2\t4\t120.4005\t28.95", "GPS2\tGPS3\t5\t15.2230\t22.61", "GPS2\tGPS3\t6\t33.4815\t27.38",
      "GPS2\tGPS3\t7\t71.1002\t35.70", "GPS2\tGPS3\t8\t95.5540\t30.02",
  };
  const double computed[][2] = {{45.5058, 25.431}, {62.2625, 31.066}, {88.0861, 40.125},
                                {120.6683, 28.947}, {15.3741, 22.608}, {33.8050, 27.384}};
  int n = 0;
  for (const char *line : lines) {
    char handle[8];
    std::snprintf(handle, sizeof handle, "5D%02X", n + 1);
    lib.Qlsldo_Docsldo(handle, line);
    if (n < 6) lib.Qlsldo_Docgoccanhphan(handle, computed[n][0], computed[n][1]);
    ++n;
  }
}

// The limit windows of the sheet, kept in file (created anew).
inline void pushLimits(const std::string &file) {
  auto &lib = landtest::landreg();
  std::remove(file.c_str());
  lib.Ftdgh_show(0, file.c_str());
  lib.Ftdgh_add(512330.0, 2345600.0, 512380.0, 2345650.0, std::string(TV3("Khu dân cư")).c_str());
  lib.Ftdgh_add(512380.0, 2345650.0, 512420.5, 2345700.0, "Ao");
  lib.Ftdgh_add(512300.0, 2345700.0, 512350.0, 2345760.25, std::string(TV3("Đường đất")).c_str());
}

}  // namespace win32test
