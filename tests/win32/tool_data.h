// Example data for landtool's forms, as a surveyor's job would give them:
// the segments and points of a few parcels, a new map's labels, folders of
// drawings and coordinate files, and a command catalogue with notes and
// pictures (written with the table engine, as the catalogue saves itself).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/vntext.h"
#include "support/lib.h"
#include "table/table.h"
#include "win32/commune.h"

namespace win32test {

inline landtest::Landtool &tool() { return landtest::landtool(); }

// The boundaries of four parcels on a grid of 1000 units, one segment each
// side, shared sides once: handles "S1".."S12"; their corners as points.
struct Segment {
  const char *hand;
  int x1, y1, x2, y2;
};
inline const std::vector<Segment> &exampleSegments() {
  static const std::vector<Segment> s = {
      {"S1", 0, 0, 1000, 0},       {"S2", 1000, 0, 2000, 0},       {"S3", 2000, 0, 2000, 1000},
      {"S4", 2000, 1000, 2000, 2000}, {"S5", 2000, 2000, 1000, 2000}, {"S6", 1000, 2000, 0, 2000},
      {"S7", 0, 2000, 0, 1000},    {"S8", 0, 1000, 0, 0},          {"S9", 1000, 0, 1000, 1000},
      {"S10", 1000, 1000, 1000, 2000}, {"S11", 0, 1000, 1000, 1000}, {"S12", 1000, 1000, 2000, 1000}};
  return s;
}

inline void loadSegments() {
  auto &t = tool();
  t.Qltoado2_CreateForm(2);
  for (const Segment &s : exampleSegments()) t.Qltoado2_add(s.hand, s.x1, s.y1, s.x2, s.y2, 1, 0);
  int n = 0;
  for (int y = 0; y <= 2000; y += 1000)
    for (int x = 0; x <= 2000; x += 1000) {
      ++n;
      t.Qltoado_add(("P" + std::to_string(n)).c_str(), x, y, n % 2);
    }
  t.Qltoado2_AddIndex(1);
}

// A new map's labels: handle, number, zone, sheet, old number, sub-parcel,
// new number, legal and new areas, area kind, land use, owner, unit, mark.
inline void loadNewMap() {
  auto &t = tool();
  t.QlBMoi_CreateForm();
  const char *uses[] = {"LUC", "ONT", "CLN", "BHK", "ONT", "LUC"};
  for (int i = 0; i < 12; ++i) {
    std::string line = "A" + std::to_string(100 + i) + "\t" + std::to_string(i + 1) + "\t1\t" +
                       std::to_string(4 + i / 6) + "\t" + std::to_string(20 + i) + "\t" + std::to_string(i % 3) + "\t" +
                       std::to_string(i + 1) + "\t" + std::to_string(250 + 17 * i) + ".5\t" +
                       std::to_string(248 + 17 * i) + ".2\t" + std::to_string(i % 2) + "\t" + uses[i % 6] + "\t" +
                       std::to_string(300 + i) + "\t1\t" + std::to_string(i % 4 == 0 ? 1 : 0) + "\t";
    t.QlBMoi_AcadToDp(line.c_str());
  }
}

// A folder of its own under the temporary folder with the given files.
inline std::string exampleFolder(const std::string &name, const std::vector<std::string> &files) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(dir);
  for (const std::string &f : files) std::ofstream(dir / f) << "0\n";
  return dir.string();
}
inline std::string drawingsFolder() {
  return exampleFolder("landtool-drawings", {"To01.dwg", "To02.dwg", "To03.dwg", "To04.dwg", "To05.dwg", "ghichu.txt"});
}
inline std::string coordinatesFolder() {
  return exampleFolder("landtool-points", {"khongche.dta", "mia01.dat", "mia02.dat", "tram.dta", "bando.dwg"});
}

