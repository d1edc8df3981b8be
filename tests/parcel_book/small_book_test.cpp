// The small parcel book through the built library: its exports and dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/vntext.h"
#include "support/lib.h"
#include "support/recorder.h"

namespace {

using land::base::toTcvn3;
using landtest::Lib;

// Tests the small parcel book from both sides: exports that push, find and walk records, and menu
// commands clicked in a scripted dialog. A SmallRec holds the defaults of one record, so a test
// names only the fields it cares about, in the order declared here. line() turns it into the text
// that is pushed and also expected back. Commands mark changed records in kt, and walk() collects
// those. The table lives in the library between calls, so SetUp recreates the form before each
// test.
struct SmallRec {
  std::string acad = "";
  int soql = 0, soto = 5;
  std::string socu = "1";
  int sopc = 0;
  std::string soct = "", loaird = "LUC";
  std::string dtpl = "100", dtmoi = "0";
  int loaidt = 1, kt = 0;
};

// The order of this list is the record format and must match what the exports read and write.
// Areas are kept as strings so that a test fixes their exact text, such as 300.5.
std::string line(const SmallRec &r) {
  std::string out;
  for (const std::string &f : {r.acad, std::to_string(r.soql), std::to_string(r.soto), r.socu, std::to_string(r.sopc),
                               r.soct, r.loaird, r.dtpl, r.dtmoi, std::to_string(r.loaidt), std::to_string(r.kt)})
    out += f + '\t';
  return out;
}

class SmallBook : public ::testing::Test {
 protected:
  void SetUp() override { lib.QlThuaBNho_CreateForm(); }
  void push(const SmallRec &r) { lib.QlThuaBNho_AcadToDp(line(r).c_str()); }
  int show(std::function<void(Lib &)> user) {
    rec.onForm["TFQlThuaBNho"] = [user](Lib &l) { user(l); };
    return lib.QlThuaBNho_ShowForm();
  }
  static void click(Lib &l, const char *member) {
    EXPECT_EQ(l.act((std::string("TFQlThuaBNho.") + member).c_str(), "click"), 1) << member;
  }
  std::string table(const char *what) { return lib.get((std::string("TFQlThuaBNho.cds_qlThuaBNho.") + what).c_str()); }
  // Direction 0 starts the walk, 1 moves on, and an empty string ends it. A walk also uses up the
  // marks: a second one returns only records changed since. Each line is copied into a std::string
  // before the next call.
  std::vector<std::string> walk() {
    std::vector<std::string> lines;
    int count = 0;
    for (std::string l = lib.QlThuaBNho_KtCapnhatThua(0, &count); !l.empty();
         l = lib.QlThuaBNho_KtCapnhatThua(1, &count))
      lines.push_back(l);
    return lines;
  }

