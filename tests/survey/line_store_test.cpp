// The line store through the built library: topology, snap search, updates,
// removal, dangling vertices, gap clusters and the two table files.
#include <climits>

#include "base/vntext.h"
#include "support/recorder.h"
#include "survey/survey_api.h"
#include "table/table.h"

namespace surveytest {
namespace {

class LineStore : public SurveyTest {
 protected:
  void SetUp() override {
    SurveyTest::SetUp();
    a.QlLine_Khoidong();
  }
  int vertices() { return std::stoi(lib.get("TFQlLine.CDS_QlDinh.RecordCount")); }
};

TEST_F(LineStore, SharedEndsMakeOneVertexAndHandleLists) {
  a.QlLine_AddLine2p(0, 0, 10, 0, "2A1");
  a.QlLine_AddLine2p(10, 0, 10, 10, "2B7");
  EXPECT_EQ(vertices(), 3);
  EXPECT_EQ(a.QlLine_GetSize(), 2);
  EXPECT_EQ(a.QlLine_VtCoMayHand(2), 2);
  // Lines that start at the vertex, then lines that end there.
  EXPECT_EQ(str(a.QlLine_VitriToNHand(2)), "2B7;2A1;");
  EXPECT_EQ(a.QlLine_TdCoMayHand(10, 0), 2);
  EXPECT_EQ(a.QlLine_TdCoMayHand(10.001, 0), 0);
  EXPECT_EQ(str(a.QlLine_CodeHandToNHand("2A1", 1)), "2B7;2A1;");
  EXPECT_EQ(str(a.QlLine_CodeHandToNHand("2A1", 0)), "2A1;");
  EXPECT_EQ(str(a.QlLine_CodeHandToNHand("FFF", 0)), "");

  // Both ends at one point: the vertex stays, no line is stored.
  a.QlLine_AddLine2p(50, 50, 50, 50, "3C0");
  EXPECT_EQ(vertices(), 4);
  EXPECT_EQ(a.QlLine_GetSize(), 2);
  EXPECT_EQ(str(a.QlLine_VitriToNHand(4)), "");

  // The walk in vertex number order; past the end nothing is written.
  std::vector<std::string> seen;
  double x = 0, y = 0;
  for (int i = 0; i < 4; ++i) {
    std::string s = str(a.QlLine_XYvaHandNext(i, &x, &y));
    seen.push_back(std::to_string(int(x)) + "," + std::to_string(int(y)) + ":" + s);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0,0:2A1;", "10,0:2B7;2A1;", "10,10:2B7;", "50,50:"}));
  x = -1;
  EXPECT_EQ(str(a.QlLine_XYvaHandNext(1, &x, &y)), "");
  EXPECT_EQ(x, -1) << "past the end nothing is written";
}

TEST_F(LineStore, SnapSearchTriesTheNinePositionsInOrder) {
  const double x = 100, y = 200, s = 0.01;
  const double pos[9][2] = {{x, y},         {x, y + s},     {x, y - s},     {x + s, y},    {x - s, y},
                            {x - s, y + s}, {x - s, y - s}, {x + s, y + s}, {x + s, y - s}};
  // With positions k..9 stored, the search takes position k.
  for (int k = 0; k < 9; ++k) {
    a.QlLine_Khoidong();
    for (int j = k; j < 9; ++j) a.QlLine_AddLine2p(pos[j][0], pos[j][1], 1000 + j, 0, ("H" + std::to_string(j)).c_str());
    EXPECT_EQ(a.QlLine_TdToVitri(x, y), 1) << "position " << k + 1;
    EXPECT_EQ(str(a.QlLine_TdToNHand(x, y)), "H" + std::to_string(k) + ";");
  }
  // A vertex 0.001 away is found by neither the exact nor the shifted search.
  a.QlLine_Khoidong();
  a.QlLine_AddLine2p(x + 0.001, y, 0, 0, "A");
  EXPECT_EQ(a.QlLine_TdToVitri(x, y), -1);
  EXPECT_EQ(str(a.QlLine_TdToNHand(x, y)), "");
}

TEST_F(LineStore, UpdateReturnsWhichEndMoved) {
  struct Case {
    const char *what;
    double x1, y1, x2, y2;
    int expected, vertices;
  } cases[] = {
      {"both ends within the tolerance", 0.005, 0, 10, 0.005, 0, 3},
      {"first end exactly at the tolerance", 0, 0.01, 10, 0, 0, 3},
      {"first end moved", 0.02, 0, 10, 0, 10, 3},
      {"both ends moved", 0.02, 0, 10.5, 0, 10, 4},
      {"only the second end moved", 0, 0, 10, 0.5, 11, 4},
  };
  for (const Case &c : cases) {
    a.QlLine_Khoidong();
    a.QlLine_AddLine2p(0, 0, 10, 0, "A");     // vertices 1, 2
    a.QlLine_AddLine2p(10, 0, 20, 0, "B");    // shares vertex 2
    EXPECT_EQ(a.QlLine_KtCnLine(c.x1, c.y1, c.x2, c.y2, "A"), c.expected) << c.what;
    EXPECT_EQ(vertices(), c.vertices) << c.what;
    EXPECT_EQ(a.QlLine_GetSize(), 2) << c.what;
    if (c.expected != 0) {
      EXPECT_EQ(str(a.QlLine_TdToNHand(c.x1, c.y1)), "A;") << c.what;
    }
    EXPECT_EQ(a.QlLine_TdCoMayHand(c.x1, c.y1), c.expected == 0 ? 0 : 1) << c.what;
    if (c.expected == 10) {
      EXPECT_EQ(a.QlLine_TdCoMayHand(0, 0), 0) << c.what << ": the old vertex is gone";
    }
    EXPECT_EQ(str(a.QlLine_TdToNHand(20, 0)), "B;") << c.what;
  }
  // The shared vertex stays for the other line when A's second end moves.
  EXPECT_EQ(a.QlLine_TdCoMayHand(10, 0), 1);
  EXPECT_EQ(str(a.QlLine_TdToNHand(10, 0.5)), "A;");

  // An unknown handle is stored.
  EXPECT_EQ(a.QlLine_KtCnLine(30, 30, 40, 40, "C"), 1);
  EXPECT_EQ(a.QlLine_GetSize(), 3);
  EXPECT_EQ(a.QlLine_TdCoMayHand(40, 40), 1);
}

TEST_F(LineStore, RemovalKeepsSharedVertices) {
  a.QlLine_AddLine2p(0, 0, 10, 0, "A");
  a.QlLine_AddLine2p(10, 0, 20, 0, "B");
  a.QlLine_Xoa1Line("A");
  EXPECT_EQ(a.QlLine_GetSize(), 1);
  EXPECT_EQ(vertices(), 2);
  EXPECT_EQ(a.QlLine_TdCoMayHand(0, 0), 0);
  EXPECT_EQ(a.QlLine_TdCoMayHand(10, 0), 1);
  a.QlLine_Xoa1Line("nothing");
  EXPECT_EQ(a.QlLine_GetSize(), 1);
  a.QlLine_Xoa1Line("B");
  EXPECT_EQ(a.QlLine_GetSize(), 0);
  EXPECT_EQ(vertices(), 0);
}

TEST_F(LineStore, DanglingVerticesOfTriangleAndOpenChain) {
  a.QlLine_AddLine2p(0, 0, 10, 0, "A");
  a.QlLine_AddLine2p(10, 0, 5, 8, "B");
  a.QlLine_AddLine2p(5, 8, 0, 0, "C");
  EXPECT_EQ(a.QlLine_SoTdCo1Hand(), 0);
  double x = -1, y = -1;
  EXPECT_EQ(a.QlLine_TimTdCo1Hand(0, &x, &y), 0);
  EXPECT_EQ(x, -1);

  a.QlLine_Khoidong();
  a.QlLine_AddLine2p(30, 0, 20, 5, "A");
  a.QlLine_AddLine2p(20, 5, 10, 0, "B");
  a.QlLine_AddLine2p(10, 0, 0, 5, "C");
  EXPECT_EQ(a.QlLine_SoTdCo1Hand(), 2);
  // In X order: (0, 5) first, then (30, 0).
  EXPECT_EQ(a.QlLine_TimTdCo1Hand(0, &x, &y), 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 5);
  EXPECT_EQ(a.QlLine_TimTdCo1Hand(1, &x, &y), 1);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(a.QlLine_TimTdCo1Hand(1, &x, &y), 0);
  EXPECT_EQ(x, 30);
}

TEST_F(LineStore, GapClusterIsTheAnchorAndItsNeighboursUpToTheFirstOutside) {
  // Vertices at X 0, 0.004, 0.008 and 5 on Y 0; the other ends far up.
  a.QlLine_AddLine2p(0, 0, 100, 1000, "L1");
  a.QlLine_AddLine2p(0.004, 0, 200, 1000, "L2");
  a.QlLine_AddLine2p(0.008, 0, 300, 1000, "L3");
  a.QlLine_AddLine2p(5, 0, 400, 1000, "L4");
  double x = -1, y = -1;
  EXPECT_EQ(str(a.QlLine_Khukhoangho(0, 1, 0.01, &x, &y)), "L2;L3;L1;");
  EXPECT_DOUBLE_EQ(x, 0.004);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(str(a.QlLine_Khukhoangho(1, 1, 0.01, &x, &y)), "") << "the vertex at X 5 was passed over";

  // In Y order the same vertices are one run on Y 0: the anchor is the
  // first in Y, X order, and 5 is too far in X from it.
  EXPECT_EQ(str(a.QlLine_Khukhoangho(0, 2, 0.01, &x, &y)), "L2;L3;L1;");
  a.QlLine_Khoidong();
  x = -1;
  EXPECT_EQ(str(a.QlLine_Khukhoangho(0, 1, 0.01, &x, &y)), "");
  EXPECT_EQ(x, -1);
}

TEST_F(LineStore, FilesRoundTripAndNumberingContinues) {
  auto dir = tempDir("lines");
  std::string lne = (dir / "a.lne").string(), pnt = (dir / "a.pnt").string();
  a.QlLine_AddLine2p(0, 0, 10, 0, "A");
  a.QlLine_AddLine2p(10, 0, 10, 10, "B");
  a.QlLine_SaveFile(lne.c_str(), pnt.c_str());

  a.QlLine_Khoidong();
  a.QlLine_LoadFile(lne.c_str(), pnt.c_str());
  EXPECT_EQ(a.QlLine_GetSize(), 2);
  EXPECT_EQ(vertices(), 3);
  EXPECT_EQ(str(a.QlLine_VitriToNHand(2)), "B;A;");
  double x = 0, y = 0;
  EXPECT_EQ(str(a.QlLine_XYvaHandNext(0, &x, &y)), "A;");
  // New vertices take numbers above the loaded ones.
  a.QlLine_AddLine2p(10, 10, 0, 10, "C");
  EXPECT_EQ(str(a.QlLine_VitriToNHand(3)), "C;B;");
  EXPECT_EQ(str(a.QlLine_VitriToNHand(4)), "C;");

  // The dialog's "Open" loads the files it is given; a cancelled second
  // dialog leaves the vertex table.
  a.QlLine_Xoahet();
  {
    landtest::Recorder rec(lib);
    rec.files = {lne};
    rec.onForm["TFQlLine"] = [](Lib &l) { ASSERT_EQ(l.act("TFQlLine.Button4", "click"), 1); };
    a.QlLine_ShowForm();
    EXPECT_EQ(a.QlLine_GetSize(), 2);
    EXPECT_EQ(vertices(), 0);
    rec.files = {lne, pnt};
    a.QlLine_ShowForm();
    EXPECT_EQ(a.QlLine_GetSize(), 2);
    EXPECT_EQ(vertices(), 3);
  }

  // An empty table is not written: the earlier file stays.
  std::string before = readAll(lne);
  a.QlLine_Khoidong();
  a.QlLine_AddLine2p(1, 1, 1, 1, "X");  // a vertex, no line
  a.QlLine_SaveFile(lne.c_str(), pnt.c_str());
  EXPECT_EQ(readAll(lne), before);
}

TEST_F(LineStore, AFailedLoadLeavesTheStoreAsItWas) {
  auto dir = tempDir("badlines");
  std::string lne = (dir / "a.lne").string(), pnt = (dir / "a.pnt").string();
  std::string bad = (dir / "bad.lne").string(), missing = (dir / "none.pnt").string();
  a.QlLine_AddLine2p(5, 5, 6, 6, "S");
  a.QlLine_SaveFile(lne.c_str(), pnt.c_str());
  writeAll(bad, "not a table file");

  a.QlLine_Khoidong();
  a.QlLine_AddLine2p(0, 0, 1, 1, "A");
  a.QlLine_AddLine2p(1, 1, 2, 0, "B");
  EXPECT_EQ(a.QlLine_TdCoMayHand(1, 1), 2);  // the vertex table's cursor on vertex 2
  struct Case {
    std::string lines, vertices, reported, why;
  } cases[] = {
      {bad, pnt, bad, "not a table file"},
      {lne, missing, missing, "does not exist"},
      {lne, bad, bad, "not a table file"},
      {pnt, pnt, pnt, "another table"},  // the vertex file where the line file belongs
  };
  {
    // Both files unreadable: each is reported.
    landtest::Recorder rec(lib);
    a.QlLine_LoadFile(bad.c_str(), missing.c_str());
    ASSERT_EQ(rec.messages().size(), 2u);
    EXPECT_NE(rec.messages()[0].find(bad), std::string::npos) << rec.messages()[0];
    EXPECT_NE(rec.messages()[1].find(missing), std::string::npos) << rec.messages()[1];
  }
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lines + " " + c.vertices);
    landtest::Recorder rec(lib);
    a.QlLine_LoadFile(c.lines.c_str(), c.vertices.c_str());
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].rfind(land::base::toTcvn3("Không đọc được file ") + c.reported, 0), 0u)
        << rec.messages()[0];
    EXPECT_NE(rec.messages()[0].find(c.why), std::string::npos) << rec.messages()[0];
    EXPECT_EQ(a.QlLine_GetSize(), 2);
    EXPECT_EQ(vertices(), 3);
    EXPECT_EQ(lib.get("TFQlLine.CDS_QlDinh.Vitri"), "2");
    EXPECT_EQ(lib.get("TFQlLine.CDS_QlDinh.IndexName"), "IDPointX");
  }
  // The vertex counter went on as before: the next vertex is 4.
  a.QlLine_AddLine2p(2, 0, 3, 3, "C");
  EXPECT_EQ(str(a.QlLine_VitriToNHand(4)), "C;");
  EXPECT_EQ(readAll(bad), "not a table file");

  // A whole pair replaces the store.
  a.QlLine_LoadFile(lne.c_str(), pnt.c_str());
  EXPECT_EQ(a.QlLine_GetSize(), 1);
  EXPECT_EQ(vertices(), 2);
}

