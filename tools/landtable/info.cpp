// landtable info: what a table file declares and holds.
#include "landtable.h"

#include <algorithm>
#include <cstdio>

namespace landtable {

namespace pk = land::table::packet;
using land::table::FileForm;

namespace {

std::string attributeText(uint16_t a) {
  static const struct {
    uint16_t bit;
    const char *name;
  } kNames[] = {{0x01, "hidden"}, {0x02, "read-only"}, {0x04, "required"}, {0x08, "link"}};
  std::string s;
  for (const auto &n : kNames) {
    if (!(a & n.bit)) continue;
    s += (s.empty() ? "" : ",") + std::string(n.name);
    a = static_cast<uint16_t>(a & ~n.bit);
  }
  if (a) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", a);
    s += (s.empty() ? "" : ",") + std::string(hex);
  }
  return s;
}

// Rows of cells as columns padded to their widest cell, two blanks apart,
// each line indented and without trailing blanks.
std::string columns(const std::vector<std::vector<std::string>> &rows, const std::string &indent) {
  std::vector<size_t> width;
  for (const auto &r : rows)
    for (size_t c = 0; c < r.size(); ++c) {
      if (width.size() <= c) width.push_back(0);
      width[c] = std::max(width[c], r[c].size());
    }
  std::string out;
  for (const auto &r : rows) {
    std::string line = indent;
    for (size_t c = 0; c < r.size(); ++c) {
      line += r[c];
      if (c + 1 < r.size()) line.append(width[c] - r[c].size() + 2, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

}  // namespace

std::string info(const Opened &t) {
  const pk::Packet &p = t.packet;
  const bool v1 = t.form == FileForm::Sqlite;
  std::string out = std::string("form: ") + (v1 ? "1.0 file (SQLite)" : "data packet") + "\n";
  out += "fields: " + std::to_string(p.fields.size()) + (v1 ? " (as the packet it converts to declares them)" : "") + "\n";
  std::vector<std::vector<std::string>> rows{{"name", "kind", "size", "width", "subtype", "attributes"}};
  for (const pk::Field &f : p.fields) {
    std::string kind(pk::kindName(f.kind()));
    if (f.varying()) kind += ", varying";
    rows.push_back({f.name, kind, std::to_string(f.size), f.width ? std::to_string(f.width) : "", f.subtype,
                    attributeText(f.attributes)});
  }
  out += columns(rows, "  ");
  if (v1) {
    out += "indexes: " + std::to_string(t.indexes.size()) + "\n";
    std::vector<std::vector<std::string>> ix;
    for (const auto &x : t.indexes) {
      std::string opts;
      if (x.options & land::table::ixDescending) opts += " descending";
      if (x.options & land::table::ixCaseInsensitive) opts += " case-insensitive";
      if (!x.descFields.empty()) opts += " descending:" + x.descFields;
      if (!x.caseInsFields.empty()) opts += " case-insensitive:" + x.caseInsFields;
      ix.push_back({x.name, x.fields + opts});
    }
    out += columns(ix, "  ");
  }
  out += "records: " + std::to_string(p.shown.size());
  if (p.stored != p.shown.size())
    out += " (" + std::to_string(p.stored) + " stored, with the earlier versions of changed records and deleted ones)";
  out += "\n";
  out += std::string("changes pending: ") + (p.pending ? "yes" : "no") + "\n";
  return out;
}

}  // namespace landtable