  landtest::Landreg &lib = landtest::landreg();
  landtest::Recorder rec{lib};
};

TEST_F(SmallBook, PushLinesAndLookups) {
  EXPECT_STREQ(lib.QlThuaBNho_DpToAcad(), "");
  int given[] = {0, 0, 7, 0};
  for (int i = 0; i < 4; ++i) push({.acad = "H" + std::to_string(i), .soql = given[i], .socu = std::to_string(i)});
  for (auto [n, h] : {std::pair{1, "H0"}, {2, "H1"}, {7, "H2"}, {8, "H3"}}) EXPECT_STREQ(lib.QlThuaBNho_TimNhan(n), h);
  EXPECT_STREQ(lib.QlThuaBNho_TimNhan(3), "");
  // The handle field holds 10 characters here.
  push({.acad = "ABCDEFGHIJKL", .soql = 0, .socu = "1234567890123", .dtpl = "1250.5", .kt = 1});
  // The old number is cut as well, to 12 characters, and the 0 drew number 9 after the 8 of H3.
  EXPECT_EQ(lib.QlThuaBNho_DpToAcad(), std::string("ABCDEFGHIJ\t9\t5\t123456789012\t0\t\tLUC\t1250.5\t0\t1\t1\t"));
  // The same record as above, except that kt reads 0 here where DpToAcad gave 1.
  EXPECT_EQ(lib.QlThuaBNho_LayDlThua(0), std::string("ABCDEFGHIJ\t9\t5\t123456789012\t0\t\tLUC\t1250.5\t0\t1\t0\t"));
  // An update, not a fifth handle of the H series: H1 gives up number 2 for 10 and the count below
  // stays 5.
  push({.acad = "H1", .soql = 0, .socu = "77"});
  EXPECT_STREQ(lib.QlThuaBNho_TimNhan(10), "H1");
  // A blank line is refused with 0 and adds no record.
  EXPECT_EQ(lib.QlThuaBNho_AcadToDp("  "), 0);
  EXPECT_EQ(table("TotalCount"), "5");
}

TEST_F(SmallBook, SplitNumbersAndLandTypeCodes) {
  push({.acad = "G1", .socu = "9", .sopc = 3, .loaird = "GT_"});
  push({.acad = "G2", .socu = "9", .sopc = 6, .loaird = "GT_"});
  push({.acad = "T1", .soto = 6, .socu = "9", .sopc = 4, .loaird = "TL_"});
  // The highest split number among records of exactly this land type, here the larger of 3 and 6;
  // 0 when there is none.
  EXPECT_EQ(lib.QlThuaBNho_SopcGtTlMax("GT_"), 6);
  EXPECT_EQ(lib.QlThuaBNho_SopcGtTlMax("TL_"), 4);
  EXPECT_EQ(lib.QlThuaBNho_SopcGtTlMax("XD"), 0);
  // The lookup leaves its filter on the table. XD matches no record, yet the SopcMax calls below
  // still find theirs, so they do not depend on the filter left behind.
  EXPECT_EQ(table("Filter"), "Loaird='XD'");
  // The commune takes no part: the table has none.
  EXPECT_EQ(lib.QlThuaBNho_SopcMax(5, "any", "9"), 6);
  EXPECT_EQ(lib.QlThuaBNho_SopcMax(6, "", "9"), 4);
  EXPECT_EQ(lib.QlThuaBNho_SopcMax(7, "", "9"), 0);
}

TEST_F(SmallBook, CnSDLChangesTheFirstInSheetAndOldNumberOrder) {
  push({.acad = "A", .soto = 5, .socu = "12"});
  push({.acad = "B", .soto = 5, .socu = "12"});
  EXPECT_STREQ(lib.QlThuaBNho_CnSDL(5, "12", 300.5, "ONT"), "A");
  // The area and land type are replaced but kt stays 0, so this export does not mark the record
  // for the update walk.
  EXPECT_EQ(lib.QlThuaBNho_DpToAcad(), line({.acad = "A", .soql = 1, .socu = "12", .loaird = "ONT", .dtpl = "300.5"}));
  EXPECT_STREQ(lib.QlThuaBNho_TimNhan(2), "B");
  EXPECT_EQ(lib.QlThuaBNho_DpToAcad(), line({.acad = "B", .soql = 2, .socu = "12"}));
  EXPECT_STREQ(lib.QlThuaBNho_CnSDL(6, "12", 1, "X"), "");
}

TEST_F(SmallBook, HandVaNextDirectionZeroStaysOnTheCurrentRecord) {
  for (const char *h : {"A", "B", "C"}) push({.acad = h, .socu = h});
  EXPECT_EQ(show([](Lib &l) { click(l, "mnTraveTaphop"); }), 11);
  EXPECT_STREQ(lib.QlThuaBNho_HandVaNext(1, 0), "A");
  EXPECT_STREQ(lib.QlThuaBNho_HandVaNext(1, 0), "A");
  EXPECT_STREQ(lib.QlThuaBNho_HandVaNext(1, 1), "B");
  EXPECT_STREQ(lib.QlThuaBNho_HandVaNext(1, 1), "C");
  EXPECT_STREQ(lib.QlThuaBNho_HandVaNext(1, 1), "");
  EXPECT_STREQ(lib.QlThuaBNho_HandVaNext(1, 0), "");  // at the end of the view
  // With 0 as first argument the call returns to the last record after the end was passed, and -1
  // can then step back from C to B.
  EXPECT_STREQ(lib.QlThuaBNho_HandVaNext(0, 0), "C");
  EXPECT_STREQ(lib.QlThuaBNho_HandVaNext(1, -1), "B");
}

TEST_F(SmallBook, RenumberingSplitsAndRoundingThroughTheMenu) {
  push({.acad = "C", .soto = 6, .socu = "1", .loaird = "ONT", .dtmoi = "7.5"});
  push({.acad = "A", .soto = 5, .socu = "2", .loaird = "TL_", .dtmoi = "2.5"});
  push({.acad = "B", .soto = 5, .socu = "3", .loaird = "XD", .dtmoi = "0"});
  // The start number for the splits: 0 and x are refused, 5 is taken, and the records get 5, 6 and
  // 7.
  rec.inputs = {"0", "x", "5"};
  show([](Lib &l) {
    // A grid edit alone marks nothing.
    ASSERT_EQ(l.set("TFQlThuaBNho.DBGrid1.RecNo", "1"), 1);
    ASSERT_EQ(l.set("TFQlThuaBNho.DBGrid1.SelectedField", "soct"), 1);
    ASSERT_EQ(l.set("TFQlThuaBNho.DBGrid1.Text", "44"), 1);
    click(l, "mnDatlaiSopc");
    click(l, "mnLamtron");
    EXPECT_EQ(l.get("TFQlThuaBNho.cds_qlThuaBNho.IndexName"), "IDToSocu");
  });
  // Sheet and land type order: A (5, TL_), B (5, XD), C (6, ONT).
  EXPECT_STREQ(lib.QlThuaBNho_TimNhan(2), "A");
  // Rounding sends a half to the even neighbour: 2.5 becomes 2 here, while 7.5 becomes 8 in C.
  EXPECT_EQ(lib.QlThuaBNho_DpToAcad(), line({.acad = "A", .soql = 2, .socu = "2", .sopc = 5, .soct = "44", .loaird = "TL_", .dtmoi = "2", .kt = 1}));
  EXPECT_STREQ(lib.QlThuaBNho_TimNhan(3), "B");
  EXPECT_EQ(lib.QlThuaBNho_DpToAcad(), line({.acad = "B", .soql = 3, .socu = "3", .sopc = 6, .loaird = "XD", .kt = 1}));
  EXPECT_STREQ(lib.QlThuaBNho_TimNhan(1), "C");
  EXPECT_EQ(lib.QlThuaBNho_DpToAcad(),
            line({.acad = "C", .soql = 1, .soto = 6, .socu = "1", .sopc = 7, .loaird = "ONT", .dtmoi = "8", .kt = 1}));
  // All three are marked because each got a new split number, even B, which had no new area to
  // round.
  EXPECT_EQ(walk().size(), 3u);

  // Rounding alone: the record without a new area is not marked, the grid
  // edit never is.
  rec.inputs.clear();
  show([](Lib &l) {
    ASSERT_EQ(l.set("TFQlThuaBNho.DBGrid1.SelectedField", "soct"), 1);
    ASSERT_EQ(l.set("TFQlThuaBNho.DBGrid1.Text", "45"), 1);
    click(l, "mnLamtron");
  });
  std::vector<std::string> lines = walk();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 2), "A\t");
  EXPECT_EQ(lines[1].substr(0, 2), "C\t");

  show([](Lib &l) { click(l, "mnDatlaiSoql"); });
  // Renumbering marks every record, including B, which rounding had passed over.
  EXPECT_EQ(walk().size(), 3u);
}

