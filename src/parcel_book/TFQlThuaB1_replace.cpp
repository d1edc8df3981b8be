// "Thay thế và lọc dữ liệu": filter the parcel book and replace one field of
// the filtered records, with the dialog TFQlThuaB2.
#include <limits>

#include "base/numtext.h"
#include "base/vntext.h"
#include "parcel_book/TFQlThuaB1.h"
#include "parcel_book/book_common.h"
#include "parcel_book/book_forms.h"
#include "ui/service/dialogs.h"

namespace land::parcel_book {

using namespace land::table;

// Shows the dialog, applies the filter, then replaces the chosen field in the filtered records. A
// filter that fails, or one that leaves no records, returns early, so the sort order and row count
// stay as they were.
void TFQlThuaB1::replaceAndFilter() {
  Table &t = cds_qlthuaB;
  if (t.totalCount() == 0) {
    ui::messageBox(TV3("Bạn chưa có dữ liệu"));
    return;
  }
  ensureBookForms();
  TFQlThuaB2 &dlg = *replaceForm();
  dlg.showModal();  // OK and Cancel both apply the choices

  if (dlg.CBLoc.checked()) {
    std::string error;
    // A filter text that is refused must stop here, or the replacement could run over records the
    // user did not mean to select.
    if (!t.setFilter(dlg.Eloc.text(), &error)) {
      ui::messageBox(error);
      return;
    }
    t.setFiltered(true);
  }
  // A replacement needs an active filter, either set just above or left from before, so the whole
  // unfiltered book is never overwritten.
  if (const char *name = dlg.chosenField(); dlg.CBThaythe.checked() && name && t.filtered()) {
    if (t.isEmpty()) {
      ui::messageBox(TV3("Không có dữ liệu đã lọc"));
      return;
    }
    const int field = t.fieldIndex(name);
    const std::string value = dlg.Emoi.text();
    const FieldType type = t.fieldDef(field).type;
    table::ControlsDetached detach(t);
    // Replacing khu under a filter such as khu=2 removes each record from the view as it is saved,
    // hence the bookmarks.
    for (const Bookmark &b : viewBookmarks(t, CursorAfterWalk::Restored)) {
      if (!t.gotoBookmark(b)) continue;
      t.edit();
      if (type == FieldType::String) {
        t.setString(field, value);
      } else if (type == FieldType::Double) {
        t.setDouble(field, base::numberOr(value, 0));
      } else {
        int v = base::integerOf(value);
        // A number outside the 16-bit range is stored as 0: 40000 in khu gives 0.
        if (type == FieldType::Int16 && (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()))
          v = 0;
        t.setInt(field, v);
      }
      t.setInt(hsb::Kt, 1);
      changesPending = true;
      save();
    }
    // Shows the whole book again, including records whose new value no longer fits the filter.
    t.setFiltered(false);
  }
  t.setIndexName("IDKhuPxToSocuSopc");
  t.first();
  showRowCount();
}

}  // namespace land::parcel_book
