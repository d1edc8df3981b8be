// The segment coordinate index through the built landtool: searches, result
// lists, look-ups by handle and by ends, the walk in index order, deletion.
#include "batch_tools/tool_api.h"

namespace {

using tooltest::api;
using tooltest::str;
using Points = std::vector<std::pair<int, int>>;
using Handles = std::vector<std::string>;

struct Seg {
  const char *hand;
  int x1, y1, x2, y2;
  int layer = 0;
  int aux = 0;
};

void load(int growth, const std::vector<Seg> &segs, int all = 1) {
  api().Qltoado2_CreateForm(growth);
  for (const Seg &s : segs) api().Qltoado2_add(s.hand, s.x1, s.y1, s.x2, s.y2, s.layer, s.aux);
  api().Qltoado2_AddIndex(all);
}

// Segments far from everything the tests search near, so that the searches
// run over a table of many records as well as over a table of a few.
std::vector<Seg> withFarSegments(std::vector<Seg> segs, bool far) {
  if (far)
    for (int i = 0; i < 6; ++i) segs.push_back({"FAR", 900000 + 1000 * i, 900000, 950000, 950000 + i});
  return segs;
}

TEST(SegmentIndex, EmptyTableAnswersNothing) {
  auto &a = api();
  load(2, {});
  int r = 5;
  EXPECT_EQ(a.Qltoado2_timdtgannhat(0, 0, &r), -1);
  EXPECT_EQ(r, 5);
  EXPECT_EQ(a.Qltoado2_timDTtrungdiem(0, 0), -1);
  EXPECT_EQ(str(a.QlToado2_TraveHand(0)), "");
  EXPECT_EQ(str(a.QlToado2_TraveHand(-1)), "");
  int x = 7, y = 7;
  EXPECT_EQ(a.QlToado2_TravePoint(0, &x, &y), -1);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(str(a.Qltoado2_kiemtradoanthang(1, 2, 3, 4)), "");
  EXPECT_EQ(a.Qltoado2_Timdiemconlai("A", 0, 0, &x, &y), -1);
  EXPECT_EQ(a.Qltoado2_Travedoanthang("A", &x, &y, &x, &y), -1);
  EXPECT_EQ(str(a.Qltoado2_TraveHandvaTDtheothutu(0, &x, &y, &x, &y)), "");
  EXPECT_EQ(a.Qltoado2_Xoa1Line("A"), 0);
}

TEST(SegmentIndex, ExactEndsNeedNoWindowAndAppendFarEnds) {
  auto &a = api();
  for (bool far : {false, true}) {
    SCOPED_TRACE(far);
    load(2, withFarSegments({{"P", 5000, 5000, 6000, 6000},
                             {"S1", 1000, 1000, 2000, 1000},
                             {"S2", 3000, 3000, 1000, 1000},
                             {"S3", 1000, 1000, 1000, 5000},
                             {"N", 1200, 1000, 9000, 9000}},
                            far));
    int r = 5;
    ASSERT_EQ(a.Qltoado2_timdtgannhat(5000, 5000, &r), 0);
    EXPECT_EQ(a.points(), (Points{{6000, 6000}}));
    // Starts in index order (ties in insertion order), then ends; N lies
    // within the window but no window pass runs after exact hits.
    ASSERT_EQ(a.Qltoado2_timdtgannhat(1000, 1000, &r), 2);
    EXPECT_EQ(a.handles(2), (Handles{"S1", "S3", "S2"}));
    EXPECT_EQ(a.points(), (Points{{6000, 6000}, {2000, 1000}, {1000, 5000}, {3000, 3000}}));
    EXPECT_EQ(r, 5);
    int x = 0, y = 0;
    EXPECT_EQ(a.QlToado2_TravePoint(3, &x, &y), 3);
    EXPECT_EQ(std::pair(x, y), std::pair(3000, 3000));
    EXPECT_EQ(a.QlToado2_TravePoint(4, &x, &y), -1);
    // Only Qltoado2_CreateForm empties the point list.
    a.Qltoado2_CreateForm(2);
    EXPECT_EQ(a.QlToado2_TravePoint(0, &x, &y), -1);
  }
}

TEST(SegmentIndex, NearestSearchPassesAndRadius) {
  auto &a = api();
  struct Case {
    const char *what;
    std::vector<Seg> segs;
    int radius;
    int high;
    Handles handles;
    int radiusAfter;
  } cases[] = {
      {"radius 0 without exact hit", {{"F", 10400, 10000, 20000, 20000}}, 0, -1, {}, 0},
      {"first pass finds, second runs", {{"F", 10400, 10000, 20000, 20000}}, 5, 0, {"F"}, 9},
      {"second pass adds", {{"F", 10400, 10000, 20000, 20000}, {"G", 30000, 30000, 9350, 10050}}, 5, 1,
       {"F", "G"}, 9},
      {"only within the second window", {{"G", 10600, 10000, 20000, 20000}}, 5, -1, {}, 5},
      {"Y outside the window", {{"F", 10400, 10600, 20000, 20000}}, 5, -1, {}, 5},
      {"negative radius", {{"F", 10000, 10001, 20000, 20000}}, -5, -1, {}, -5},
  };
  for (const Case &c : cases)
    for (bool far : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (far ? " among far segments" : ""));
      load(2, withFarSegments(c.segs, far));
      int r = c.radius;
      int high = a.Qltoado2_timdtgannhat(10000, 10000, &r);
      EXPECT_EQ(high, c.high);
      EXPECT_EQ(a.handles(high), c.handles);
      EXPECT_EQ(r, c.radiusAfter);
      EXPECT_TRUE(a.points().empty());
    }
}

