// Reading the automation's listings (Forms, Form.Members, Form.Menus,
// ColumnDefs, ...): one record a line, fields separated by TAB, a TAB, LF,
// CR or backslash inside a field written \t, \n, \r, \\.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace landexports {

using ListingRecord = std::vector<std::string>;

// A listing field as it was before the listing escaped it.
inline std::string unescapeField(const std::string &f) {
  std::string r;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '\\' || i + 1 == f.size()) {
      r += f[i];
      continue;
    }
    char c = f[++i];
    r += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return r;
}

inline std::vector<ListingRecord> readListing(const std::string &listing) {
  std::vector<ListingRecord> out;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    ListingRecord r;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      r.push_back(unescapeField(line.substr(start, tab - start)));
    r.push_back(unescapeField(line.substr(start)));
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace landexports
