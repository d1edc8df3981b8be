// The QlThuaB_ exports through the built library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parcel_book/book_api.h"
#include "support/recorder.h"

namespace {

using booktest::BookApi;
using booktest::line;
using booktest::Rec;

// Fixture for calls made by the host without a dialog. SetUp creates the form first because the
// book takes no record before that. Most tests push records, call one export and then look at the
// count, the table properties and the current record's line, since many exports deliberately leave
// a filter or cursor position for the next call.
class BookExports : public ::testing::Test {
 protected:
  void SetUp() override { api.QlThuaB_CreateForm(); }
  void push(const Rec &r) { api.QlThuaB_AcadToDp(line(r).c_str()); }
  // Handle of every record in view, walked with HandVaNext.
  std::vector<std::string> handles() {
    std::vector<std::string> h;
    // Mode 1 with step 0 gives the first record in view, step 1 the one after the current; the
    // empty string ends the walk. Each handle is copied into a string before the next call.
    for (std::string s = api.QlThuaB_HandVaNext(1, 0); !s.empty(); s = api.QlThuaB_HandVaNext(1, 1)) h.push_back(s);
    return h;
  }
  BookApi api;
};

TEST_F(BookExports, PushGivesTheNextFreeManagementNumberAndUpdatesByHandle) {
  // 0 asks for a number. The book gives one more than the highest in use and does not fill gaps:
  // A1 and A2 get 1 and 2, A3 keeps 7, so A4 gets 8 and not 3.
  int given[] = {0, 0, 7, 0};
  const char *hand[] = {"A1", "A2", "A3", "A4"};
  for (int i = 0; i < 4; ++i) push({.acad = hand[i], .soql = given[i], .socu = std::to_string(i + 1)});
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(api.QlThuaB_TimNhan(std::vector{1, 2, 7, 8}[i]), hand[i]);

  Rec again{.acad = "A2", .soql = 0, .socu = "99", .dtpl = 12.5};
  // The handle decides between insert and update, so the count stays at 4. Number 0 asks for a new
  // one even on an update: A2 moves from 2 to 9, and 2 is then found no more.
  push(again);
  EXPECT_EQ(api.count(), 4);
  EXPECT_STREQ(api.QlThuaB_TimNhan(9), "A2");
  again.soql = 9;
  // Reads the current record, which TimNhan has just moved to A2.
  EXPECT_EQ(api.QlThuaB_DpToAcad(), line(again));
  EXPECT_STREQ(api.QlThuaB_TimNhan(2), "");
}

TEST_F(BookExports, RecordLinesCarryEveryFieldWithATabAfterEach) {
  EXPECT_STREQ(api.QlThuaB_DpToAcad(), "");
  EXPECT_STREQ(api.QlThuaB_LayDlThua(0), "");
  Rec r{.acad = "1F2A", .soql = 3, .khu = 2, .soto = 11, .socu = "12a", .sopc = 4, .soct = "7",
        .dtpl = 1250.5, .dtmoi = 0, .loaidt = 3, .lrd = "GT_", .kt = 1};
  push(r);
  // Spelled out by hand, not built with line(), so that the order of the sixteen fields is checked
  // independently of the helper the other tests use.
  EXPECT_EQ(api.QlThuaB_DpToAcad(), std::string("1F2A\t3\t2\t11\t12a\t4\t7\t1250.5\t0\t3\tGT_\t1\tP1\tQ1\tT1\t2008\t"));
  r.kt = 0;
  // The line comes back with Kt 0 although the record was pushed with 1.
  EXPECT_EQ(api.QlThuaB_LayDlThua(123), line(r));
}

TEST_F(BookExports, PushReadsFieldsLeniently) {
  // Not integers, out of a 16-bit field, too long, missing fields.
  api.QlThuaB_AcadToDp("H123456789\tx\t70000\t5.5\t0123456789abcdefXYZ\t-1\t\tabc\t1e2\t");
  // The handle is cut to 8 characters and the old number to 15. x, 70000, 5.5 and abc are read as
  // 0, after which management number 0 becomes 1. A negative split number and the exponent form
  // 1e2 are accepted. Fields missing from the line become 0 or empty.
  EXPECT_EQ(api.QlThuaB_DpToAcad(), std::string("H1234567\t1\t0\t0\t0123456789abcde\t-1\t\t0\t100\t0\t\t0\t\t\t\t\t"));
  // A blank line stores nothing, and a null line is ignored.
  EXPECT_EQ(api.QlThuaB_AcadToDp("   "), 0);
  EXPECT_EQ(api.QlThuaB_AcadToDp(nullptr), 0);
  EXPECT_EQ(api.count(), 1);
}

TEST_F(BookExports, HandVaNextWalksTheView) {
  EXPECT_STREQ(api.QlThuaB_HandVaNext(1, 0), "");
  EXPECT_STREQ(api.QlThuaB_HandVaNext(0, 0), "");
  for (const char *h : {"A", "B", "C"}) push({.acad = h, .socu = h});
  // The walk begins at A although C was pushed last, so step 0 does not just report the current
  // record.
  EXPECT_EQ(handles(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_STREQ(api.QlThuaB_HandVaNext(1, 1), "");      // past the last: empty, cursor stays
  EXPECT_STREQ(api.QlThuaB_HandVaNext(0, 5), "C");     // mode 0 does not move
  // From here the walk goes backwards from C. A step before the first record gives the empty
  // string and leaves the cursor on A, like the step past the end.
  EXPECT_STREQ(api.QlThuaB_HandVaNext(1, -1), "B");
  EXPECT_STREQ(api.QlThuaB_HandVaNext(1, -1), "A");
  EXPECT_STREQ(api.QlThuaB_HandVaNext(1, -7), "");
  EXPECT_STREQ(api.QlThuaB_HandVaNext(0, 0), "A");
}

TEST_F(BookExports, IndexFirstPadsNumbersAndLeavesZoneZeroOut) {
  push({.acad = "Z0", .khu = 0, .socu = "1"});
  const char *socu[] = {"5", "12", "107", "12a"};
  const char *soct[] = {"3", "45", "", "x"};
  for (int i = 0; i < 4; ++i) push({.acad = "A" + std::to_string(i), .socu = socu[i], .soct = soct[i]});
  // Old numbers are padded to three digits because of 107, new ones to two because of 45. Text
  // with a letter and empty text stay as they are. Four of the five records are counted, as zone 0
  // is left out. With equal lengths the text order 005, 012, 107, 12a is also the numeric one.
  EXPECT_EQ(api.QlThuaB_IndexFirst("IDsocu", ""), 4);
  EXPECT_EQ(api.table("Filter"), "khu>0");
  EXPECT_EQ(api.table("IndexName"), "IDsocu");
  std::vector<std::string> lines;
  for (std::string h = api.QlThuaB_HandVaNext(1, 0); !h.empty(); h = api.QlThuaB_HandVaNext(1, 1))
    lines.push_back(api.QlThuaB_DpToAcad());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find("\t005\t0\t03\t"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\t012\t0\t45\t"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\t107\t0\t\t"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("\t12a\t0\tx\t"), std::string::npos) << lines[3];
  // The empty filter showed zone 0 too while padding.
  api.QlThuaB_locdulieutuCAD("khu=0");
  EXPECT_STREQ(api.QlThuaB_TimNhan(1), "Z0");
  EXPECT_EQ(api.table("socu"), "001");
  api.QlThuaB_IndexFirst("IDacad", "khu=0");
  EXPECT_EQ(api.count(), 0);
  EXPECT_EQ(api.table("Filter"), "khu=0 and khu>0");

  // A filter with "or" keeps zone 0 out of all its terms.
  EXPECT_EQ(api.QlThuaB_IndexFirst("IDacad", "socu='001' or socu='107'"), 1);
  EXPECT_EQ(api.table("Filter"), "(socu='001' or socu='107') and khu>0");
  // The word inside quotes is a value, the upper-case OR outside them an operator, so brackets are
  // added. The next filter has the word in quotes alone and gets none.
  EXPECT_EQ(api.QlThuaB_IndexFirst("IDacad", "socu='or' OR khu=0"), 0);
  EXPECT_EQ(api.table("Filter"), "(socu='or' OR khu=0) and khu>0");
  EXPECT_EQ(api.QlThuaB_IndexFirst("IDacad", "lrd='or' and khu=0"), 0);
  EXPECT_EQ(api.table("Filter"), "lrd='or' and khu=0 and khu>0");

  // An unknown index and a filter that cannot be parsed both give -1 and leave the previous filter
  // in force.
  EXPECT_EQ(api.QlThuaB_IndexFirst("IDnothing", ""), -1);
  EXPECT_EQ(api.QlThuaB_IndexFirst("IDsoql", "khu=="), -1);
  EXPECT_EQ(api.table("Filter"), "lrd='or' and khu=0 and khu>0");
}

TEST_F(BookExports, HighestSplitNumbers) {
  EXPECT_EQ(api.QlThuaB_SopcGtTlMax("GT_"), 0);
  push({.acad = "G1", .socu = "9", .sopc = 3, .lrd = "GT_"});
  push({.acad = "G2", .socu = "9", .sopc = 9, .lrd = "GT_"});
  push({.acad = "G3", .socu = "9", .sopc = 4, .lrd = "TL_"});
  push({.acad = "P1", .soto = 6, .socu = "12", .sopc = 2});
  push({.acad = "P2", .soto = 6, .socu = "12", .sopc = 5});
  push({.acad = "P3", .soto = 7, .socu = "12", .sopc = 8});
  EXPECT_EQ(api.QlThuaB_SopcGtTlMax("GT_"), 9);
  EXPECT_EQ(api.table("Filtered"), "0");
  // Old number 12 occurs on sheets 6 and 7, so the sheet has to take part in the search: 5 is the
  // highest on sheet 6 and 8 on sheet 7.
  EXPECT_EQ(api.QlThuaB_SopcMax(6, "P1", "12"), 5);
  EXPECT_EQ(api.QlThuaB_SopcMax(7, "P1", "12"), 8);
  // Nothing matches: 0, and that filter stays in force; the next call still
  // sees the whole table.
  EXPECT_EQ(api.QlThuaB_SopcGtTlMax("XD"), 0);
  EXPECT_EQ(api.table("Filter"), "lrd='XD'");
  EXPECT_EQ(api.table("Filtered"), "1");
  EXPECT_EQ(api.QlThuaB_SopcGtTlMax("TL_"), 4);
  // A quote in a value is part of the value, not of the expression.
  EXPECT_EQ(api.QlThuaB_SopcMax(6, "P1' or px<>'", "12"), 0);
  EXPECT_EQ(api.QlThuaB_SopcGtTlMax("GT_' or lrd<>'"), 0);
}

TEST_F(BookExports, CnSDLStoresLegalAreaAndLandType) {
  push({.acad = "A", .khu = 1, .soto = 5, .socu = "12", .dtpl = 10, .lrd = "LUC"});
  push({.acad = "B", .khu = 2, .soto = 5, .socu = "12", .dtpl = 10, .lrd = "LUC"});
  // Both records agree in commune, sheet and old number; zone 2 singles out B. The handle of the
  // changed record is returned, or the empty string when none matches.
  EXPECT_STREQ(api.QlThuaB_CnSDL("P1", 2, 5, "12", 250.5, "ONT"), "B");
  // The record becomes the current one and its Kt stays 0: a value sent by the host is not a
  // change that has to go back to it.
  EXPECT_EQ(api.QlThuaB_DpToAcad(), line({.acad = "B", .soql = 2, .khu = 2, .socu = "12", .dtpl = 250.5, .lrd = "ONT"}));
  EXPECT_STREQ(api.QlThuaB_CnSDL("P1", 3, 5, "12", 1, "X"), "");
  EXPECT_STREQ(api.QlThuaB_TimNhan(1), "A");
  EXPECT_EQ(api.QlThuaB_DpToAcad(), line({.acad = "A", .soql = 1, .socu = "12", .dtpl = 10}));
}

TEST_F(BookExports, ReplaceFromHostChangesZoneOrAreaKindOfTheView) {
  for (int i = 1; i <= 4; ++i) push({.acad = "A" + std::to_string(i), .khu = i <= 2 ? 1 : 2, .socu = "1"});
  api.QlThuaB_locdulieutuCAD("khu=1");
  EXPECT_EQ(api.count(), 2);
  // Records leave the filter as they change; every one is changed.
  api.QlThuaB_ThaythedltuCAD("khu", "3");
  EXPECT_EQ(api.count(), 0);
  api.QlThuaB_locdulieutuCAD("khu=3");
  EXPECT_EQ(api.count(), 2);
  api.QlThuaB_ThaythedltuCAD("loaidt", "4");
  EXPECT_NE(std::string(api.QlThuaB_HandVaNext(1, 0)), "");
  EXPECT_EQ(api.table("Loaidt"), "4");
  // Not a decimal integer, outside the field, another field name: no change.
  for (auto [field, value] : {std::pair{"khu", "abc"}, {"khu", "2.5"}, {"khu", "99999"}, {"khu", ""},
                              {"Khu", "7"}, {"soto", "7"}}) {
    api.QlThuaB_ThaythedltuCAD(field, value);
    EXPECT_EQ(api.count(), 2) << field << "=" << value;
  }
  api.QlThuaB_ThaythedltuCAD(nullptr, nullptr);
  EXPECT_EQ(api.count(), 2);
  // An invalid filter text leaves the filter as it was.
  api.QlThuaB_locdulieutuCAD("khu=");
  EXPECT_EQ(api.table("Filter"), "khu=3");
}

TEST_F(BookExports, ZoneToOneMarksAndShowsOnlyTheChangedRecords) {
  for (int z = 0; z <= 3; ++z) push({.acad = "Z" + std::to_string(z), .khu = z, .socu = "1"});
  // Zones above 1 become 1 and get Kt 1. Zone 0 keeps its value, and Z1 is not marked because it
  // is in zone 1 already, so two of the four records are shown.
  api.QlThuaB_khubang1();
  EXPECT_EQ(api.table("Filter"), "kt>0");
  std::vector<std::string> lines;
  for (std::string h = api.QlThuaB_HandVaNext(1, 0); !h.empty(); h = api.QlThuaB_HandVaNext(1, 1))
    lines.push_back(api.QlThuaB_DpToAcad());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], line({.acad = "Z2", .soql = 3, .khu = 1, .kt = 1}));
  EXPECT_EQ(lines[1], line({.acad = "Z3", .soql = 4, .khu = 1, .kt = 1}));
  api.QlThuaB_locdulieutuCAD("khu=0");
  EXPECT_EQ(api.count(), 1);
}

TEST_F(BookExports, AreaBalancingPutsTheDifferenceOnTheLargestRoadOrCanal) {
  struct Case {
    double road, target, tolerance;
    const char *expect;  // new area of the road, "" for an empty result, "0" for nothing to do
  } cases[] = {
      {120.22, 1000.04, 0.5, "120.3"}, {120.0, 1000.25, 0.5, "120.2"}, {120.5, 1000.25, 0.5, "120.8"},
      {120.0, 1000.5, 0.5, ""},        {120.0, 999.5, 0.5, ""},       {120.0, 1000.0, 0.0, "0"},
  };
  for (const Case &c : cases) {
    api.QlThuaB_CreateForm();
    push({.acad = "L1", .khu = 1, .socu = "1", .dtpl = 600, .loaidt = 1});
    // The new area 400 counts instead of the legal 900.
    push({.acad = "L2", .khu = 1, .socu = "2", .dtpl = 900, .dtmoi = 400, .loaidt = 1});
    push({.acad = "L3", .khu = 1, .socu = "3", .dtpl = 50, .loaidt = 2});  // not allocated: not counted
    push({.acad = "L4", .khu = 2, .socu = "4", .dtpl = 70, .loaidt = 1});  // another zone
    push({.acad = "R1", .khu = 1, .socu = "5", .dtpl = 0, .dtmoi = c.road, .loaidt = 0, .lrd = "GT_"});
    push({.acad = "R2", .khu = 1, .socu = "6", .dtpl = 0, .dtmoi = c.road, .loaidt = 0, .lrd = "TL_"});
    // Larger than both roads of zone 1, but in zone 2, so it must not be picked.
    push({.acad = "R3", .khu = 2, .socu = "7", .dtpl = 0, .dtmoi = 900, .loaidt = 0, .lrd = "GT_"});
    std::string got = api.QlThuaB_BinhsaiDientich(1, c.target, c.tolerance);
    if (std::string(c.expect).empty() || std::string(c.expect) == "0") {
      EXPECT_EQ(got, c.expect) << c.road << " " << c.target;
    } else {
      // The first of the equal largest parts takes the difference; its Kt stays.
      EXPECT_EQ(got, line({.acad = "R1", .soql = 5, .socu = "5", .dtpl = 0, .dtmoi = std::stod(c.expect),
                           .loaidt = 0, .lrd = "GT_"}))
          << c.road << " " << c.target;
    }
    EXPECT_EQ(api.table("Filter"), "khu=1");
    EXPECT_EQ(api.table("Filtered"), "1");
  }
  // No road or canal with a new area above 0 in the zone.
  api.QlThuaB_CreateForm();
  push({.acad = "L1", .khu = 1, .socu = "1", .dtpl = 600, .loaidt = 1});
  // The difference 0.1 is within the tolerance, but this road has no new area to carry it; the
  // legal area 30 does not stand in for it.
  push({.acad = "R1", .khu = 1, .socu = "5", .dtpl = 30, .dtmoi = 0, .loaidt = 0, .lrd = "GT_"});
  EXPECT_STREQ(api.QlThuaB_BinhsaiDientich(1, 600.1, 0.5), "");
}

TEST_F(BookExports, UpdateWalkPopsEveryChangedRecordOnce) {
  for (int i = 1; i <= 5; ++i) push({.acad = "A" + std::to_string(i), .socu = std::to_string(i)});
  int count = -1;
  // Nothing pending: empty, filter off.
  EXPECT_STREQ(api.QlThuaB_KtCapnhatThua(0, &count), "");
  EXPECT_EQ(count, 0);
  {
    // Three records edited in the dialog's grid; closed by the window frame.
    landtest::Recorder rec(api.lib);
    rec.onForm["TFQlThuaB1"] = [](landtest::Lib &l) {
      ASSERT_EQ(l.set("TFQlThuaB1.DBG1.SelectedField", "Lrd"), 1);
      for (const char *n : {"2", "4", "5"}) {
        ASSERT_EQ(l.set("TFQlThuaB1.DBG1.RecNo", n), 1);
        ASSERT_EQ(l.set("TFQlThuaB1.DBG1.Text", "ONT"), 1);
      }
    };
    EXPECT_EQ(api.QlThuaB_ShowForm(), 0);
  }
  std::vector<std::string> lines;
  // Mode 0 starts the walk: it returns A2 and puts the number of pending records into count. Each
  // call with mode 1 returns the next one and sets count to 0; the fourth result is empty and ends
  // the walk.
  lines.push_back(api.QlThuaB_KtCapnhatThua(0, &count));
  EXPECT_EQ(count, 3);
  for (int i = 0; i < 3; ++i) {
    lines.push_back(api.QlThuaB_KtCapnhatThua(1, &count));
    EXPECT_EQ(count, 0);
  }
  const char *hand[] = {"A2", "A4", "A5"};
  // The lines carry Kt 0 although the edits had set it. hand[i] + 1 skips the letter, so "A4"
  // supplies both old number and management number 4.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(lines[i], line({.acad = hand[i], .soql = std::stoi(hand[i] + 1), .socu = hand[i] + 1, .lrd = "ONT"}));
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(api.table("Filtered"), "0");
  api.QlThuaB_locdulieutuCAD("kt<>0");
  EXPECT_EQ(api.count(), 0);
  // The flag went off with the last record: the next walk is empty at once.
  EXPECT_STREQ(api.QlThuaB_KtCapnhatThua(0, &count), "");
  EXPECT_EQ(api.QlThuaB_KtCapnhatThua(0, nullptr), std::string());
}

TEST_F(BookExports, FreeFormBd1ReleasesTheBook) {
  push({.acad = "A"});
  api.FreeFormBd1();
  // After the release the exports still answer, with an empty string or 0, and a second release is
  // accepted. Creating the form again starts an empty book whose numbering begins at 1.
  EXPECT_STREQ(api.QlThuaB_DpToAcad(), "");
  EXPECT_EQ(api.QlThuaB_AcadToDp(line({.acad = "B"}).c_str()), 0);
  api.FreeFormBd1();
  api.QlThuaB_CreateForm();
  EXPECT_EQ(api.count(), 0);
  push({.acad = "C"});
  EXPECT_STREQ(api.QlThuaB_TimNhan(1), "C");
}

}  // namespace