TEST(SegmentIndex, LayerFilterAppliesToWindowsNotToExactHits) {
  auto &a = api();
  for (bool far : {false, true}) {
    SCOPED_TRACE(far);
    load(1, withFarSegments({{"L4", 10100, 10000, 20000, 20000, 4},
                             {"L3", 20000, 20000, 9900, 10100, 3},
                             {"L300", 10050, 10050, 20000, 20000, 300}},
                            far));
    a.Qltoado2_LocLayer(3, 1);
    int r = 5;
    int high = a.Qltoado2_timdtgannhat(10000, 10000, &r);
    EXPECT_EQ(a.handles(high), (Handles{"L3"}));
    EXPECT_EQ(a.handles(a.Qltoado2_timDTtrungdiem(10000, 10000)), (Handles{"L3"}));
    // The exact hit ignores the filter.
    r = 5;
    high = a.Qltoado2_timdtgannhat(10100, 10000, &r);
    EXPECT_EQ(a.handles(high), (Handles{"L4"}));
    // Only the low byte of the layer counts: 260 adds layer 4.
    a.Qltoado2_LocLayer(260, 1);
    EXPECT_EQ(a.handles(a.Qltoado2_timDTtrungdiem(10000, 10000)), (Handles{"L4", "L3"}));
    a.Qltoado2_LocLayer(3, 0);
    EXPECT_EQ(a.handles(a.Qltoado2_timDTtrungdiem(10000, 10000)), (Handles{"L4", "L300", "L3"}));
  }
}

TEST(SegmentIndex, CoincidenceSearchWalksFromTheExactEnd) {
  auto &a = api();
  for (bool far : {false, true}) {
    SCOPED_TRACE(far);
    load(0, withFarSegments({{"E", 10000, 10000, 50000, 50000},
                             {"A", 11500, 10100, 50000, 50000},
                             {"D", 9000, 8500, 50000, 50000},
                             {"C", 12500, 10000, 50000, 50000},
                             {"B", 50000, 50000, 10500, 10500}},
                            far));
    // From E back to D, then forward to A; C lies 2500 away, B is a second
    // end and no second end lies exactly on the point.
    int high = a.Qltoado2_timDTtrungdiem(10000, 10000);
    EXPECT_EQ(a.handles(high), (Handles{"E", "D", "A"}));
    // Without an exact end both window walks run, each from where the binary
    // search landed: E among five segments, A among eleven.
    high = a.Qltoado2_timDTtrungdiem(10001, 10000);
    EXPECT_EQ(a.handles(high), far ? (Handles{"A", "E", "D", "B"}) : (Handles{"E", "D", "A", "B"}));
  }
}

TEST(SegmentIndex, WindowBesideTheBinarySearchLandingIsFound) {
  auto &a = api();
  // Second ends in index order: W (in the window), two at 20000, six far
  // away. The binary search ends on the first record at 20000; the walk
  // passes over it back to W.
  load(0, withFarSegments({{"W", 50000, 50000, 9900, 10100},
                           {"P", 50000, 50000, 20000, 20000},
                           {"Q", 50000, 50000, 20000, 20000}},
                          true));
  int r = 5;
  EXPECT_EQ(a.handles(a.Qltoado2_timdtgannhat(10000, 10000, &r)), (Handles{"W"}));
  EXPECT_EQ(a.handles(a.Qltoado2_timDTtrungdiem(10000, 10000)), (Handles{"W"}));
  // A table of fewer than four segments starts at its current record: here
  // the last one added, above the window.
  load(0, {{"W", 9900, 10100, 50000, 50000}, {"P", 20000, 20000, 50000, 50000}});
  r = 5;
  EXPECT_EQ(a.handles(a.Qltoado2_timdtgannhat(10000, 10000, &r)), (Handles{"W"}));
}

