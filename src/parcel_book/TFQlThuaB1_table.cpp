// The parcel book form's tables, record line and push.
#include "parcel_book/TFQlThuaB1.h"

#include "base/numtext.h"
#include "base/split.h"
#include "base/vntext.h"
#include "parcel_book/book_common.h"

namespace land::parcel_book {

using namespace land::table;

// The order of the field list is a contract: pushLine fills table field n from line field n, and
// the hsb constants must follow the same order. The sizes matter too, as the int16 fields limit
// what the replace and numbering commands may store.
TFQlThuaB1::TFQlThuaB1()
    : BookDialog("TFQlThuaB1", TV3("Quản lý nhãn thửa HSB"), "IDPxToSocuSopc"),
      cds_qlthuaB("cds_qlthuaB",
                  {stringField("Acad", 8), int32Field("Soql"), int16Field("Khu"), int16Field("Soto"),
                   stringField("socu", 15), int16Field("Sopc"), stringField("Soct", 10), doubleField("Dtpl"),
                   doubleField("Dtmoi"), int16Field("Loaidt"), stringField("Lrd", 10), int32Field("Kt"),
                   stringField("PX", 6), stringField("QH", 6), stringField("TT", 6), stringField("loaibd", 4)}),
      cds_tgdt("cds_tgdt", {int32Field("Madvhc"), int16Field("Khu"), int16Field("soto"), doubleField("dtcong"),
                            doubleField("dtbao"), doubleField("dttru")}) {
  addTable("cds_qlthuaB", cds_qlthuaB);
  addTable("cds_tgdt", cds_tgdt);
  // While the dialog is shown every save marks its record changed.
  cds_qlthuaB.addBeforePost([this](Table &t) {
    // While lines are being pushed editing is off, so each record keeps the Kt value that came
    // with its line.
    if (!editing) return;
    t.setInt(hsb::Kt, 1);
    changesPending = true;
  });
  cds_tgdt.addFieldChange([this](Table &, int field) {
    // Only the two inputs trigger the calculation. computeDifference writes dttru, which would
    // otherwise set off this handler again.
    if (field == tgdt::dtcong || field == tgdt::dtbao) computeDifference();
  });
  buildDialog();
  registerBookLayout();
}

TFQlThuaB1::~TFQlThuaB1() = default;

// The index names are used as plain text by the sort menu, the search and several commands, so
// renaming one means changing those too. The fields of a key count from left to right.
void TFQlThuaB1::addIndexes() {
  cds_qlthuaB.addIndexes({
      {"IDacad", "acad"},
      {"IDsoql", "soql"},
      {"IDsocu", "socu"},
      {"IDsocusopc", "socu;sopc"},
      {"IDsopc", "sopc"},
      {"IDsoct", "soct"},
      {"IDLrd", "lrd"},
      {"IDPxKhuToSocu", "Px;Khu;soto;socu"},
      {"IDLoaibdKhuPxToSocuSopc", "Loaibd;Khu;px;soto;socu;sopc"},
      {"IDKhuLoaibdPxToSocuSopc", "Khu;Loaibd;px;soto;socu;sopc"},
      {"IDKhuPxToSocu", "Khu;Px;soto;socu"},
      {"IDPxToSocuSopc", "px;soto;socu;sopc"},
      {"IDKhuPxToSoct", "Khu;px;soto;soct"},
      {"IDKhuPxToLrd", "Khu;px;soto;lrd"},
      {"IDKhuPxToDt", "Khu;px;soto;dtmoi"},
      {"IDToSocu", "soto;socu"},
      {"IDKhuPxToSocuSopc", "Khu;px;soto;socu;sopc"},
  });
  cds_qlthuaB.setIndexName("IDKhuPxToSocuSopc");
  cds_tgdt.addIndex("IDKhuTo", "Khu;soto");
  cds_tgdt.setIndexName("IDKhuTo");
}

// The counter goes back to 0 together with the table, so numbering does not carry on from the
// removed records.
void TFQlThuaB1::reset() {
  clearTable(cds_qlthuaB);
  counter = 0;
}

std::string TFQlThuaB1::recordLine(bool ktAsZero) const {
  // Passes Kt's field number when its value is to be written as zero, and -1 when no field is to
  // be changed that way.
  return recordLineOf(cds_qlthuaB, hsb::Count, ktAsZero ? hsb::Kt : -1);
}

void TFQlThuaB1::pushLine(std::string_view line) {
  Table &t = cds_qlthuaB;
  // beginPush must come first: the base::field calls below name no line and read the one it has
  // split. When it returns false the line is dropped and no field is set.
  if (!beginPush(t, line, hsb::Acad, hsb::Soql, counter)) return;
  t.setInt(hsb::Khu, base::fieldInt16(2));
  t.setInt(hsb::Soto, base::fieldInt16(3));
  t.setString(hsb::socu, base::field(4));
  t.setInt(hsb::Sopc, base::fieldInt16(5));
  t.setString(hsb::Soct, base::field(6));
  t.setDouble(hsb::Dtpl, base::fieldNumber(7));
  t.setDouble(hsb::Dtmoi, base::fieldNumber(8));
  t.setInt(hsb::Loaidt, base::fieldInt16(9));
  t.setString(hsb::Lrd, base::field(10));
  // Kt is a 32-bit field, so it is read with lineInt and not with the 16-bit reader used for the
  // fields around it.
  t.setInt(hsb::Kt, lineInt(11));
  t.setString(hsb::PX, base::field(12));
  t.setString(hsb::QH, base::field(13));
  t.setString(hsb::TT, base::field(14));
  t.setString(hsb::loaibd, base::field(15));
  save();
}

// Posts the current record. The before-post handler set in the constructor runs on this path, so
// every edit made while the dialog is shown is marked as changed.
bool TFQlThuaB1::save() { return cds_qlthuaB.post(); }

void TFQlThuaB1::computeDifference() {
  if (!editing || !dttruRule_) return;
  Table &t = cds_tgdt;
  // For example dtcong 1250.5 and dtbao 1200.2 give dttru 50.3. Rounding removes the binary noise
  // of the subtraction.
  t.setDouble(tgdt::dttru, base::roundTo(t.asDouble(tgdt::dtcong) - t.asDouble(tgdt::dtbao), 1));
}

void TFQlThuaB1::showRowCount() {
  int n = cds_qlthuaB.recordCount();
  Lsodong.setCaption(n > 0 ? std::string(TV3("Số dòng : ")) + base::formatInt(n) : std::string("0"));
}

}  // namespace land::parcel_book
