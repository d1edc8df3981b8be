// Fuzzes filter texts: any text is either refused with a message (the
// previous filter kept) or applied, and the filtered view stays consistent.
#include "table/table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace land::table;

namespace {

// Built on the first call and shared by every later input in the process, so each run must hand it
// back with the filter "kt>0" on.
Table &table() {
  static Table t("fuzz", {int32Field("kt"), int32Field("soct"), int32Field("sopc"), doubleField("dtpl"),
                          int16Field("ts"), boolField("chon"), doubleField("x"), stringField("lrd", 10),
                          stringField("ten", 80), stringField("to", 30), int32Field("a"), memoField("b"),
                          boolField("c"), blobField("bl")},
                 {{"IDts", "ts;soct"}, {"IDlrd", "lrd", ixCaseInsensitive}});
  static bool filled = false;
  if (!filled) {
    filled = true;
    // kt cycles 0, 1, 2, so "kt>0" keeps 200 of these 300 records. Thirteen values for fourteen
    // fields leave bl unset.
    for (int i = 0; i < 300; ++i)
      t.appendRecord({i % 3, i - 150, i % 7, i * 0.5, i % 20, i % 2 == 0, i * 1.25, i % 4 ? "T" : "ONT",
                      i % 5 ? "A" : "", "a*", i, "x'y", i % 3 == 0});
    t.appendRecord({});
    t.setIndexName("IDts");
    if (!t.setFilter("kt>0")) std::abort();
    t.setFiltered(true);
  }
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Table &t = table();
  std::string text(reinterpret_cast<const char *>(data), size);
  // On a refusal this is still "kt>0", and the walk below then runs under it.
  std::string before = t.filter();
  std::string err;
  bool checked = t.checkFilter(text);
  bool ok = t.setFilter(text, &err);
  if (ok != checked) std::abort();
  if (!ok && (err.empty() || t.filter() != before)) std::abort();
  int n = 0;
  for (t.first(); !t.eof(); t.next()) {
    if (!t.currentPassesFilter()) std::abort();
    ++n;
  }
  if (n != t.recordCount()) std::abort();
  // Stepping past the end leaves the cursor on the last record, so its number equals the count.
  if (n > 0 && t.recNo() != n) std::abort();
  // Set after the walk, so the choice by this input's size governs the next input's filter.
  t.setFilterOptions(size % 2 ? foCaseInsensitive : 0);
  if (!t.setFilter("kt>0")) std::abort();
  return 0;
}
