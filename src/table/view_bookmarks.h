// The records of a view gathered before a walk that edits them. A command
// that changes the fields an index or the filter depends on must not step
// along that very order while it edits: a record moved by its own change
// would be visited twice or make the walk skip others. It gathers the
// bookmarks first and then edits each record once.
#pragma once

#include <vector>

#include "table/table.h"

namespace land::table {

// Where the cursor is once viewBookmarks has gathered the view.
enum class CursorAfterWalk {
  // Left where the walk ended: on the last record with eof() set. An empty
  // view is not walked at all, so the cursor (and a pending insert) stay as
  // they were.
  AtEnd,
  // Back on the record it was on (when that record was in view).
  Restored,
};

// The records in view, in the current order, from the first.
std::vector<Bookmark> viewBookmarks(Table &t, CursorAfterWalk cursor);

}  // namespace land::table
