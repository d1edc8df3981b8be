// The numbering commands of the parcel editor (the shift button and the
// "Dữ liệu" menu items) with their confirmations and messages, and the
// host's shift export QlThua_tanggiamthua.
#include <string>

#include "base/numtext.h"
#include "base/vntext.h"
#include "frame/export.h"
#include "landreg/parcel_register.h"
#include "parcel_register/TFqlThua.h"
#include "parcel_register/companions.h"
#include "parcel_register/numbering.h"

namespace land::parcel_register {

namespace {

bool confirmed(std::string_view text) { return ui::messageBox(text, {}, ui::MB_OKCANCEL) == ui::ID_OK; }

// The separator goes in only once the result holds text, so an empty leading line adds no blank
// line.
std::string joinLines(std::initializer_list<std::string_view> lines) {
  std::string s;
  for (std::string_view l : lines) {
    if (!s.empty()) s.append("\r\n");
    s.append(l);
  }
  return s;
}

// Runs for each newly created form; the handlers keep a reference to it, so they must not outlive
// it.
void wireNumbering(TFqlThua &f) {
  f.Tangthua.onClick = [&f] {
    std::string note(TV3("Chúc năng tăng hoặc giảm số hiệu thửa theo vị trí "));
    note.push_back('\r');
    note.append(TV3("và tờ hiện tại, chỉ áp dụng khi số tờ khác 0"));
    ui::messageBox(note);
    int d = base::integerOf(f.Etangthua.text());
    if (d == 0 || f.cds1.isEmpty()) return;
    // The cursor's record sets the start: with parcels 4, 5, 6, the cursor on 5 and d = 2, the
    // sheet becomes 4, 7, 8. On a parcel at or below 0 the shift starts at the sheet's first
    // positive one; a sheet at or below 0 shifts nothing.
    shiftNumbers(f, f.cds1.asInt(fTs), f.cds1.asInt(fSoct), d);
  };

  f.Datlaisoql.onClick = [&f] {
    if (!confirmed(joinLines({TV3("Chỉ đặt lại số quản lý cho thửa có số chính thức khác 0"),
                              TV3("Số quản lý bằng số tờ nhân với 10000 và cộng với số thửa")})))
      return;
    // Must precede the reset: two records of sheet 3, parcel 12 would both get 30012.
    std::string duplicate = duplicateParcelMessage(f);
    if (!duplicate.empty()) {
      ui::messageBox(duplicate);
      return;
    }
    // A refusal comes back before any record is edited, so the old numbers all stand.
    std::string refused = resetManagementNumbers(f);
    if (!refused.empty()) ui::messageBox(refused);
  };

  f.Datsoctchonhanphu.onClick = [&f] {
    if (!confirmed(joinLines({TV3("Nhãn thửa phụ đặt trong layer <Nhanthuaphu>, chúng đại diện cho"),
                              TV3("giao thông và thủy lợi không tạo thành thửa do chưa khép kín."),
                              TV3("Số chính thức của nhãn thửa phụ chỉ có tác dụng để quản lý nên"),
                              TV3("chương trình sẽ đặt chúng những số âm liên tục để tránh trùng lặp")})))
      return;
    auxiliaryNumbers(f);
  };

  f.tudongdieuchinhthua.onClick = [&f] {
    if (!confirmed(joinLines({TV3("Chúc năng tự động điều chỉnh các nhãn bị trùng thửa hay nhảy thửa"),
                              TV3("Chỉ xử lý các nhãn thửa đã có số tờ khác 0 và số chính thức khác 0"),
                              TV3("Phải chắc chắn các thửa đã được liên kết hoàn toàn với nhãn thửa"),
                              TV3("Trước khi thực hiện, nên kiểm tra thửa trước để biết trật tự thửa ")})))
      return;
    // Parcels 1, 2, 2, 5 become 1, 2, 3, 4. Management numbers keep their old values until they
    // are reset.
    autoRenumber(f);
  };

  f.kiemtrathua.onClick = [&f] {
    ui::messageBox(joinLines({TV3("Chúc năng kiểm tra trùng hay nhảy thửa"), TV3("theo dữ liệu hiện có trên bảng"),
                              TV3("Chỉ kiểm tra thửa đã có số tờ khác 0")}));
    // Covers only the records in view, so an active filter narrows the check.
    std::string report = numberingReport(f);
    if (!report.empty()) ui::messageBox(report);
  };
}

[[maybe_unused]] const int g_numbering = addCompanion(&wireNumbering);

}  // namespace

}  // namespace land::parcel_register

using land::frame::guard;
using namespace land::parcel_register;

LAND_BEGIN_DECLS

LANDAPI int LANDCALL QlThua_tanggiamthua(int ts, int soct, int delta) {
  return guard(0, [&] {
    TFqlThua *f = qlThuaForm();
    if (!f) return 0;
    auto &t = f->cds1;
    // Lets the lookup reach records a filter hides; the filter stays off even when 0 is returned.
    t.setFiltered(false);
    if (t.isEmpty() || delta == 0) return 0;
    t.setIndexName("IDtothua");
    // Needs an exact match, stricter than shiftNumbers, which accepts a parcel at or below 0
    // without such a record.
    if (!t.findKey({land::table::Value(ts), land::table::Value(soct)})) return 0;
    return shiftNumbers(*f, ts, soct, delta) > 0 ? 1 : 0;
  });
}

LAND_END_DECLS