TEST_F(SmallBook, TotalsCountKindsOneTwoAndFour) {
  push({.acad = "A", .dtpl = "100", .dtmoi = "20.04", .loaidt = 1});
  push({.acad = "B", .dtpl = "30", .loaidt = 1});
  push({.acad = "C", .dtpl = "40", .loaidt = 2});
  push({.acad = "D", .dtpl = "50", .loaidt = 3});
  push({.acad = "E", .dtpl = "60", .dtmoi = "65.55", .loaidt = 4});
  show([](Lib &l) {
    click(l, "mnTongSd");
    // The new area counts where there is one, otherwise the old: 20.04 for A plus 30 for B is
    // 50.04, shown as 50.0.
    EXPECT_EQ(l.get("TFQlThuaBNho.Lghichu"), "[S:sd] = 50.0");
    click(l, "mnTongThu");
    EXPECT_EQ(l.get("TFQlThuaBNho.Lghichu"), "[S:thu] = 40.0");
    click(l, "mnTongConlai");
    // E has a new area, so 65.55 is taken instead of 60. D, of kind 3, is in none of the three
    // sums.
    EXPECT_EQ(l.get("TFQlThuaBNho.Lghichu"), "[S:con lai] = 65.6");
  });
  lib.QlThuaBNho_CreateForm();
  push({.acad = "D", .dtpl = "50", .loaidt = 3});
  show([](Lib &l) {
    click(l, "mnTongSd");
    // With only a kind 3 record the sum is 0.0, and no message takes its place.
    EXPECT_EQ(l.get("TFQlThuaBNho.Lghichu"), "[S:sd] = 0.0");
  });
}

