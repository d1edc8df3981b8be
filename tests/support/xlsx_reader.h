// Reads a workbook file back through an independent reader (python3 with
// openpyxl, tests/support/read_xlsx.py), for tests that check what the
// spreadsheet layer wrote. A Windows test program runs under wine, which
// cannot start the Linux python3: there the read-back checks are skipped
// (xlsxReaderRuns), and the Windows stage compares the example's workbooks
// with the Linux run's instead.
#pragma once

#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace landtest {

struct XlsxCell {
  std::string kind;   // text, number, empty
  std::string value;  // text: the 8-bit bytes (UTF-8 when read as Unicode); number: repr of the double
  std::string font, size, bold, halign, valign, wrap, numberFormat;
  std::string left, top, right, bottom;  // border styles: none, thin, dashed
};

// How the sheet prints, as the file says it (empty: not set).
struct XlsxPage {
  std::string orientation, paper, scale;
  bool fitToPage = false;
  std::string fitWidth, fitHeight;
  double left = 0, right = 0, top = 0, bottom = 0;
  bool centered = false;
  std::string titles;     // "9:11"
  std::string printArea;  // "A1:H50"
  std::vector<int> breaks;  // rows that start a page
};

struct XlsxSheet {
  std::map<std::string, XlsxCell> cells;  // by A1 name
  std::set<std::string> merges;           // "A2:F2"
  std::map<std::string, double> widths;   // by column letter
  std::map<int, double> heights;          // by row
  XlsxPage page;

  const XlsxCell &cell(const std::string &a1) const {
    static const XlsxCell none{"empty", "", "", "", "", "", "", "", "", "", "", "", ""};
    auto it = cells.find(a1);
    return it == cells.end() ? none : it->second;
  }
  // The value as the tests compare it: text bytes, or the number without ".0".
  std::string value(const std::string &a1) const {
    const XlsxCell &c = cell(a1);
    if (c.kind != "number") return c.value;
    std::string v = c.value;
    if (v.size() > 2 && v.compare(v.size() - 2, 2, ".0") == 0) v.resize(v.size() - 2);
    return v;
  }
};

inline bool xlsxReaderRuns() {
#ifdef _WIN32
  return false;
#else
  return true;
#endif
}
inline constexpr const char *kNoXlsxReader =
    "the workbook reader (python3 with openpyxl) cannot run inside wine; "
    "the Windows stage compares the example's workbooks with the Linux run";

inline std::string python3() {
  FILE *f = std::fopen("/usr/bin/python3", "r");
  if (f) {
    std::fclose(f);
    return "/usr/bin/python3";
  }
  return "python3";
}

inline std::string unhex(const std::string &h) {
  std::string s;
  for (size_t i = 0; i + 1 < h.size(); i += 2) s += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
  return s;
}

// What the reader prints for the workbook at path, given the options.
inline std::string runXlsxReader(const std::string &options, const std::string &path) {
#ifdef _WIN32
  throw std::runtime_error(std::string(kNoXlsxReader) + ": " + path);
#endif
  std::string cmd = python3() + " '" LAND_SOURCE_DIR "/tests/support/read_xlsx.py' " + options + " '" + path + "' 2>&1";
  FILE *p = popen(cmd.c_str(), "r");
  if (!p) throw std::runtime_error("cannot run " + cmd);
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  if (pclose(p) != 0) throw std::runtime_error("reader failed on " + path + ":\n" + out);
  return out;
}

// The files of a workbook's archive with a digest of each, its times of
// creation and change left out: equal for two workbooks of the same content.
inline std::string xlsxMembers(const std::string &path) { return runXlsxReader("--members", path); }

// The workbook's active sheet; with utf8 its texts as UTF-8 (a workbook
// written in Unicode), else as the 8-bit bytes they stand for.
inline XlsxSheet readXlsx(const std::string &path, bool utf8 = false) {
  const std::string out = runXlsxReader(utf8 ? "--utf8" : "", path);
  XlsxSheet sheet;
  size_t pos = 0;
  while (pos < out.size()) {
    size_t end = out.find('\n', pos);
    if (end == std::string::npos) end = out.size();
    std::vector<std::string> f;
    size_t s = pos;
    for (size_t i = pos; i <= end; ++i)
      if (i == end || out[i] == '\t') {
        f.push_back(out.substr(s, i - s));
        s = i + 1;
      }
    pos = end + 1;
    if (f[0] == "cell" && f.size() == 15) {
      XlsxCell c{f[2], f[2] == "text" ? unhex(f[3]) : f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10],
                 f[11], f[12], f[13], f[14]};
      if (c.size.size() > 2 && c.size.compare(c.size.size() - 2, 2, ".0") == 0) c.size.resize(c.size.size() - 2);
      sheet.cells[f[1]] = c;
    } else if (f[0] == "merge" && f.size() == 2) {
      sheet.merges.insert(f[1]);
    } else if (f[0] == "width" && f.size() == 3) {
      sheet.widths[f[1]] = std::stod(f[2]);
    } else if (f[0] == "height" && f.size() == 3) {
      sheet.heights[std::stoi(f[1])] = std::stod(f[2]);
    } else if (f[0] == "page" && f.size() == 12) {
      XlsxPage &p = sheet.page;
      p.orientation = f[1];
      p.paper = f[2];
      p.scale = f[3];
      p.fitToPage = f[4] == "1";
      p.fitWidth = f[5];
      p.fitHeight = f[6];
      p.left = std::stod(f[7]);
      p.right = std::stod(f[8]);
      p.top = std::stod(f[9]);
      p.bottom = std::stod(f[10]);
      p.centered = f[11] == "1";
    } else if (f[0] == "titles" && f.size() == 2) {
      sheet.page.titles = f[1];
    } else if (f[0] == "printarea" && f.size() == 2) {
      sheet.page.printArea = f[1];
    } else if (f[0] == "break" && f.size() == 2) {
      sheet.page.breaks.push_back(std::stoi(f[1]));
    }
  }
  return sheet;
}

}  // namespace landtest