TEST_F(LineStore, DialogFindsAndEmpties) {
  a.QlLine_AddLine2p(0, 0, 10, 0, "A");
  a.QlLine_AddLine2p(10, 0, 10, 10, "B");
  landtest::Recorder rec(lib);
  rec.onForm["TFQlLine"] = [](Lib &l) {
    ASSERT_EQ(l.set("TFQlLine.ed.Text", "B"), 1);
    ASSERT_EQ(l.act("TFQlLine.Button2", "click"), 1);
    EXPECT_EQ(l.get("TFQlLine.CDS_QlLine.Vt1"), "2");
    ASSERT_EQ(l.set("TFQlLine.ed.Text", "3"), 1);
    ASSERT_EQ(l.act("TFQlLine.Button3", "click"), 1);
    EXPECT_EQ(l.get("TFQlLine.CDS_QlDinh.Y"), "10");
    ASSERT_EQ(l.set("TFQlLine.ed.Text", "x"), 1);
    ASSERT_EQ(l.act("TFQlLine.Button3", "click"), 1);
    EXPECT_EQ(l.get("TFQlLine.CDS_QlDinh.Y"), "10");
  };
  EXPECT_EQ(a.QlLine_ShowForm(), 2);
  EXPECT_EQ(rec.messages().size(), 1u) << "the text that is no number is reported";
  EXPECT_EQ(a.QlLine_GetSize(), 2);

  rec.onForm["TFQlLine"] = [](Lib &l) { ASSERT_EQ(l.act("TFQlLine.Button1", "click"), 1); };
  EXPECT_EQ(a.QlLine_ShowForm(), 2);
  EXPECT_EQ(a.QlLine_GetSize(), 0);
  EXPECT_EQ(vertices(), 0);
}

