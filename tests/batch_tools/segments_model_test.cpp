// The searches of the built landtool against a plain implementation of the
// walk over an in-memory table with the same fields and indexes, on random
// drawings: the same handles in the same order, the same points, the same
// radius, and the same cursor left behind for the walk in index order.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>

#include "batch_tools/tool_api.h"
#include "table/table.h"

namespace {

using namespace land::table;
using tooltest::api;
using tooltest::str;

// The numbers follow the order of the fields in Model::t. walkOrder also needs the four
// coordinates to be consecutive, as it reads fX1 + i.
enum : int { fHand, fX1, fY1, fX2, fY2, fLayer, fAux };

// The segment index as a plain walk over the table's indexes.
class Model {
 public:
  Table t{"cds_qltd2", {stringField("hand", 10), int32Field("x1"), int32Field("y1"), int32Field("x2"),
                        int32Field("y2"), int16Field("layer"), boolField("dtphu")}};
  // Distinct handles in the order found. It starts with one empty entry, but a search on a
  // non-empty table clears it, so "size minus one" then means -1 for nothing found.
  std::vector<std::string> handles{""};
  // The opposite ends of exact hits. Searches only append here; createForm is what empties it.
  std::vector<std::pair<int, int>> points;
  int growth = 0;
  bool layerOn = false;
  std::vector<bool> layers = std::vector<bool>(256);

  void createForm(int g) {
    handles = {""};
    points.clear();
    layerOn = false;
    layers.assign(256, false);
    growth = g;
    t.setFiltered(false);
    // Dropping the indexes makes a new drawing start in insertion order, until addIndex or use
    // defines them again.
    for (const char *ix : {"ID2X1Y1", "ID2X2Y2", "ID2Hand", "ID2XYXY"}) t.deleteIndex(ix);
    t.emptyTable();
  }
  void add(const std::string &h, int x1, int y1, int x2, int y2, int layer, int aux) {
    t.append();
    t.setString(fHand, h);
    t.setInt(fX1, x1);
    t.setInt(fY1, y1);
    t.setInt(fX2, x2);
    t.setInt(fY2, y2);
    t.setInt(fLayer, std::clamp(layer, -32768, 32767));
    // Only 1 marks a segment auxiliary; a value of 2 is stored as false.
    t.setBool(fAux, aux == 1);
    t.post();
  }
  void addIndex(int all) {
    t.addIndex("ID2X1Y1", "X1;Y1");
    t.addIndex("ID2X2Y2", "X2;Y2");
    t.addIndex("ID2Hand", "hand");
    if (all == 1) t.addIndex("ID2XYXY", "X1;Y1;X2;Y2");
  }
  // Selects an index; one that Qltoado2_AddIndex did not define (not called,
  // or called with 0) is defined first, as the library does.
  void use(const char *ix) {
    static const std::map<std::string, std::string> fields{
        {"ID2X1Y1", "X1;Y1"}, {"ID2X2Y2", "X2;Y2"}, {"ID2Hand", "hand"}, {"ID2XYXY", "X1;Y1;X2;Y2"}};
    if (!t.hasIndex(ix)) t.addIndex(ix, fields.at(ix));
    t.setIndexName(ix);
  }
  void locLayer(int layer, int on) {
    if (on == 1) {
      layerOn = true;
      // Only the low byte selects a layer, so 260 switches on layer 4. Switching off forgets all
      // chosen layers, not just the one passed.
      layers[static_cast<size_t>(layer & 0xFF)] = true;
    } else {
      layerOn = false;
      layers.assign(256, false);
    }
  }
  void addHandle(std::string_view h) {
    if (std::find(handles.begin(), handles.end(), h) == handles.end()) handles.emplace_back(h);
  }
  // Unlike the chosen layer, the stored one is not reduced to its low byte: a segment on layer 300
  // fails the filter even when 300 & 0xFF = 44 is switched on.
  bool layerOk(int l) const { return !layerOn || (l >= 0 && l <= 255 && layers[static_cast<size_t>(l)]); }
  // 64-bit arithmetic keeps c - r and c + r from overflowing near the int limits. A negative r
  // gives an empty range.
  static bool within(int64_t v, int64_t c, int64_t r) { return v >= c - r && v <= c + r; }

