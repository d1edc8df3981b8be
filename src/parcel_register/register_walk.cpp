/*
 * Reads the highest kt from the last record in IDktcn order, then restores the caller's index,
 * filter and record, in that order.
 */
#include "parcel_register/register_walk.h"

namespace land::parcel_register {

int highestKt(table::Table &t) {
  if (t.totalCount() == 0) return 0;
  const table::Bookmark here = t.bookmark();
  const std::string index = t.indexName();
  const bool wasFiltered = t.filtered();
  if (wasFiltered) t.setFiltered(false);
  t.setIndexName("IDktcn");
  t.last();
  int m = t.asInt(fKt);
  t.setIndexName(index);
  if (wasFiltered) t.setFiltered(true);
  if (here.valid()) t.gotoBookmark(here);
  return m > 0 ? m : 0;
}

}  // namespace land::parcel_register