// A vertex file whose vertex carries the highest number there is: a line
// that needs a new vertex is refused with the conversion error of the number
// it would take, rather than numbered below zero.
TEST_F(LineStore, NewVerticesBeyondTheIntegerRangeAreRefused) {
  auto dir = tempDir("lines_top");
  const std::string pnt = (dir / "top.pnt").string(), lne = (dir / "none.lne").string();
  {
    using namespace land::table;
    Table t("CDS_QlDinh", {int32Field("Vitri"), doubleField("X"), doubleField("Y")});
    t.appendRecord({INT_MAX, 0.0, 0.0});
    ASSERT_TRUE(t.saveToFile(pnt));
    Table lines("CDS_QlLine", {int32Field("Vt1"), stringField("hand", 8), int32Field("Vt2")});
    ASSERT_TRUE(lines.saveToFile(lne));
  }
  a.QlLine_LoadFile(lne.c_str(), pnt.c_str());
  ASSERT_EQ(vertices(), 1);
  landtest::Recorder rec(lib);
  a.QlLine_AddLine2p(0, 0, 10, 10, "L1");
  a.QlLine_AddLine2p(5, 5, 6, 6, "L2");
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"'2147483648' is not a valid integer value",
                                                      "'2147483649' is not a valid integer value"}));
  EXPECT_EQ(a.QlLine_GetSize(), 0);
  EXPECT_EQ(vertices(), 1);
  EXPECT_EQ(a.QlLine_TdToVitri(0, 0), INT_MAX);
}