TEST_F(SmallBook, ClosingCommands) {
  const std::string M1 = toTcvn3("Không có dữ liệu"), M4 = toTcvn3("Không có dữ liệu thay đổi"),
                    M2 = toTcvn3("Bạn hãy cập nhật dữ liệu thay đổi lên Acad trước khi thực hiện lệnh này");
  EXPECT_EQ(show([](Lib &l) {
              for (const char *m : {"mnTraveTaphop", "mnKiemtraDt", "mnTinhlaiDt", "mnTinhDtPhanchiet", "mnCapnhat"})
                click(l, m);
            }),
            0);
  // On an empty table none of the five commands closes the dialog, so all can be clicked in one
  // showing; the messages come in click order.
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{M1, M1, M1, M1, M4}));
  rec.asked.clear();

  push({.acad = "A", .socu = "1", .dtmoi = "1.5"});
  push({.acad = "S2", .socu = "2", .sopc = 2, .dtpl = "40"});
  push({.acad = "S1", .socu = "2", .sopc = 1, .dtpl = "40"});
  struct Case {
    const char *member;
    std::vector<int> answers;
    int code;
    // The handle that must be current after closing; nullptr skips that check.
    const char *current;
  } cases[] = {{"BOK", {}, 1, nullptr},          {"BAcad", {}, 2, nullptr},        {"BCancel", {}, 0, nullptr},
               {"mnHuybo", {}, 18, nullptr},     {"mnKiemtraDt", {6}, 17, "A"},    {"mnKiemtraDt", {7}, 15, "A"},
               {"mnTinhlaiDt", {}, 12, "A"},     {"mnTinhDtPhanchiet", {}, 13, "S2"}, {"mnCapnhat", {}, 0, nullptr}};
  for (const Case &c : cases) {
    rec.answers.assign(c.answers.begin(), c.answers.end());
    std::string member = c.member;
    EXPECT_EQ(show([member](Lib &l) { click(l, member.c_str()); }), c.code) << c.member;
    if (c.current) {
      EXPECT_STREQ(lib.QlThuaBNho_HandVaNext(0, 0), c.current) << c.member;
    }
  }
  const std::string ask = toTcvn3("Bạn có muốn ghi sai số diện tích ra file hay không");
  // Only the two area checks ask and only the update complains; the other commands close without a
  // message.
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{ask, ask, M4}));  // nothing was changed
  rec.asked.clear();

  // Cancel in the area check stays; pending changes block 12 and 13; the
  // update leaves only the changed records in view.
  rec.answers = {2};
  EXPECT_EQ(show([](Lib &l) {
              click(l, "mnKiemtraDt");
              // Rounds the 1.5 of A and so marks it. The split records have no new area and stay
              // unmarked, which leaves one record in the filtered view.
              click(l, "mnLamtron");
              click(l, "mnTinhlaiDt");
              click(l, "mnTinhDtPhanchiet");
              click(l, "mnCapnhat");
            }),
            14);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{ask, M2, M2}));
  EXPECT_EQ(table("Filter"), "kt>0");
  EXPECT_EQ(table("RecordCount"), "1");
  EXPECT_STREQ(lib.QlThuaBNho_HandVaNext(0, 0), "A");
}

TEST_F(SmallBook, FontSwitch) {
  show([](Lib &l) {
    EXPECT_EQ(l.get("TFQlThuaBNho.CB_Font.Checked"), "1");
    EXPECT_EQ(l.get("TFQlThuaBNho.DBGrid1.Font.Name"), "VNI-Helve-Condense");
    // The box starts ticked, so this click clears it and the grid changes to the other font.
    click(l, "CB_Font");
    EXPECT_EQ(l.get("TFQlThuaBNho.DBGrid1.Font.Name"), "VK Sans Serif");
    EXPECT_EQ(l.get("TFQlThuaBNho.DBGrid1.Font.Size"), "8");
  });
}

}  // namespace