  // Collects the run of records whose end is exactly (x, y), starting where findKey lands. The
  // layer filter is not applied, and a point is added for each record even when its handle is
  // already listed.
  bool exact(const char *ix, int fx, int fy, int ox, int oy, int x, int y) {
    use(ix);
    if (!t.findKey({Value(x), Value(y)})) return false;
    while (!t.eof() && t.asInt(fx) == x && t.asInt(fy) == y) {
      addHandle(t.text(fHand));
      points.emplace_back(t.asInt(ox), t.asInt(oy));
      t.next();
    }
    return true;
  }
  // Collects the handles in the square of half-width r around (x, y). It goes back from a starting
  // record to below the window, then forward from the same record to above it, so the starting
  // place decides the order of the handles. Without the binary search, it starts at the current
  // record, which coincident has just placed with findKey.
  void walk(const char *ix, int fx, int fy, int64_t x, int64_t y, int64_t r, bool binary) {
    use(ix);
    if (binary) {
      int lo = 0, hi = t.recordCount() - 1, mid = (lo + hi) / 2;
      // The cursor stays on the last record probed, not on the final mid. With 5 records, record 2
      // is probed first; if its x is too large, hi becomes 2 and the loop ends there. With fewer
      // than four records nothing is probed and the walk starts at the current record.
      while (hi - lo >= 3) {
        t.setRecNo(mid);
        if (t.asInt(fx) > x)
          hi = mid;
        else if (t.asInt(fx) < x)
          lo = mid;
        else
          break;
        mid = (lo + hi) / 2;
      }
    }
    auto take = [&] {
      if (within(t.asInt(fx), x, r) && within(t.asInt(fy), y, r) && layerOk(t.asInt(fLayer)))
        addHandle(t.text(fHand));
    };
    Bookmark start = t.bookmark();
    while (t.asInt(fx) >= x - r) {  // back until below the window
      take();
      t.prior();
      // Stepping back from the first record sets bof; without this exit the loop would not end
      // while that record lies above the lower edge.
      if (t.bof()) break;
    }
    t.gotoBookmark(start);
    // The starting record was already handled by the backward pass, or lies below the window, so
    // the forward pass begins after it.
    t.next();
    while (!t.eof() && t.asInt(fx) <= x + r) {  // forward until above it
      take();
      t.next();
    }
  }
  // Looks for exact ends first and tries windows only when there are none and radius is not 0.
  // radius counts hundreds of units and is rewritten only when the first window finds something.
  // An empty table returns before the handles are cleared, so the previous list survives.
  int nearest(int x, int y, int &radius) {
    if (t.isEmpty()) return -1;
    int64_t c = int64_t{radius} * 100;
    handles.clear();
    try {
      bool a = exact("ID2X1Y1", fX1, fY1, fX2, fY2, x, y);
      // Both searches must run, so their results are stored first; joining the calls with || would
      // skip the second ends after a hit on a first end.
      bool b = exact("ID2X2Y2", fX2, fY2, fX1, fY1, x, y);
      if (radius != 0 && !a && !b) {
        walk("ID2X1Y1", fX1, fY1, x, y, c, true);
        walk("ID2X2Y2", fX2, fY2, x, y, c, true);
        if (!handles.empty()) {
          walk("ID2X1Y1", fX1, fY1, x, y, c + int64_t{growth} * 100, true);
          walk("ID2X2Y2", fX2, fY2, x, y, c + int64_t{growth} * 100, true);
          // The reported radius grows by twice the step of the second window. With radius 5 and
          // growth 2 the windows are 500 and 700, and the result is (500 + 400) / 100 = 9.
          radius = static_cast<int>((c + 2 * int64_t{growth} * 100) / 100);
        }
      }
    } catch (const Error &) {
      return -1;
    }
    return static_cast<int>(handles.size()) - 1;
  }
  // Each index that holds the exact point is walked from it with a fixed half-width of 2000; both
  // are walked after a binary search only if neither holds it. The layer filter still applies, so
  // an exact end can exist and the result still be -1.
  int coincident(int x, int y) {
    if (t.isEmpty()) return -1;
    handles.clear();
    try {
      bool any = false;
      for (auto [ix, fx, fy] : {std::tuple{"ID2X1Y1", fX1, fY1}, std::tuple{"ID2X2Y2", fX2, fY2}}) {
        use(ix);
        if (t.findKey({Value(x), Value(y)})) {
          any = true;
          walk(ix, fx, fy, x, y, 2000, false);
        }
      }
      if (!any) {
        walk("ID2X1Y1", fX1, fY1, x, y, 2000, true);
        walk("ID2X2Y2", fX2, fY2, x, y, 2000, true);
      }
    } catch (const Error &) {
      return -1;
    }
    return static_cast<int>(handles.size()) - 1;
  }
  // Continues from wherever the last operation left the cursor, in whichever index it left
  // selected, which is how this exposes differences in cursor position. At the end of the table e
  // stays untouched.
  std::string walkOrder(int next, int *e) {
    if (t.isEmpty()) return {};
    if (next == 0)
      t.first();
    else
      t.next();
    while (!t.eof() && t.asBool(fAux)) t.next();
    if (t.eof()) return {};
    for (int i = 0; i < 4; ++i) e[i] = t.asInt(fX1 + i);
    return std::string(t.text(fHand));
  }
  // Look-ups by handle: the first non-auxiliary segment of the handle.
  int byHandle(std::string h) {
    h = h.substr(0, 10);
    use("ID2Hand");
    if (!t.findKey({Value(h)})) return -1;
    for (;;) {
      if (t.text(fHand) != h) return 0;
      if (!t.asBool(fAux)) return 1;
      t.next();
      if (t.eof()) return 0;
    }
  }
  int deleteByHandle(std::string h) {
    h = h.substr(0, 10);
    use("ID2Hand");
    if (!t.findKey({Value(h)})) return 0;
    int n = 0;
    while (!t.isEmpty() && t.text(fHand) == h) {
      // Deleting brings the following record under the cursor, so there is no call to next; one
      // would skip every second segment of the handle.
      t.deleteRecord();
      ++n;
      if (t.eof()) break;
    }
    return n;
  }
  std::string findSegment(int x1, int y1, int x2, int y2) {
      use("ID2XYXY");
    if (t.findKey({Value(x1), Value(y1), Value(x2), Value(y2)})) return std::string(t.text(fHand));
    // The second key swaps the two ends as pairs, so a segment is found whichever way round it was
    // drawn.
    if (t.findKey({Value(x2), Value(y2), Value(x1), Value(y1)})) return std::string(t.text(fHand));
    return {};
  }
};

class Scenario {
 public:
  explicit Scenario(unsigned seed) : rng_(seed) {}

