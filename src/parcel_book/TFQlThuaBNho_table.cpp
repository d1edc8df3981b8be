// The small parcel book's table, record line and push.
#include "base/split.h"
#include "base/vntext.h"
#include "frame/forms.h"
#include "parcel_book/TFQlThuaBNho.h"

namespace land::parcel_book {

using namespace land::table;

namespace {
land::frame::FormRef<TFQlThuaBNho> g_smallBook(land::frame::Slot::QlThuaBNho, 0,
                                               [](TFQlThuaBNho &f) { f.cds_qlThuaBNho.emptyTable(); });
}  // namespace

TFQlThuaBNho *smallBookForm() { return g_smallBook.get(); }
TFQlThuaBNho &ensureSmallBookForm() { return g_smallBook.ensure(); }

// The field order is also the order of the record line: recordLine writes the fields by position
// and pushLine reads them back by the same positions, from soto at 2 to kt at 10. A field inserted
// in the middle shifts both.
TFQlThuaBNho::TFQlThuaBNho()
    : BookDialog("TFQlThuaBNho", TV3("Quản lý thửa hồ sơ B nhỏ"), "IDToSocuSopc"),
      cds_qlThuaBNho("cds_qlThuaBNho",
                     {stringField("Acad", 10), int32Field("Soql"), int16Field("soto"), stringField("socu", 12),
                      int16Field("Sopc"), stringField("soct", 10), stringField("Loaird", 10), doubleField("dtpl"),
                      doubleField("dtmoi"), int16Field("loaidt"), int32Field("kt")}) {
  addTable("cds_qlThuaBNho", cds_qlThuaBNho);
  cds_qlThuaBNho.addIndexes({
      {"IDacad", "acad"},
      {"IDsoql", "soql"},
      {"IDsocu", "socu"},
      {"IDToSocuSopc", "soto;socu;sopc"},
      {"IDsocusopc", "socu;sopc"},
      {"IDsopc", "sopc"},
      {"IDsoct", "soct"},
      {"IDLrd", "loaird"},
      {"IDToSoct", "soto;soct"},
      {"IDToLrd", "soto;loaird"},
      {"IDToDt", "soto;dtpl"},
      {"IDToSocu", "soto;socu"},
  });
  // A starting order only; showDialog and beginPush each select their own.
  cds_qlThuaBNho.setIndexName("IDToDt");
  buildDialog();
}

TFQlThuaBNho::~TFQlThuaBNho() = default;

// With the counter back at 0, the next pushed line without a number gets 1.
void TFQlThuaBNho::reset() {
  clearTable(cds_qlThuaBNho);
  counter = 0;
}

// With ktAsZero the line carries "0" for kt while the record keeps its mark; -1 matches no field,
// so kt is then written as stored.
std::string TFQlThuaBNho::recordLine(bool ktAsZero) const {
  return recordLineOf(cds_qlThuaBNho, hsbn::Count, ktAsZero ? hsbn::kt : -1);
}

// beginPush leaves the record open for editing, whether found by its handle or appended, and the
// post at the end stores it. The fields come from the line beginPush split last, so nothing may
// split another line in between.
void TFQlThuaBNho::pushLine(std::string_view line) {
  Table &t = cds_qlThuaBNho;
  if (!beginPush(t, line, hsbn::Acad, hsbn::Soql, counter)) return;
  t.setInt(hsbn::soto, base::fieldInt16(2));
  t.setString(hsbn::socu, base::field(3));
  t.setInt(hsbn::Sopc, base::fieldInt16(4));
  t.setString(hsbn::soct, base::field(5));
  t.setString(hsbn::Loaird, base::field(6));
  t.setDouble(hsbn::dtpl, base::fieldNumber(7));
  t.setDouble(hsbn::dtmoi, base::fieldNumber(8));
  t.setInt(hsbn::loaidt, base::fieldInt16(9));
  t.setInt(hsbn::kt, lineInt(10));
  t.post();
}

}  // namespace land::parcel_book
