// Small helpers shared by the survey forms: text results, key searches and
// the messages of the table files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/export.h"
#include "frame/result.h"
#include "table/table.h"

namespace land::survey {

// Body of a text export: body returns the pointer of frame::result(...);
// any failure ends as the empty result.
template <class F>
const char *textExport(F &&body) noexcept {
  const char *r = frame::guard<const char *>(nullptr, static_cast<F &&>(body));
  return r ? r : frame::emptyResult();
}

// Makes name the current index of t, defining it from def first when the
// table does not have it (so a search never fails on a missing index).
void useIndex(table::Table &t, const table::IndexDef &def);

// Exact search on the current index.
inline bool find1(table::Table &t, const table::Value &a) { return t.findKey({a}); }
inline bool find2(table::Table &t, const table::Value &a, const table::Value &b) { return t.findKey({a, b}); }

// The fields by which each store knows its own table files: a file with
// none of them is another table's.
inline constexpr const char *kLineKey = "Vt1;Vt2;hand";
inline constexpr const char *kVertexKey = "Vitri";
inline constexpr const char *kLimitWindowKey = "x1;y1;x2;y2";

// Loads t from path, its fields matched by name (keyFields: see
// Table::loadFromFile). A missing file (or an empty name) leaves t as it is
// and returns false without a message; a file that cannot be read or is
// refused is reported and leaves t as it is.
bool loadTableFile(table::Table &t, const std::string &path, std::string_view keyFields);
// Saves t to path; a failure is reported. False on failure or empty name.
bool saveTableFile(table::Table &t, const std::string &path);

}  // namespace land::survey
