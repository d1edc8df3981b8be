// Helpers of the register's table commands (numbering, area checks, filter
// and replace): the editor's grid detached while a command walks cds1 and
// the change markers the commands give.
//
// A command that changes the field an index or the filter depends on must
// not step along that very order while it edits: a record moved by its own
// change would be visited twice or make the walk skip others. The commands
// therefore first gather the records they are going to change (bookmarks, in
// the order the command defines; table::viewBookmarks for the view's own
// order) and then edit each of them exactly once.
#pragma once

#include <cstdint>

#include "parcel_register/TFqlThua.h"
#include "table/table.h"

namespace land::parcel_register {

// Detaches the editor's grid (and the refill of its boxes) for a scope.
class DetachedGrid {
 public:
  explicit DetachedGrid(TFqlThua &f) : f_(f) { f_.detachGrid(); }
  ~DetachedGrid() { f_.attachGrid(); }
  DetachedGrid(const DetachedGrid &) = delete;
  DetachedGrid &operator=(const DetachedGrid &) = delete;

 private:
  TFqlThua &f_;
};

// The highest change marker of the whole parcel table (its filter ignored),
// never below 0, so that change tags above it are always "changed" markers.
// Keeps the current index, filter and record.
int highestKt(table::Table &t);

// The k-th change tag above m (k from 1): m + k, held at the largest 32-bit
// value should a host have pushed markers that high.
inline int changeTag(int m, int64_t k) {
  int64_t v = int64_t(m) + k;
  return v > INT32_MAX ? INT32_MAX : static_cast<int>(v);
}

}  // namespace land::parcel_register
