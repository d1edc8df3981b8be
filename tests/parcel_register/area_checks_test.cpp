// Area checks of the parcel register through the built landreg: sheet
// totals, the table total and the balancing of sheet differences.
#include "parcel_register/commands_fixture.h"

namespace {

using namespace land::parcel_register;
using regtest::Line;
using regtest::tv3;

class AreaChecks : public regtest::Commands {
 protected:
  // The rows of the sheet area table in sheet order: Toso, DtBao, DtCong, Hieu.
  std::vector<std::string> sheetRows() {
    std::vector<std::string> rows;
    if (get("cds_dtto.IsEmpty") == "1") return rows;
    act("cds_dtto", "first");
    for (;;) {
      std::string line = get("cds_dtto.Line");
      size_t cut = 0;
      for (int k = 0; k < 4; ++k) cut = line.find('\t', cut) + 1;
      rows.push_back(line.substr(0, cut - 1));
      act("cds_dtto", "next");
      if (get("cds_dtto.Eof") == "1") break;
    }
    return rows;
  }
  void pushAux(std::string acad, int ts, int soct, std::string dt) { push(parcel(std::move(acad), ts, soct, std::move(dt))); }
};

TEST_F(AreaChecks, SheetTotals) {
  api.QlThua_AddDtTo(0, 3, 500, 351);
  api.QlThua_AddDtTo(1, 4, 500, 100);
  push(parcel("A1", 3, 1, "100.25"));
  push(parcel("A2", 3, 2, "200.25"));
  push(parcel("A3", 3, 3, "50"));
  push(parcel("B1", 4, 1, "60"));
  push(parcel("B2", 4, -1, "30.04"));
  push(parcel("C1", 5, 1, "12"));  // a sheet without a boundary row
  push(parcel("Z1", 0, 0, "7"));   // no sheet: a row, but no difference and no part in the sums

  command("Dintcht1");
  EXPECT_EQ(get("CB1.Checked"), "1");
  EXPECT_EQ(get("DBGrid2.Visible"), "1");
  EXPECT_EQ(sheetRows(), (std::vector<std::string>{
                             "-1\t451\t452.5\t-1.5",  // sums of the sheets above 0
                             "0\t\t7\t",
                             "3\t351\t350.5\t0.5",
                             "4\t100\t90.04\t10",
                             "5\t\t12\t-12",
                         }));

  // Only the records in view count: the auxiliary label drops out.
  api.QlThua_length(1);
  command("Dintcht1");
  EXPECT_EQ(sheetRows()[3], "4\t100\t60\t40");
  EXPECT_EQ(sheetRows()[0], "-1\t451\t422.5\t28.5");
  EXPECT_EQ(changedByUpdateWalk(), 0);  // no record was changed
}

TEST_F(AreaChecks, TableTotal) {
  push(parcel("A1", 1, 1, "1.2"));
  push(parcel("A2", 1, 2, "2.5"));
  command("TinhtongDTcotrenbang");
  EXPECT_EQ(get("lgc.Caption"), tv3("Tổng DT = 3.7"));
  EXPECT_EQ(get("lgc.Visible"), "1");
  api.QlThua_length(-1);  // no auxiliary label: an empty view
  command("TinhtongDTcotrenbang");
  EXPECT_EQ(get("lgc.Caption"), tv3("Tổng DT = 0.0"));
}

TEST_F(AreaChecks, BalancingPutsTheDifferenceOnTheLargestAuxiliaryLabel) {
  const std::string noTotals = tv3("Bạn chưa tính tổng và chênh lẹch diện tích tờ");
  api.QlThua_AddDtTo(0, 3, 500, 301);
  pushAux("A1", 3, -1, "80");
  pushAux("A2", 3, -2, "120");
  pushAux("A3", 3, 1, "100");
  command("candoidttheoto");
  EXPECT_EQ(rec.messages(), std::vector<std::string>{noTotals});  // one row: totals not computed

  api.QlThua_AddDtTo(1, 4, 500, 60);
  api.QlThua_AddDtTo(1, 6, 500, 81);
  pushAux("B1", 4, 1, "50");  // parcels only: left alone
  pushAux("C1", 6, -1, "40");
  pushAux("C2", 6, -2, "40");  // equal areas: the first in sheet and parcel order
  command("Dintcht1");
  auto before = byHandle();

  rec.asked.clear();
  rec.onForm["TFcachcandoidt"] = [&](landtest::Lib &) { EXPECT_TRUE(actOf("TFcachcandoidt.BCancel", "click")); };
  command("candoidttheoto");
  rec.onForm["TFcachcandoidt"] = [&](landtest::Lib &) {
    EXPECT_TRUE(setOf("TFcachcandoidt.RGcachcandoidt.ItemIndex", "1"));  // a way that changes nothing
    EXPECT_TRUE(actOf("TFcachcandoidt.BOK", "click"));
  };
  command("candoidttheoto");
  for (auto &[h, r] : byHandle()) EXPECT_EQ(r.f, before[h].f) << h;

  rec.onForm["TFcachcandoidt"] = [&](landtest::Lib &) {
    EXPECT_TRUE(setOf("TFcachcandoidt.RGcachcandoidt.ItemIndex", "0"));
    EXPECT_TRUE(actOf("TFcachcandoidt.BOK", "click"));
  };
  command("candoidttheoto");
  auto after = byHandle();
  EXPECT_EQ(after["A2"][fDt], "121");
  EXPECT_EQ(after["A2"][fKt], "1");
  EXPECT_EQ(after["C2"][fDt], "41");
  for (const char *same : {"A1", "A3", "B1", "C1"}) EXPECT_EQ(after[same].f, before[same].f) << same;
  EXPECT_EQ(sheetRows()[1], "3\t301\t301\t0");  // the difference now lies on the label

  // A second balancing finds nothing left to put anywhere.
  command("candoidttheoto");
  EXPECT_EQ(byHandle()["A2"][fDt], "121");
  EXPECT_TRUE(rec.messages().empty());
  command("Dintcht1");
  EXPECT_EQ(sheetRows()[1], "3\t301\t301\t0");
  EXPECT_EQ(changedByUpdateWalk(), 2);
}

}  // namespace
