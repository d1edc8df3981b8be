// The parcel book dialog with its replace-and-filter companion, the small
// parcel book and the land-use planning table, each over the example
// commune's labels; the free import's column choice, which nothing of the
// library shows, from this program's own copy of the parcel book.
#include "parcel_book/TFQlThuaB3.h"
#include "support/lib.h"
#include "ui/win32/front_end.h"
#include "win32/book.h"
#include "win32/show_forms.h"

#include <windows.h>

namespace win32test {
namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

constexpr int kDay = 24 * 3600 * 1000;

// The parcel book with its sheet totals worked out (the totals are made
// anew: "No" to keeping the enclosing areas).
void showBook(Driver &d, const std::string &menu, const std::string &child) {
  loadBook();
  driven(d, [&](Driver &d) {
    HWND f = d.form("TFQlThuaB1");
    d.menu(f, "mnTongTheoTo");
    d.answer(d.systemDialog(), IDNO);
    d.row(d.control(f, "DBG1"), 0);
    if (child.empty()) {
      d.gone(f, kDay);
      return;
    }
    d.menu(f, menu);
    std::vector<std::wstring> notes;
    d.gone(d.formPastMessages(child, notes), kDay);
    PostMessageW(d.form("TFQlThuaB1"), WM_CLOSE, 0, 0);
  }, [] { return lib().QlThuaB_ShowForm(); });
}

[[maybe_unused]] const bool g_forms[] = {
    registerShowForm("TFQlThuaB1", [](Driver &d, int) { showBook(d, "", ""); }),
    registerShowForm("TFQlThuaB2", [](Driver &d, int) { showBook(d, "mnThaytheLoc", "TFQlThuaB2"); }),
    registerShowForm("TFQlThuaB3", [](Driver &, int) {
      land::ui::win32::syncAllWindows();  // this program's front end, linked in
      land::parcel_book::TFQlThuaB3 form;
      form.linkColumns();
      for (int i : {1, 2, 6, 7}) form.cbs[static_cast<size_t>(i)]->setChecked(true);
      form.showModal();
    }),
    // Its message in VNI bytes: the link field's column beyond 15.
    registerShowForm("TFQlThuaB3.message", [](Driver &d, int) {
      land::ui::win32::syncAllWindows();
      land::parcel_book::TFQlThuaB3 form;
      form.linkColumns();
      driven(d, [&](Driver &d) {
        HWND f = d.form("TFQlThuaB3");
        d.click(d.control(f, "CheckBox3"));
        d.click(d.control(f, "CheckBox7"));
        HWND column = d.control(f, "UpDown7");
        d.click(column), d.selectAll(column), d.chars(column, L"16");
        d.click(d.control(f, "BOK"));
        d.gone(d.systemDialog(), kDay);
        PostMessageW(f, WM_CLOSE, 0, 0);
      }, [&] { return form.showModal(); });
    }),
    // The commune's texts are TCVN3: the grid's font switch set to it.
    registerShowForm("TFQlThuaBNho", [](Driver &d, int) {
      loadSmallBook();
      driven(d, [&](Driver &d) {
        HWND f = d.form("TFQlThuaBNho");
        d.click(d.control(f, "CB_Font"));
        d.row(d.control(f, "DBGrid1"), 0);
        d.gone(f, kDay);
      }, [] { return lib().QlThuaBNho_ShowForm(); });
    }),
    registerShowForm("TFqhsdd", [](Driver &d, int) {
      loadPlanning();
      driven(d, [&](Driver &d) {
        HWND f = d.form("TFqhsdd");
        d.row(d.control(f, "DBGrid1"), 0);
        d.gone(f, kDay);
      }, [] { return lib().Qhsdd_ShowForm(); });
    }),
};

}  // namespace
}  // namespace win32test