TEST(SegmentIndex, OtherEndAndSegmentByHandle) {
  auto &a = api();
  load(0, {{"T", 100, 200, 300, 400},
           {"X", 0, 0, 1, 1, 0, 1},
           {"W", 5, 5, 6, 6, 0, 1},
           {"W", 7, 7, 8, 8},
           {"Y", 9, 9, 10, 10, 0, 2}});
  struct Case {
    const char *hand;
    int x, y;
    int result;
    int ox, oy;
  } cases[] = {
      {"T", 100, 215, 1, 300, 400}, {"T", 101, 215, 0, -1, -1}, {"T", 100, 221, 0, -1, -1},
      {"T", 300, 380, 1, 100, 200}, {"Z", 100, 200, -1, -1, -1}, {"X", 0, 0, 0, -1, -1},
      {"W", 7, 7, 1, 8, 8},         {"Y", 10, 10, 1, 9, 9},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.hand) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    int ox = -1, oy = -1;
    EXPECT_EQ(a.Qltoado2_Timdiemconlai(c.hand, c.x, c.y, &ox, &oy), c.result);
    EXPECT_EQ(std::pair(ox, oy), std::pair(c.ox, c.oy));
  }
  int e[4] = {0, 0, 0, 0};
  EXPECT_EQ(a.Qltoado2_Travedoanthang("W", &e[0], &e[1], &e[2], &e[3]), 1);
  EXPECT_EQ(std::vector<int>(e, e + 4), (std::vector<int>{7, 7, 8, 8}));
  EXPECT_EQ(a.Qltoado2_Travedoanthang("X", &e[0], &e[1], &e[2], &e[3]), 0);
  EXPECT_EQ(a.Qltoado2_Travedoanthang("Q", &e[0], &e[1], &e[2], &e[3]), -1);
  // Only auxiliary = 1 marks a segment auxiliary: Y (2) is not one.
  EXPECT_EQ(a.Qltoado2_Travedoanthang("Y", &e[0], &e[1], &e[2], &e[3]), 1);
  EXPECT_EQ(a.Qltoado2_Timdiemconlai(nullptr, 0, 0, nullptr, nullptr), -1);
}

TEST(SegmentIndex, SegmentByEndsInEitherOrder) {
  auto &a = api();
  load(0, {{"K", 1, 2, 3, 4}, {"M", 3, 4, 5, 6}});
  EXPECT_EQ(str(a.Qltoado2_kiemtradoanthang(1, 2, 3, 4)), "K");
  EXPECT_EQ(str(a.Qltoado2_kiemtradoanthang(3, 4, 1, 2)), "K");
  EXPECT_EQ(str(a.Qltoado2_kiemtradoanthang(6, 5, 4, 3)), "");
  EXPECT_EQ(str(a.Qltoado2_kiemtradoanthang(5, 6, 3, 4)), "M");
}

TEST(SegmentIndex, LongHandlesAreCutToTen) {
  auto &a = api();
  load(0, {{"ABCDEFGHIJKL", 10, 10, 20, 20}, {"ABCDEFGHIJXY", 10, 10, 30, 30}, {"B", 10, 10, 40, 40}});
  int r = 1;
  int high = a.Qltoado2_timdtgannhat(10, 10, &r);
  EXPECT_EQ(a.handles(high), (Handles{"ABCDEFGHIJ", "B"}));
  EXPECT_EQ(a.points(), (Points{{20, 20}, {30, 30}, {40, 40}}));
  int e[4];
  EXPECT_EQ(a.Qltoado2_Travedoanthang("ABCDEFGHIJZZZ", &e[0], &e[1], &e[2], &e[3]), 1);
  EXPECT_EQ(e[2], 20);
  EXPECT_EQ(a.Qltoado2_Xoa1Line("ABCDEFGHIJ"), 2);
  EXPECT_EQ(a.handles(a.Qltoado2_timdtgannhat(10, 10, &r)), (Handles{"B"}));
}

