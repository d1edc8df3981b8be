// Survey measurement data through the built library: measurement lines,
// computed values, the walk, the two DTA files and the deviations.
#include "base/vntext.h"
#include "survey/survey_api.h"

namespace surveytest {
namespace {

// Each test starts from the empty tables that Showform(0) leaves, feeds measured lines through
// Docsldo and computed values through Docgoccanhphan, and then reads the form's tables or runs a
// menu item. The two kinds of record meet through the handle given as first argument.
class Measurements : public SurveyTest {
 protected:
  void SetUp() override {
    SurveyTest::SetUp();
    a.Qlsldo_Showform(0);
  }
  // Runs one menu item in the dialog (with the files queued) and returns the result.
  int run(const char *item, landtest::Recorder &rec) {
    // The handler stays in the recorder after this returns, so it holds its own copy of the item
    // pointer. Showform(1) opens the dialog, which runs the handler.
    rec.onForm["TFsolieu"] = [item](Lib &l) { ASSERT_EQ(l.act((std::string("TFsolieu.") + item).c_str(), "click"), 1); };
    return a.Qlsldo_Showform(1);
  }
};

TEST_F(Measurements, LinesAreSplitOnTabsWithoutComments) {
  a.Qlsldo_Docsldo("A1", "12\tST1\t5\t45.3020\t120.45");
  a.Qlsldo_Docsldo("A2", "12\tST1\t5");                        // three fields: ignored
  // Four fields are enough: the cut takes the side away with the comment, and the row is stored
  // with an empty side and d as 0.
  a.Qlsldo_Docsldo("A3", "13\tST1\tx\t10.0000 //\tcomment");  // d not a number, comment cut
  a.Qlsldo_Docsldo("A4", "  14\tST2\t7\t1.2000\t\t");
  EXPECT_EQ(lib.get("TFsolieu.cds_sl.RecordCount"), "3");
  // A3 comes first although it was added later and its first field is higher than A1's, so the
  // rows follow neither the order of adding nor that field. Their d values run 0, 5, 7.
  ASSERT_EQ(lib.act("TFsolieu.cds_sl", "first"), 1);
  EXPECT_EQ(lib.get("TFsolieu.cds_sl.Line"), "A3\t13\tST1\t0\t10.0000\t\t");
  ASSERT_EQ(lib.act("TFsolieu.cds_sl", "next"), 1);
  EXPECT_EQ(lib.get("TFsolieu.cds_sl.Line"), "A1\t12\tST1\t5\t45.3020\t120.45\t");
  ASSERT_EQ(lib.act("TFsolieu.cds_sl", "next"), 1);
  EXPECT_EQ(lib.get("TFsolieu.cds_sl.Line"), "A4\t14\tST2\t7\t1.2000\t\t");

  // The walk: -1 reads without moving, 0 starts over, past the end is empty.
  EXPECT_EQ(str(a.Qlsldo_travehand(0)), "A3");
  // Calls with 0 or 1 return the current handle and then step on, so after A3 the cursor already
  // stands on A1.
  EXPECT_EQ(str(a.Qlsldo_travehand(-1)), "A1");
  EXPECT_EQ(str(a.Qlsldo_travehand(-1)), "A1");
  EXPECT_EQ(str(a.Qlsldo_travehand(1)), "A1");
  EXPECT_EQ(str(a.Qlsldo_travehand(1)), "A4");
  EXPECT_EQ(str(a.Qlsldo_travehand(1)), "");
  a.Qlsldo_Showform(0);
  EXPECT_EQ(str(a.Qlsldo_travehand(0)), "");
}

TEST_F(Measurements, ComputedValuesAreKeptOncePerHandle) {
  a.Qlsldo_Docgoccanhphan("A1", 30.2519444, 120.4567);
  // The second call replaces the first. 5.5 degrees is 5°30'00", shown as 5.3000 with the degrees
  // padded to three places, and 99.99951 rounds to 100.
  a.Qlsldo_Docgoccanhphan("A1", 5.5, 99.99951);
  EXPECT_EQ(lib.get("TFsolieu.cds_gcphan.RecordCount"), "1");
  EXPECT_EQ(lib.get("TFsolieu.cds_gcphan.goc"), "  5.3000");
  EXPECT_EQ(lib.get("TFsolieu.cds_gcphan.canh"), "100");
}

TEST_F(Measurements, FilesForTwoStations) {
  auto dir = tempDir("dta");
  a.Qlsldo_Docsldo("H1", "B\tA\t1\t45.3020\t120.45");
  a.Qlsldo_Docsldo("H2", "B\tA\t2\t90.0000\t80.5");
  a.Qlsldo_Docsldo("H3", "C\tA\t3\t10.1500\t15");
  // 0.0025 of a degree is 9 seconds, hence 90.0009 in the combined file.
  a.Qlsldo_Docgoccanhphan("H2", 90.0025, 80.52);
  landtest::Recorder rec(lib);
  std::string one = (dir / "one").string(), both = (dir / "both.dta").string();
  // Each save takes the next queued name. The one without an extension gets .DTA, while both.dta
  // stays as it is.
  rec.files = {one, both};
  EXPECT_EQ(run("Savedulieudo1", rec), 0);
  EXPECT_EQ(readAll(one + ".DTA"),
            "\tA\tB\r\n1\t45.3020\t120.45\r\n2\t90.0000\t80.5\r\n\tA\tC\r\n3\t10.1500\t15\r\n");
  EXPECT_EQ(run("Savecahai1", rec), 0);
  // Only H2 has computed values, so only its line is longer. Its deviation fields are empty
  // because no deviations were computed.
  EXPECT_EQ(readAll(both),
            "B\tA\t1\t45.3020\t120.45\r\n"
            "B\tA\t2\t90.0000\t80.5\t 90.0009\t80.52\t\t\r\n"
            "C\tA\t3\t10.1500\t15\r\n");
  // Saving over an existing file asks first; No keeps it.
  writeAll(both, "keep");
  rec.files = {both};
  rec.answers = {7};
  run("Savecahai1", rec);
  EXPECT_EQ(readAll(both), "keep");
}

TEST_F(Measurements, DeviationsOfAnglesAndSides) {
  landtest::Recorder rec(lib);
  a.Qlsldo_Docsldo("H1", "B\tA\t1\t45.3020\t120.45");
  // A measurement without any computed record is not enough, so only the message appears.
  EXPECT_EQ(run("Tinhdolech1", rec), 0);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(land::base::tcvn3ToUtf8(rec.messages()[0]), "Chưa có đủ dữ liệu");

  // The unreadable side leaves both deviations of H2 empty, even though its angles agree.
  a.Qlsldo_Docsldo("H2", "B\tA\t2\t90.0000\tabc");
  a.Qlsldo_Docgoccanhphan("H1", 45.5, 120.4);    // 45°30'00" against 45°30'20"
  a.Qlsldo_Docgoccanhphan("H2", 90.0, 80.0);
  a.Qlsldo_Docgoccanhphan("H9", 1.0, 1.0);       // no measurement: untouched
  // Without this the first run's message would still be counted below.
  rec.asked.clear();
  EXPECT_EQ(run("Tinhdolech1", rec), 0);
  ASSERT_EQ(rec.messages().size(), 1u) << "the side that is not a number is reported";
  EXPECT_EQ(land::base::tcvn3ToUtf8(rec.messages()[0]), "Cạnh không phải là số: H2");
  ASSERT_EQ(lib.act("TFsolieu.cds_gcphan", "first"), 1);
  // Deviations are measured minus computed: 20 seconds gives 0.0020, and 120.45 - 120.4 gives
  // 0.05.
  EXPECT_EQ(lib.get("TFsolieu.cds_gcphan.Line"), "H1\t 45.3000\t120.4\t  0.0020\t0.05\t");
  ASSERT_EQ(lib.act("TFsolieu.cds_gcphan", "next"), 1);
  EXPECT_EQ(lib.get("TFsolieu.cds_gcphan.Line"), "H2\t 90.0000\t80\t\t\t");
}

TEST_F(Measurements, DialogResultsAndGridFollowing) {
  a.Qlsldo_Docsldo("H1", "B\tA\t1\t45.3020\t120.45");
  a.Qlsldo_Docsldo("H2", "B\tA\t2\t90.0000\t80.5");
  a.Qlsldo_Docgoccanhphan("H2", 90.0, 80.0);
  landtest::Recorder rec(lib);
  rec.onForm["TFsolieu"] = [](Lib &l) {
    // Moving in the measurement grid looks up the computed record with the same handle. H2 has
    // one, while H1 leaves that table at its end.
    ASSERT_EQ(l.act("TFsolieu.DBGrid1", "last"), 1);
    EXPECT_EQ(l.get("TFsolieu.cds_gcphan.acad"), "H2");
    ASSERT_EQ(l.act("TFsolieu.DBGrid1", "first"), 1);
    EXPECT_EQ(l.get("TFsolieu.cds_gcphan.Eof"), "1") << "no computed record for H1";
    ASSERT_EQ(l.act("TFsolieu.Timdiem1", "click"), 1);
  };
  EXPECT_EQ(a.Qlsldo_Showform(1), 1);
  EXPECT_EQ(run("Timgoccanh1", rec), 2);
  // A handler that does nothing stands for the close box, so the 2 from Timgoccanh1 comes back.
  rec.onForm["TFsolieu"] = [](Lib &) {};
  EXPECT_EQ(a.Qlsldo_Showform(1), 2) << "the close box keeps the last result";
  EXPECT_EQ(run("Thoat1", rec), 0);
  // Outside the dialog the computed table does not follow.
  ASSERT_EQ(lib.act("TFsolieu.cds_gcphan", "first"), 1);
  EXPECT_EQ(str(a.Qlsldo_travehand(0)), "H1");
  EXPECT_EQ(lib.get("TFsolieu.cds_gcphan.Eof"), "0");
}

}  // namespace
}  // namespace surveytest