  void run(int rounds) {
    // A failed ASSERT only leaves runRound, so the loop has to check for failures itself to stop
    // after the first bad round.
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) runRound(round);
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return pick(1, 100) <= percent; }

  // Coordinates lie on a lattice of step_, so a small spread_ makes shared ends and equal x values
  // frequent.
  int coord() { return step_ * pick(0, spread_); }
  std::string hand() {
    std::string h = "H" + std::to_string(pick(0, pool_));
    if (chance(10)) h += "-LONGTAIL";  // cut to ten characters
    return h;
  }
  std::pair<int, int> somePoint() {
    if (!ends_.empty() && chance(70)) {
      auto p = ends_[static_cast<size_t>(pick(0, static_cast<int>(ends_.size()) - 1))];
      // Moves by up to three half steps, for example 75 units when step_ is 50, so that searches
      // fall just beside known ends as well as on them.
      if (chance(50)) p.first += pick(-3, 3) * step_ / 2;
      if (chance(50)) p.second += pick(-3, 3) * step_ / 2;
      return p;
    }
    return {coord(), coord()};
  }

  void addOne() {
    std::string h = hand();
    int x1 = coord(), y1 = coord(), x2 = coord(), y2 = coord();
    if (chance(30) && !ends_.empty()) std::tie(x1, y1) = ends_[static_cast<size_t>(pick(0, static_cast<int>(ends_.size()) - 1))];
    // 300 and -1 lie outside the 256 layers and test that such segments pass only while the filter
    // is off.
    int layer = chance(90) ? pick(0, 5) : (chance(50) ? 300 : -1);
    int aux = chance(15) ? 1 : (chance(5) ? 2 : 0);
    api().Qltoado2_add(h.c_str(), x1, y1, x2, y2, layer, aux);
    m_.add(h, x1, y1, x2, y2, layer, aux);
    // Ends are stored in pairs and kept after their segment is deleted, so searches also ask about
    // places where nothing is left.
    ends_.emplace_back(x1, y1);
    ends_.emplace_back(x2, y2);
  }

  void compareLists(const std::string &what) {
    SCOPED_TRACE(what);
    auto &a = api();
    int high = static_cast<int>(m_.handles.size()) - 1;
    // Goes one past the last handle, where the library has to answer with an empty string.
    for (int i = 0; i <= high + 1; ++i)
      ASSERT_EQ(str(a.QlToado2_TraveHand(i)), i <= high ? m_.handles[static_cast<size_t>(i)] : "") << i;
    ASSERT_EQ(a.points(), m_.points);
  }