// A stored line moved to where it needs a vertex numbered past the range:
// refused before anything of the old line goes (its record, its vertices).
TEST_F(LineStore, AMoveRefusedForItsVertexNumberChangesNothing) {
  auto dir = tempDir("lines_move_top");
  const std::string pnt = (dir / "top.pnt").string(), lne = (dir / "top.lne").string();
  {
    using namespace land::table;
    Table t("CDS_QlDinh", {int32Field("Vitri"), doubleField("X"), doubleField("Y")});
    t.appendRecord({1, 0.0, 0.0});
    t.appendRecord({INT_MAX, 10.0, 0.0});
    Table lines("CDS_QlLine", {int32Field("Vt1"), stringField("hand", 8), int32Field("Vt2")});
    lines.appendRecord({1, std::string("L"), INT_MAX});
    ASSERT_TRUE(Table::savePair(lines, lne, t, pnt));
  }
  a.QlLine_LoadFile(lne.c_str(), pnt.c_str());
  ASSERT_EQ(a.QlLine_GetSize(), 1);
  landtest::Recorder rec(lib);
  EXPECT_EQ(a.QlLine_KtCnLine(5, 5, 10, 0, "L"), 0);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{"'2147483648' is not a valid integer value"}));
  EXPECT_EQ(a.QlLine_GetSize(), 1);
  EXPECT_EQ(vertices(), 2);
  EXPECT_EQ(str(a.QlLine_TdToNHand(0, 0)), "L;");
  EXPECT_EQ(a.QlLine_TdToVitri(0, 0), 1);
  EXPECT_EQ(a.QlLine_TdToVitri(10, 0), INT_MAX);
}

