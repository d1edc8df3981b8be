/*
 * Walks a table's view once from first to last and returns one bookmark per record, then leaves
 * the cursor at the end or restores it.
 */
#include "table/view_bookmarks.h"

namespace land::table {

std::vector<Bookmark> viewBookmarks(Table &t, CursorAfterWalk cursor) {
  std::vector<Bookmark> marks;
  if (cursor == CursorAfterWalk::AtEnd && t.isEmpty()) return marks;
  const Bookmark here = t.bookmark();
  marks.reserve(static_cast<size_t>(t.recordCount()));
  for (t.first(); !t.eof(); t.next()) marks.push_back(t.bookmark());
  if (cursor == CursorAfterWalk::Restored && here.valid()) t.gotoBookmark(here);
  return marks;
}

}  // namespace land::table
