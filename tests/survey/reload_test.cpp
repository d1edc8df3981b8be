// The point reload through the built library: old and new points with the
// error list, line ends and lengths, the look-ups, the dialog and its files.
#include "base/vntext.h"
#include "survey/survey_api.h"

namespace surveytest {
namespace {

using land::base::tcvn3ToUtf8;

// Each test enters points through these helpers and reads the outcome from the error list. The
// base class frees the forms before and after a test, so no points carry over.
class Reload : public SurveyTest {
 protected:
  // Returns the error list as UTF-8, one entry per line, so that expectations can be written as
  // plain literals. An empty list gives an empty vector, not one blank entry.
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    std::string all = lib.get("TFQlDiem.RE_baoloi.Lines");
    size_t start = 0;
    // The bound is <= so that text ending in a line feed still yields its last, empty line; for
    // "a\n" start reaches 2, which equals the size.
    while (!all.empty() && start <= all.size()) {
      size_t lf = all.find('\n', start);
      out.push_back(tcvn3ToUtf8(all.substr(start, lf == std::string::npos ? std::string::npos : lf - start)));
      if (lf == std::string::npos) break;
      start = lf + 1;
    }
    return out;
  }
  // The call returns an empty string even when the point is refused as a repeat, so a refusal
  // shows only in errors() or in the look-ups.
  void oldPoint(double x, double y, const char *n, const char *h, int kind) {
    EXPECT_EQ(str(a.QlDiem_Vao1Diem(x, y, n, h, 0, kind)), "");
  }
  // A new point is entered without a handle; it gets one from the old point with the same number.
  void newPoint(double x, double y, const char *n, int kind = 1) {
    EXPECT_EQ(str(a.QlDiem_Vao1Diem(x, y, n, "", 1, kind)), "");
  }
};

TEST_F(Reload, RepeatedOldPointsAreReportedOnlyInMode0) {
  a.QlDiem_CreateForm(0);
  EXPECT_TRUE(errors().empty());
  oldPoint(100, 200, "12", "A1", 2);
  oldPoint(100, 200, "17", "A2", 2);  // same position: not stored
  oldPoint(300, 400, "12", "A3", 2);  // same number: not stored
  EXPECT_EQ(errors(), (std::vector<std::string>{"Điểm 17 trùng tọa độ điểm 12", "Điểm 12 trùng số hiệu"}));
  // The first entry wins: 17 was never stored, and 12 keeps A1 rather than taking A3.
  EXPECT_EQ(str(a.QlDiem_ShToHand("17")), "");
  EXPECT_EQ(str(a.QlDiem_ShToHand("12")), "A1");

  // Creating the form again replaces the earlier messages with the five heading lines of mode 1.
  a.QlDiem_CreateForm(1);
  auto header = errors();
  ASSERT_EQ(header.size(), 5u);
  EXPECT_EQ(header[0], "Đây là bảng báo lỗi các điểm và đỉnh bị sai. Tọa độ đuược xác định với đơn vị cm");
  EXPECT_EQ(header[4], "Nếu trên bảng này không báo lỗi thì việc chuyển đổi sẽ thành công 100%");
  oldPoint(100, 200, "12", "A1", 2);
  oldPoint(100, 200, "17", "A2", 2);
  double x, y;
  // In mode 0 a look-up of an unknown number adds a message; here the count has to stay at the
  // five heading lines.
  EXPECT_EQ(a.QlDiem_ShToXY(&x, &y, "99", 1), -1);
  EXPECT_EQ(errors().size(), 5u) << "mode 1 adds no automatic message";
  EXPECT_EQ(str(a.QlDiem_ShToHand("17")), "");
  a.QlDiem_Baoloi("host text");
  EXPECT_EQ(errors().back(), "host text") << "the host's own lines are added in every mode";

  a.QlDiem_CreateForm(2);
  EXPECT_EQ(errors(), (std::vector<std::string>{"Chương trình chỉ báo lỗi cụ thể khi bạn tải lại tọa độ tòan bản vẽ"}));
  a.QlDiem_CreateForm(-1);
  EXPECT_EQ(errors().size(), 1u) << "a negative mode only sets the mode";
}

// The new point comes first and waits. The old point with its number then fills in the old
// position and the handle of that same record, although the repeated number is still reported.
TEST_F(Reload, WaitingNewPointTakesTheOldData) {
  a.QlDiem_CreateForm(0);
  newPoint(1000.5, 2000.5, "5", 1);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  EXPECT_EQ(str(a.QlDiem_Lay2Diem(&x1, &y1, &x2, &y2, 0, 0)), "") << "a waiting new point has no handle yet";
  EXPECT_EQ(x2, 1000.5);
  oldPoint(10, 20, "5", "H5", 2);
  EXPECT_EQ(errors(), (std::vector<std::string>{"Điểm 5 trùng số hiệu"}));
  EXPECT_EQ(str(a.QlDiem_Lay2Diem(&x1, &y1, &x2, &y2, 2, 0)), "H5");
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(y1, 20);
  EXPECT_EQ(x2, 1000.5);
  EXPECT_EQ(y2, 2000.5);
  EXPECT_EQ(str(a.QlDiem_Lay2Diem(&x1, &y1, &x2, &y2, 2, 1)), "");
  // The last argument picks the position to search: 0 the old one, 1 the new one. The new
  // coordinates are therefore not found with 0.
  EXPECT_EQ(str(a.QlDiem_ToadoToHand(10, 20, 0)), "H5");
  EXPECT_EQ(str(a.QlDiem_ToadoToHand(1000.5, 2000.5, 1)), "H5");
  EXPECT_EQ(str(a.QlDiem_ToadoToHand(1000.5, 2000.5, 0)), "");
  EXPECT_EQ(a.QlDiem_TuX1Y1TimX2Y2(10, 20, &x2, &y2), 1);
  EXPECT_EQ(a.QlDiem_TuX1Y1TimX2Y2(11, 20, &x2, &y2), 0);
}

// Both look-up directions are tried on a point having both positions, on points lacking the wanted
// one, and on an unknown number. The positions returned fit number order: K1 is 1 and K2 is 2,
// although N1 was entered before them.
TEST_F(Reload, PointPositionInItsSixCases) {
  a.QlDiem_CreateForm(0);
  newPoint(5, 6, "N1");                  // only new: loai 0
  oldPoint(1, 2, "K1", "H1", 1);         // old without new: loai -1
  newPoint(7, 8, "K2");                  // new, then its old one: loai 1
  oldPoint(3, 4, "K2", "H2", 1);
  struct Case {
    const char *number;
    int isNew, position;
    double x, y;
    const char *message;
  } cases[] = {
      {"K2", 1, 2, 7, 8, nullptr},
      {"K1", 1, -1, 0, 0, "Không tìm được tọa độ mới của điểm K1"},
      {"K1", 0, 1, 1, 2, nullptr},
      {"N1", 0, -1, 0, 0, "Không tìm được tọa độ của điểm N1"},
      {"X9", 1, -1, 0, 0, "Không tìm được điểm mới X9"},
      {"X9", 0, -1, 0, 0, "Không tìm được điểm X9"},
  };
  // x and y start at 0 for each case, so the expected zeros show that a failed look-up delivers no
  // coordinates. A successful one must add no message.
  for (const Case &c : cases) {
    double x = 0, y = 0;
    size_t before = errors().size();
    EXPECT_EQ(a.QlDiem_ShToXY(&x, &y, c.number, c.isNew), c.position) << c.number << " " << c.isNew;
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    auto after = errors();
    if (c.message) {
      ASSERT_EQ(after.size(), before + 1);
      EXPECT_EQ(after.back(), c.message);
    } else {
      EXPECT_EQ(after.size(), before);
    }
  }
}

// Vao1Line returns the place of the vertex in the sorted table, not a running number. (5,5) sorts
// between (0,0) and (10,0) and so gives 2; four line ends make three vertices because (10,0) is
// shared.
TEST_F(Reload, LineEndsVerticesAndRepeatedLines) {
  a.QlDiem_CreateForm(0);
  EXPECT_EQ(a.QlDiem_Vao1Line(0, 0, "L1"), 1);
  EXPECT_EQ(a.QlDiem_Vao1Line(10, 0, "L1"), 2);
  EXPECT_EQ(a.QlDiem_Vao1Line(10, 0, "L2"), 2);
  EXPECT_EQ(a.QlDiem_Vao1Line(5, 5, "L2"), 2) << "position in X, Y order";
  EXPECT_EQ(lib.get("TFQlDiem.CDS2.RecordCount"), "3");
  EXPECT_EQ(str(a.QlDiem_TimLineChungDiem(10, 0)), "L1,L2,");
  EXPECT_EQ(str(a.QlDiem_TimLineChungDiem(10, 1)), "");

  // The vertex walk tells where an old point lies.
  oldPoint(10, 0, "1", "P1", 1);
  // The last argument 0 starts the walk, 1 steps on, and -1 ends it. The size check stops a walk
  // that would never end.
  std::vector<std::pair<double, int>> walk;
  double x = 0, y = 0;
  for (int r = a.QlDiem_DinhCoDiem(&x, &y, 0); r != -1; r = a.QlDiem_DinhCoDiem(&x, &y, 1)) {
    walk.emplace_back(x, r);
    ASSERT_LT(walk.size(), 5u);
  }
  EXPECT_EQ(walk, (std::vector<std::pair<double, int>>{{0, 0}, {5, 0}, {10, 1}}));

  // Repeated lines, also with the ends swapped; -1 starts a new pass.
  EXPECT_EQ(a.QlDiem_KTralinetrung(0, 0, 0, 10, 0), 0);
  // The call records the line as well as testing it, so the first one answers 0 and its mirror
  // image 1.
  EXPECT_EQ(a.QlDiem_KTralinetrung(0, 10, 0, 0, 0), 1);
  EXPECT_EQ(a.QlDiem_KTralinetrung(0, 0, 0, 10, 0), 1);
  // The same ends with a different last argument count as another line.
  EXPECT_EQ(a.QlDiem_KTralinetrung(0, 0, 0, 10, 1), 0);
  a.QlDiem_CreateForm(0);
  EXPECT_EQ(a.QlDiem_KTralinetrung(0, 10, 0, 0, 0), 1) << "CreateForm keeps the repeated-line table";
  EXPECT_EQ(a.QlDiem_KTralinetrung(-1, 0, 0, 0, 0), -1);
  EXPECT_EQ(a.QlDiem_KTralinetrung(0, 10, 0, 0, 0), 0);
}

// All old lengths are 0, so each error is the new length rounded to two decimals: 0.125 becomes
// 0.12 and 0.135 becomes 0.14. A length for an unknown handle is ignored.
TEST_F(Reload, LengthErrorsRoundHalvesToEven) {
  a.QlDiem_CreateForm(0);
  EXPECT_EQ(a.QlDiem_SaisoCanhMax(), 0);
  for (const char *h : {"A", "B", "C", "D"}) a.QlDiem_VaoCanh1(0, h);
  a.QlDiem_VaoCanh2(0.125, "A");
  a.QlDiem_VaoCanh2(0.135, "B");
  a.QlDiem_VaoCanh2(99, "nothing");
  // The host's walk: ask for a handle, store its new length.
  std::vector<std::string> asked;
  // Indexed by handle letter, so C takes 0.02 and D 0.07. The first two entries are not used,
  // since A and B store their lengths in the other branch.
  double lengths[] = {0, 0, 0.02, 0.07};
  for (int next = 0;; next = 1) {
    std::string h = str(a.QlDiem_VaoCanh2new(0, 0, next));
    if (h.empty()) break;
    asked.push_back(h);
    if (h == "A" || h == "B") {
      // Only storing a length, which answers with a single space, lets the next request move on to
      // another handle.
      EXPECT_EQ(str(a.QlDiem_VaoCanh2new(0, 0, 1)), h) << "asking again stays on the line";
      ASSERT_EQ(str(a.QlDiem_VaoCanh2new(h == "A" ? 0.125 : 0.135, 1, 1)), " ");
    } else {
      ASSERT_EQ(str(a.QlDiem_VaoCanh2new(lengths[h[0] - 'A'], 1, 1)), " ");
    }
    ASSERT_LT(asked.size(), 5u);
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(str(a.QlDiem_VaoCanh2new(0, 0, 1)), "");
  EXPECT_DOUBLE_EQ(a.QlDiem_SaisoCanhMax(), 0.14);
  // Asking for the maximum leaves the cursor on the line that has it.
  EXPECT_EQ(lib.get("TFQlDiem.CDS_Canh.hand"), "B");
  a.QlDiem_VaoCanh2(0.15, "C");
  EXPECT_DOUBLE_EQ(a.QlDiem_SaisoCanhMax(), 0.15);
  a.QlDiem_VaoCanh2(0.125, "B");
  EXPECT_DOUBLE_EQ(a.QlDiem_SaisoCanhMax(), 0.15);
  // The maximum follows the current lengths and can fall: with C down to 0.1, the 0.12 of A and B
  // is the largest left.
  a.QlDiem_VaoCanh2(0.1, "C");
  EXPECT_DOUBLE_EQ(a.QlDiem_SaisoCanhMax(), 0.12);
}

// The walk goes by number, not by entry order: 10 comes before 20 although 20 was entered first.
// Past the end, or with no pairs, the answer is an empty string.
TEST_F(Reload, NumberHandlePairs) {
  a.QlDiem_CreateForm(0);
  EXPECT_EQ(str(a.QlDiem_HandDiemdhNext(0)), "");
  EXPECT_EQ(str(a.QlDiem_LayHandDiemdh(1)), "");
  a.QlDiem_Vaodiemdh("2F", 20);
  a.QlDiem_Vaodiemdh("1A", 10);
  EXPECT_EQ(str(a.QlDiem_LayHandDiemdh(20)), "2F");
  EXPECT_EQ(str(a.QlDiem_LayHandDiemdh(30)), "");
  EXPECT_EQ(str(a.QlDiem_HandDiemdhNext(0)), "1A");
  EXPECT_EQ(str(a.QlDiem_HandDiemdhNext(1)), "2F");
  EXPECT_EQ(str(a.QlDiem_HandDiemdhNext(1)), "");
}

TEST_F(Reload, DialogButtonsSortsDisplacementsAndRounding) {
  a.QlDiem_CreateForm(0);
  oldPoint(3, 4, "2", "H2", 1);
  newPoint(0, 0, "2");
  oldPoint(1234.5, 1.125, "1", "H1", 1);
  newPoint(1234.5, 1.135, "1");
  landtest::Recorder rec(lib);
  // The callback plays the user while the dialog is open. A failed ASSERT inside it leaves only
  // the callback, and the test goes on.
  rec.onForm["TFQlDiem"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFQlDiem.BOk.Visible"), "1");
    EXPECT_EQ(l.get("TFQlDiem.BDd.Visible"), "0");
    EXPECT_EQ(l.get("TFQlDiem.DBGrid1.RecordCount"), "0") << "grids start detached";
    ASSERT_EQ(l.act("TFQlDiem.Tinhsaisodiem1", "click"), 1);
    // Point 2 moved by 5 (3-4-5), point 1 by 0.01.
    ASSERT_EQ(l.act("TFQlDiem.Theosaisodiem1", "click"), 1);
    // The sort is ascending by displacement, so the point that moved most is last.
    ASSERT_EQ(l.act("TFQlDiem.CDS_Diem", "last"), 1);
    EXPECT_EQ(l.get("TFQlDiem.CDS_Diem.sh1"), "2");
    EXPECT_EQ(l.get("TFQlDiem.CDS_Diem.dxy"), "5");
    // This rounds the stored coordinates to two decimals, halves to even: 1.125 gives 1.12 and
    // 1.135 gives 1.14.
    ASSERT_EQ(l.act("TFQlDiem.Doidonvi1", "click"), 1);
    ASSERT_EQ(l.act("TFQlDiem.Theosohieudiem1", "click"), 1);
    ASSERT_EQ(l.act("TFQlDiem.CDS_Diem", "first"), 1);
    EXPECT_EQ(l.get("TFQlDiem.CDS_Diem.sh1"), "1");
    EXPECT_EQ(l.get("TFQlDiem.CDS_Diem.y1"), "1.12");
    EXPECT_EQ(l.get("TFQlDiem.CDS_Diem.y2"), "1.14");
    ASSERT_EQ(l.act("TFQlDiem.BOk", "click"), 1);
  };
  EXPECT_EQ(a.QlDiem_ShowForm(2), 1);

  rec.onForm["TFQlDiem"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFQlDiem.BDd.Visible"), "1");
    ASSERT_EQ(l.act("TFQlDiem.BDd", "click"), 1);
  };
  EXPECT_EQ(a.QlDiem_ShowForm(1), 2);
  rec.onForm["TFQlDiem"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFQlDiem.BOk.Visible"), "0");
    EXPECT_EQ(l.get("TFQlDiem.BDd.Visible"), "0");
  };
  EXPECT_EQ(a.QlDiem_ShowForm(0), 2) << "the close box keeps the last result";
  rec.onForm["TFQlDiem"] = [](Lib &l) {
    // Clicking cb1 attaches the grid, which showed no records until then.
    ASSERT_EQ(l.act("TFQlDiem.cb1", "click"), 1);
    EXPECT_EQ(l.get("TFQlDiem.DBGrid1.RecordCount"), "2");
    ASSERT_EQ(l.set("TFQlDiem.Edit1.Text", "2"), 1);
    ASSERT_EQ(l.act("TFQlDiem.Button1", "click"), 1);
    EXPECT_EQ(l.get("TFQlDiem.CDS_Diem.hand"), "H2");
    ASSERT_EQ(l.act("TFQlDiem.XoaDL", "click"), 1);
  };
  EXPECT_EQ(a.QlDiem_ShowForm(7), 0);
  EXPECT_EQ(lib.get("TFQlDiem.CDS_Diem.RecordCount"), "0");
}

TEST_F(Reload, TextExportAndTableFileWithRecovery) {
  auto dir = tempDir("reload");
  a.QlDiem_CreateForm(0);
  oldPoint(1234.5, 20.0004, "7", "H7", 1);
  newPoint(1234.5, -0.25, "7");
  oldPoint(1, 2, "8", "H8", 1);
  landtest::Recorder rec(lib);
  std::string txt = (dir / "pts").string(), cds = (dir / "pts.cds").string(), bad = (dir / "bad.cds").string();
  writeAll(bad, "no table");
  // The file dialogs take these names in order: text export, table save, the damaged load, then
  // the good load. Changing the order of the clicks below needs the same change here.
  rec.files = {txt, cds, bad, cds};
  rec.onForm["TFQlDiem"] = [](Lib &l) {
    ASSERT_EQ(l.act("TFQlDiem.Theosohieudiem1", "click"), 1);
    ASSERT_EQ(l.act("TFQlDiem.Saverafiletext1", "click"), 1);
    ASSERT_EQ(l.act("TFQlDiem.Savebangtoado1", "click"), 1);
    ASSERT_EQ(l.act("TFQlDiem.XoaDL", "click"), 1);
  };
  a.QlDiem_ShowForm(1);
  // Rows hold three decimals, so 20.0004 is written as 20.000. Point 8 has no new position and
  // gets zeros and the kind -1; the displacement is 0.000 because it was never calculated.
  EXPECT_EQ(readAll(txt + ".TXT"),
            "7\t1234.500\t20.000\t1234.500\t-0.250\t0.000\t1\r\n"
            "8\t1.000\t2.000\t0.000\t0.000\t0.000\t-1\r\n");

  // A damaged file is reported and changes nothing; a good one is loaded.
  oldPoint(5, 5, "9", "H9", 2);
  rec.onForm["TFQlDiem"] = [](Lib &l) {
    ASSERT_EQ(l.act("TFQlDiem.Doclaifile1", "click"), 1);
    EXPECT_EQ(l.get("TFQlDiem.CDS_Diem.RecordCount"), "1");
    EXPECT_EQ(l.get("TFQlDiem.CDS_Diem.IndexName"), "IDSH1") << "the order the user chose stays";
    ASSERT_EQ(l.act("TFQlDiem.Theosaisodiem1", "click"), 1) << "the indexes are still there";
    // The good file replaces the contents: 7 and 8 are back, point 9 is gone, and the chosen order
    // gives way to IDX1Y1.
    ASSERT_EQ(l.act("TFQlDiem.Doclaifile1", "click"), 1);
    EXPECT_EQ(l.get("TFQlDiem.DBGrid1.RecordCount"), "2");
    EXPECT_EQ(l.get("TFQlDiem.CDS_Diem.IndexName"), "IDX1Y1");
  };
  a.QlDiem_ShowForm(1);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_NE(rec.messages()[0].find("bad.cds"), std::string::npos);
  double x = 0, y = 0;
  EXPECT_EQ(a.QlDiem_ShToXY(&x, &y, "7", 1), 1);
  EXPECT_EQ(y, -0.25);
  EXPECT_EQ(str(a.QlDiem_ShToHand("9")), "");
}

}  // namespace
}  // namespace surveytest