TEST(SegmentIndex, WalkInIndexOrderSkipsAuxiliarySegments) {
  auto &a = api();
  load(0, {{"C", 3, 0, 6, 0}, {"A", 1, 0, 9, 0, 0, 1}, {"B", 2, 0, 8, 0}, {"A", 4, 0, 7, 0}});
  auto walk = [&] {
    Handles out;
    int x1, y1, x2, y2;
    for (std::string h = str(a.Qltoado2_TraveHandvaTDtheothutu(0, &x1, &y1, &x2, &y2)); !h.empty();
         h = str(a.Qltoado2_TraveHandvaTDtheothutu(1, &x1, &y1, &x2, &y2)))
      out.push_back(h + ":" + std::to_string(x1));
    return out;
  };
  // Insertion order until an index is selected.
  EXPECT_EQ(walk(), (Handles{"C:3", "B:2", "A:4"}));
  int x, y;
  a.Qltoado2_Timdiemconlai("B", 0, 0, &x, &y);  // selects "ID2Hand"
  EXPECT_EQ(walk(), (Handles{"A:4", "B:2", "C:3"}));
  int r = 0;
  a.Qltoado2_timdtgannhat(0, 0, &r);  // leaves "ID2X2Y2" selected
  EXPECT_EQ(walk(), (Handles{"C:3", "A:4", "B:2"}));
}

TEST(SegmentIndex, DeletedAndAddedSegmentsTakePartInSearches) {
  auto &a = api();
  std::vector<Seg> segs;
  for (int i = 0; i < 40; ++i) segs.push_back({i % 2 ? "ODD" : "EVEN", 1000 * i, 0, 1000 * i, 500});
  load(1, segs);
  EXPECT_EQ(a.handles(a.Qltoado2_timDTtrungdiem(5000, 0)), (Handles{"ODD", "EVEN"}));
  EXPECT_EQ(a.Qltoado2_Xoa1Line("ODD"), 20);
  EXPECT_EQ(a.handles(a.Qltoado2_timDTtrungdiem(5000, 0)), (Handles{"EVEN"}));
  a.Qltoado2_add("NEW", 5500, 100, 0, 0, 0, 0);
  EXPECT_EQ(a.handles(a.Qltoado2_timDTtrungdiem(5000, 0)), (Handles{"EVEN", "NEW"}));
  int r = 1;
  EXPECT_EQ(a.handles(a.Qltoado2_timdtgannhat(5500, 100, &r)), (Handles{"NEW"}));
  EXPECT_EQ(a.points().back(), std::pair(0, 0));
  EXPECT_EQ(a.lib.get("TFQltoado.cds_qltd2.RecordCount"), "21");
}

// A host that skips Qltoado2_AddIndex, or passes 0 and still asks for a
// segment by its ends, gets the answers of the documented order: a look-up
// never reports "nothing" for a segment that is there.
TEST(SegmentIndex, LookUpsBeforeTheIndexesAnswerAsAfterThem) {
  auto &a = api();
  std::vector<Seg> segs;
  for (int i = 0; i < 12; ++i) segs.push_back({i % 3 ? "L" : "M", 1000 * i, 0, 1000 * i + 400, 300});
  struct Answers {
    int nearest, radius, coincident, otherEnd, ox, deleted, after;
    std::string byEnds;
    Handles found;
    bool operator==(const Answers &) const = default;
  };
  auto run = [&](int addIndex) {
    a.Qltoado2_CreateForm(2);
    for (const Seg &s : segs) a.Qltoado2_add(s.hand, s.x1, s.y1, s.x2, s.y2, s.layer, s.aux);
    if (addIndex >= 0) a.Qltoado2_AddIndex(addIndex);
    Answers r{};
    r.byEnds = str(a.Qltoado2_kiemtradoanthang(3400, 300, 3000, 0));
    int oy = 0;
    r.otherEnd = a.Qltoado2_Timdiemconlai("M", 0, 10, &r.ox, &oy);
    r.deleted = a.Qltoado2_Xoa1Line("M");
    r.radius = 5;
    r.nearest = a.Qltoado2_timdtgannhat(5100, 0, &r.radius);
    r.found = a.handles(r.nearest);
    r.coincident = a.Qltoado2_timDTtrungdiem(3000, 0);
    r.after = static_cast<int>(a.handles(r.coincident).size());
    return r;
  };
  const Answers documented = run(1);
  EXPECT_EQ(documented.byEnds, "M");
  EXPECT_EQ(documented.deleted, 4);
  EXPECT_EQ(documented.otherEnd, 1);
  EXPECT_EQ(documented.found, (Handles{"L"}));
  for (int addIndex : {-1, 0}) {
    SCOPED_TRACE(addIndex);
    EXPECT_TRUE(run(addIndex) == documented);
  }
}

}  // namespace