  void runRound(int round) {
    auto &a = api();
    // A quarter of the rounds squeeze all ends onto 9 by 9 lattice points, which forces ties and
    // exact hits.
    spread_ = pick(0, 3) == 0 ? 8 : pick(20, 200);
    step_ = pick(0, 2) == 0 ? 50 : pick(1, 300);
    pool_ = pick(1, 40);
    ends_.clear();
    // A growth of -1 makes the second window smaller than the first: radius 5 searches 500, then
    // 400, and reports 3.
    int growth = pick(-1, 3);
    a.Qltoado2_CreateForm(growth);
    m_.createForm(growth);
    // Tables of up to five segments cover the walks that skip the binary search or probe only
    // once.
    int n = chance(20) ? pick(0, 5) : pick(6, 150);
    for (int i = 0; i < n; ++i) addOne();
    if (chance(95)) {
      int all = chance(80) ? 1 : 0;
      a.Qltoado2_AddIndex(all);
      m_.addIndex(all);
    }
    for (int op = 0; op < 80; ++op) {
      std::string what = "round " + std::to_string(round) + " op " + std::to_string(op);
      SCOPED_TRACE(what);
      int k = pick(0, 99);
      if (k < 30) {
        auto [x, y] = somePoint();
        int r = pick(-1, 8), mr = r;
        ASSERT_EQ(a.Qltoado2_timdtgannhat(x, y, &r), m_.nearest(x, y, mr)) << "nearest " << x << "," << y;
        ASSERT_EQ(r, mr);
        compareLists(what);
      } else if (k < 50) {
        auto [x, y] = somePoint();
        ASSERT_EQ(a.Qltoado2_timDTtrungdiem(x, y), m_.coincident(x, y)) << "coincident " << x << "," << y;
        compareLists(what);
      } else if (k < 62) {
        int next = chance(70) ? 1 : 0;
        // Both sides start from -1, so a call that finds nothing must leave the coordinates alone
        // to match.
        int e[4] = {-1, -1, -1, -1}, me[4] = {-1, -1, -1, -1};
        ASSERT_EQ(str(a.Qltoado2_TraveHandvaTDtheothutu(next, &e[0], &e[1], &e[2], &e[3])), m_.walkOrder(next, me));
        ASSERT_EQ(std::vector<int>(e, e + 4), std::vector<int>(me, me + 4));
      } else if (k < 70) {
        std::string h = hand();
        int e[4];
        ASSERT_EQ(a.Qltoado2_Travedoanthang(h.c_str(), &e[0], &e[1], &e[2], &e[3]), m_.byHandle(h)) << h;
      } else if (k < 76) {
        std::string h = hand();
        ASSERT_EQ(a.Qltoado2_Xoa1Line(h.c_str()), m_.deleteByHandle(h)) << h;
      } else if (k < 86) {
        addOne();
      } else if (k < 92) {
        auto [x1, y1] = somePoint();
        auto [x2, y2] = somePoint();
        // The first two entries are the ends of the first segment added, so this asks for a
        // segment that existed, unless it has been deleted since.
        if (chance(50) && !ends_.empty()) std::tie(x1, y1, x2, y2) = std::tuple(ends_[0].first, ends_[0].second, ends_[1].first, ends_[1].second);
        ASSERT_EQ(str(a.Qltoado2_kiemtradoanthang(x1, y1, x2, y2)), m_.findSegment(x1, y1, x2, y2));
      } else {
        int layer = chance(80) ? pick(0, 5) : pick(250, 600);
        int on = chance(80) ? 1 : 0;
        a.Qltoado2_LocLayer(layer, on);
        m_.locLayer(layer, on);
      }
    }
    ASSERT_EQ(a.lib.get("TFQltoado.cds_qltd2.RecordCount"), std::to_string(m_.t.recordCount()));
  }

  std::mt19937 rng_;
  Model m_;
  int spread_ = 100, step_ = 50, pool_ = 10;
  std::vector<std::pair<int, int>> ends_;
};

TEST(SegmentIndexModel, RandomDrawingsMatchThePlainWalk) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    // Each seed gets a new Model, while the library instance is shared; the createForm calls
    // opening each round bring both to the same state.
    Scenario(seed).run(120);
  }
}

}  // namespace
