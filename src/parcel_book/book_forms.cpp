// The parcel book forms, released together by FreeFormBd1 (the main form
// first, its table emptied, then its two companions).
#include "parcel_book/book_forms.h"

#include "frame/forms.h"

namespace land::parcel_book {

namespace {
land::frame::FormRef<TFQlThuaB1> g_book(land::frame::Slot::QlThuaB1, 0,
                                        [](TFQlThuaB1 &f) { f.cds_qlthuaB.emptyTable(); });
land::frame::FormRef<TFQlThuaB2> g_replace(land::frame::Slot::QlThuaB1, 1);
land::frame::FormRef<TFQlThuaB3> g_import(land::frame::Slot::QlThuaB1, 2);
}  // namespace

TFQlThuaB1 *bookForm() { return g_book.get(); }
TFQlThuaB2 *replaceForm() { return g_replace.get(); }
TFQlThuaB3 *importForm() { return g_import.get(); }

TFQlThuaB1 &ensureBookForms() {
  if (!g_book) {
    TFQlThuaB1 &f = g_book.ensure();
    f.editing = false;
    f.addIndexes();
  }
  g_replace.ensure();
  if (!g_import) g_import.ensure().linkColumns();
  return *g_book.get();
}

}  // namespace land::parcel_book