// A small picture of the kind the catalogue keeps: a 24-bit bitmap, white,
// with the given lines (in 0..100 of its size) drawn in dark blue.
inline std::string sketchBitmap(const std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> &lines) {
  const int w = 120, h = 90, stride = (w * 3 + 3) / 4 * 4;
  std::string px(static_cast<size_t>(stride * h), '\xFF');
  auto plot = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    size_t at = static_cast<size_t>((h - 1 - y) * stride + x * 3);
    px[at] = '\x79', px[at + 1] = '\x4E', px[at + 2] = '\x1F';
  };
  for (auto &[a, b] : lines) {
    int x0 = a.first * (w - 1) / 100, y0 = a.second * (h - 1) / 100, x1 = b.first * (w - 1) / 100,
        y1 = b.second * (h - 1) / 100;
    int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int k = 0; k <= steps; ++k)
      for (int t = 0; t < 2; ++t)
        plot(x0 + (x1 - x0) * k / std::max(steps, 1) + t, y0 + (y1 - y0) * k / std::max(steps, 1));
  }
  auto le = [](std::string &s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string bmp = "BM";
  le(bmp, static_cast<uint32_t>(54 + px.size()), 4), le(bmp, 0, 4), le(bmp, 54, 4);
  le(bmp, 40, 4), le(bmp, w, 4), le(bmp, h, 4), le(bmp, 1, 2), le(bmp, 24, 2), le(bmp, 0, 4);
  le(bmp, static_cast<uint32_t>(px.size()), 4), le(bmp, 2835, 4), le(bmp, 2835, 4), le(bmp, 0, 4), le(bmp, 0, 4);
  return bmp + px;
}

struct Command {
  const char *lop, *cmd;
  std::string note, picture;
};
inline std::vector<Command> exampleCommands() {
  using L = std::pair<std::pair<int, int>, std::pair<int, int>>;
  std::string frame = sketchBitmap({L{{5, 5}, {95, 5}}, L{{95, 5}, {95, 95}}, L{{95, 95}, {5, 95}}, L{{5, 95}, {5, 5}},
                                    L{{12, 12}, {88, 12}}, L{{88, 12}, {88, 88}}, L{{88, 88}, {12, 88}}, L{{12, 88}, {12, 12}}});
  std::string parcels = sketchBitmap({L{{5, 40}, {40, 20}}, L{{40, 20}, {95, 30}}, L{{95, 30}, {90, 95}},
                                      L{{90, 95}, {10, 90}}, L{{10, 90}, {5, 40}}, L{{40, 20}, {50, 92}},
                                      L{{7, 65}, {92, 62}}});
  return {{"A", "VEKHUNG", std::string(TV3("Vẽ khung bản đồ theo tỷ lệ của tờ.\r\nChọn góc trái dưới của khung.")), frame},
          {"A", "GHITO", std::string(TV3("Ghi số hiệu tờ và tỷ lệ dưới khung.")), frame},
          {"B", "TAOTHUA", std::string(TV3("Tạo thửa từ các đường ranh giới khép kín.")), parcels},
          {"B", "GANNHAN", std::string(TV3("Gán nhãn thửa: số thửa, diện tích, loại đất.")), parcels},
          {"C", "INHSKT", std::string(TV3("In hồ sơ kỹ thuật của các thửa được chọn.")), {}}};
}

// The catalogue file of exampleCommands, written as the catalogue saves itself.
inline std::string writeCatalogue() {
  using namespace land::table;
  Table t("cds_cmd", {stringField("cmd", 30), stringField("lop", 10), memoField("ghichu"), blobField("hinh")});
  for (const Command &c : exampleCommands()) {
    t.append();
    t.setString("cmd", c.cmd);
    t.setString("lop", c.lop);
    t.setString("ghichu", c.note);
    t.setString("hinh", c.picture);
    t.post();
  }
  std::string file = (std::filesystem::temp_directory_path() / "landtool-lenh.cds").string();
  t.saveToFile(file);
  return file;
}

}  // namespace win32test