// Both tables with records are saved as one pair: when either file cannot be
// replaced neither is, the earlier one keeps its bytes, and the message names
// the file that could not be written, once.
TEST_F(LineStore, TheTwoFilesAreSavedAsAPair) {
  a.QlLine_AddLine2p(0, 0, 10, 0, "A");
  for (int blocked : {1, 2}) {
    SCOPED_TRACE(blocked);
    auto dir = tempDir("lines_pair" + std::to_string(blocked));
    const std::string lne = (dir / "a.lne").string(), pnt = (dir / "a.pnt").string();
    const std::string &folder = blocked == 1 ? lne : pnt, &other = blocked == 1 ? pnt : lne;
    std::filesystem::create_directory(folder);  // nothing can replace a folder
    writeAll(other, "earlier");
    landtest::Recorder rec(lib);
    a.QlLine_SaveFile(lne.c_str(), pnt.c_str());
    EXPECT_EQ(readAll(other), "earlier");
    ASSERT_EQ(rec.messages().size(), 1u);
    const std::string m = rec.messages()[0];
    EXPECT_EQ(m.rfind(land::base::toTcvn3("Không ghi được file ") + folder, 0), 0u) << m;
    EXPECT_EQ(m.find(folder, m.find(folder) + 1), std::string::npos) << "named twice: " << m;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2)
        << "nothing left beside the pair";
  }
  // Saved whole: both files read back, nothing else in the folder.
  auto dir = tempDir("lines_pair_ok");
  const std::string lne = (dir / "a.lne").string(), pnt = (dir / "a.pnt").string();
  writeAll(lne, "earlier");
  a.QlLine_SaveFile(lne.c_str(), pnt.c_str());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2);
  a.QlLine_Khoidong();
  a.QlLine_LoadFile(lne.c_str(), pnt.c_str());
  EXPECT_EQ(a.QlLine_GetSize(), 1);
  EXPECT_EQ(vertices(), 2);
}

}  // namespace
}  // namespace surveytest
