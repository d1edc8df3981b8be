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

TFQlThuaBNho::TFQlThuaBNho()
    : Form("TFQlThuaBNho", TV3("Quản lý thửa hồ sơ B nhỏ")),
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
  cds_qlThuaBNho.setIndexName("IDToDt");
  buildDialog();
}

TFQlThuaBNho::~TFQlThuaBNho() = default;

void TFQlThuaBNho::reset() {
  if (cds_qlThuaBNho.state() != State::Browse) cds_qlThuaBNho.cancel();
  cds_qlThuaBNho.emptyTable();
  cds_qlThuaBNho.setFiltered(false);
  counter = 0;
}

std::string TFQlThuaBNho::recordLine(bool ktAsZero) const {
  return recordLineOf(cds_qlThuaBNho, hsbn::Count, ktAsZero ? hsbn::kt : -1);
}

void TFQlThuaBNho::pushLine(std::string_view line) {
  // A blank line yields no fields (the splitter keeps the previous line's):
  // nothing is stored.
  if (base::splitLine(line, base::SepTab) == 0) return;
  Table &t = cds_qlThuaBNho;
  t.setFiltered(false);
  t.setIndexName("IDacad");
  std::string_view acad = base::field(0);
  if (t.findKey({Value(acad)})) {
    t.edit();
  } else {
    t.append();
    t.setString(hsbn::Acad, acad);
  }
  int soql = lineInt(1);
  if (soql != 0) {
    if (soql > counter) counter = soql;
  } else {
    soql = ++counter;
  }
  t.setInt(hsbn::Soql, soql);
  t.setInt(hsbn::soto, lineInt16(2));
  t.setString(hsbn::socu, base::field(3));
  t.setInt(hsbn::Sopc, lineInt16(4));
  t.setString(hsbn::soct, base::field(5));
  t.setString(hsbn::Loaird, base::field(6));
  t.setDouble(hsbn::dtpl, base::fieldNumber(7));
  t.setDouble(hsbn::dtmoi, base::fieldNumber(8));
  t.setInt(hsbn::loaidt, lineInt16(9));
  t.setInt(hsbn::kt, lineInt(10));
  t.post();
}

}  // namespace land::parcel_book
