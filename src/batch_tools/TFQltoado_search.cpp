// The nearest-segment and coincidence searches.
//
// Both walk an index over one end of the segments ("ID2X1Y1" or "ID2X2Y2"):
// a binary search on record numbers gives a starting segment s; the walk goes
// back from s until an end's X lies more than r below x, then forward from
// s + 1 until an X lies more than r above x, and takes every segment on the
// way whose end lies within r of (x, y) in X and Y (and whose layer passes
// the filter). The binary search stops with a bracket of up to three records
// and may land beside the window rather than in it: the walk then passes over
// the records between s and the window instead of stopping at them, so the
// whole window is always taken (stopping at the first record outside the
// window, either side, would lose the window in about a third of the searches
// near a segment).
//
// So the walk takes every segment of the window, in the order of the index
// from s down, then from s + 1 up. walk() computes exactly that from the
// window's segments and the ranks of SegmentIndex, without visiting the strip
// of records whose X alone lies within r.
#include <algorithm>
#include <limits>

#include "batch_tools/TFQltoado.h"
#include "batch_tools/qltoado_lists.h"
#include "frame/tolerances.h"

namespace land::batch_tools {

using namespace land::table;

namespace {

int clampInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool within(int64_t v, int64_t c, int64_t r) { return v >= c - r && v <= c + r; }

// One step of a binary search towards position below: hi = mid when mid lies
// above it, else lo = mid. The steps of a search land at random places, so a
// branch would be mispredicted about every second time: on x86 two
// conditional moves, which the compiler would otherwise turn into branches.
inline void stepTowards(ptrdiff_t below, ptrdiff_t mid, ptrdiff_t &lo, ptrdiff_t &hi) {
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
  __asm__("cmp %[below], %[mid]\n\tcmovg %[mid], %[hi]\n\tcmovle %[mid], %[lo]"
          : [hi] "+r"(hi), [lo] "+r"(lo)
          : [mid] "r"(mid), [below] "r"(below)
          : "cc");
#else
  const bool down = mid > below;
  hi = down ? mid : hi;
  lo = down ? lo : mid;
#endif
}

int fieldX(End e) { return e == FirstEnd ? seg::x1 : seg::x2; }
int fieldY(End e) { return e == FirstEnd ? seg::y1 : seg::y2; }

}  // namespace

// ---------------------------------------------------------------- the cursor a search leaves

void TFQltoado::begin() {
  if (pending_.active) return;
  pending_.active = true;
  const std::string &cur = cds_qltd2.indexName();
  pending_.index = "";
  for (const char *ix : {kIdX1Y1, kIdX2Y2, kIdHand, kIdXYXY})
    if (cur == ix) pending_.index = ix;
  pending_.where = {};
  pending_.switched = false;
}

void TFQltoado::select(const char *index) {
  if (std::string_view(pending_.index) == index) return;
  pending_.index = index;
  pending_.switched = true;
}

void TFQltoado::place(const CursorSpec &placement) {
  pending_.where = placement;
  pending_.switched = false;
}

size_t TFQltoado::startOf(End e, const CursorSpec &placement, Window *w) const {
  const KeyOrder &o = index_.order(e);
  // With no change since the order's last rebuild a rank is a place in its
  // sorted array, whose X are read there without their keys.
  const bool settled = o.settled();
  Key bound = 0;
  size_t s = 0, at = 0, baseAt = 0;
  if (placement.exactStart) {
    // The first segment whose end is exactly (x, y).
    bound = makeKey(static_cast<int32_t>(placement.x), static_cast<int32_t>(placement.y), 0);
    at = s = o.rank(bound, &baseAt);
  } else {
    // Record numbers lo..hi (1-based numbers over 0..n-1, as the walk counts
    // them): the record at number m, position m - 1, has X < x when
    // m - 1 < below and X > x when m - 1 >= upTo.
    bound = keyOfX(placement.x);
    bool equalX = false;
    if (settled) {
      at = baseAt = o.belowX(placement.x, w ? w->fence : KeyOrder::kNoFence);
      equalX = at < o.size() && o.settledX(at) == placement.x;
    } else {
      at = o.rank(bound, &baseAt);
      Key k;
      equalX = o.near(bound, 0, k, &baseAt) && keyX(k) == placement.x;
    }
    // Positions in the machine's word (the order is held in memory, so its
    // size fits one); the steps choose without branches (conditional
    // moves), which the random places of the searches would mispredict.
    const ptrdiff_t below = static_cast<ptrdiff_t>(at);
    const ptrdiff_t upTo = equalX ? static_cast<ptrdiff_t>(o.belowX(placement.x + 1)) : below;
    ptrdiff_t lo = 0, hi = static_cast<ptrdiff_t>(o.size()) - 1, mid = (lo + hi) / 2, visited = 1;
    if (upTo == below) {
      // No X equals x: every step goes down (position mid - 1 at or above
      // below) or up, none stops early.
      while (hi - lo >= 3) {
        visited = mid;
        stepTowards(below, mid, lo, hi);
        mid = static_cast<ptrdiff_t>(static_cast<size_t>(lo + hi) >> 1);  // lo + hi >= 0 here
      }
    } else {
      while (hi - lo >= 3) {
        visited = mid;
        const ptrdiff_t pos = mid - 1;
        const bool down = pos >= upTo, up = pos < below;
        if (!down && !up) break;
        hi = down ? mid : hi;
        lo = up ? mid : lo;
        mid = static_cast<ptrdiff_t>(static_cast<size_t>(lo + hi) >> 1);
      }
    }
    s = static_cast<size_t>(visited - 1);
  }
  if (w) {
    w->haveStart = true;
    w->startPos = s;
    w->startKnown = !settled || s >= o.size();
    if (w->startKnown) {
      // The start lies a place or two from the bound, unless a long run of
      // equal X lies between them.
      const ptrdiff_t d = static_cast<ptrdiff_t>(s) - static_cast<ptrdiff_t>(at);
      if (d < -4 || d > 4 || !o.near(bound, d, w->start, &baseAt)) w->start = o.select(s);
      w->startX = keyX(w->start);
    } else {
      w->startX = o.settledX(s);
    }
  }
  return s;
}

// ---------------------------------------------------------------- walks over SegmentIndex

void TFQltoado::accept(uint32_t seq) {
  const Segment &s = index_.seg(seq);
  SearchState &st = searchState();
  if (st.layerAccepted(s.layer)) st.handles.add(s.handle());
}

void TFQltoado::gather(int64_t x, int64_t y, int64_t r) {
  for (Window &w : win_) {
    w.keys.clear();
    w.haveStart = false;
  }
  if (r >= 0) index_.window(x, y, r, win_[FirstEnd].keys, win_[SecondEnd].keys);
  // The walks read these segments after the ranks: fetch them meanwhile.
  for (const Window &w : win_)
    for (Key k : w.keys) index_.prefetch(keySeq(k));
}

bool TFQltoado::exactRun(End e, int x, int y, bool points) {
  // The window's keys are in index order: the exact ones form one run.
  const std::vector<Key> &keys = win_[e].keys;
  auto first = std::lower_bound(keys.begin(), keys.end(), makeKey(x, y, 0));
  if (first == keys.end() || keyX(*first) != x || keyY(*first) != y) return false;
  SearchState &st = searchState();
  const End other = e == FirstEnd ? SecondEnd : FirstEnd;
  for (auto it = first; it != keys.end() && keyX(*it) == x && keyY(*it) == y; ++it) {
    const Segment &s = index_.seg(keySeq(*it));
    st.handles.add(s.handle());
    if (points) st.points.emplace_back(s.x[other], s.y[other]);
  }
  CursorSpec placement;
  placement.kind = CursorSpec::AfterRun;
  placement.end = e;
  placement.x = x;
  placement.y = y;
  place(placement);
  return true;
}

void TFQltoado::walk(End e, int64_t x, int64_t y, int64_t r, bool exactStart, int64_t done) {
  select(indexOfEnd(e));
  CursorSpec placement;
  placement.kind = CursorSpec::AfterWalk;
  placement.end = e;
  placement.x = x;
  placement.y = y;
  placement.r = r;
  placement.exactStart = exactStart;
  place(placement);
  // The gathered keys cover every window of this search; this walk takes
  // those within r. Those within done were offered by an earlier walk over
  // this end: offering them again changes nothing.
  Window &w = win_[e];
  auto in = [&](Key k) {
    return within(keyX(k), x, r) && within(keyY(k), y, r) && !(within(keyX(k), x, done) && within(keyY(k), y, done));
  };
  if (r < 0 || std::none_of(w.keys.begin(), w.keys.end(), in)) return;
  if (!w.haveStart && exactStart) {
    // The first segment whose end is exactly (x, y) is among the window's
    // keys: no rank is needed to find it.
    const auto first = std::lower_bound(w.keys.begin(), w.keys.end(),
                                        makeKey(static_cast<int32_t>(x), static_cast<int32_t>(y), 0));
    assert(first != w.keys.end() && keyX(*first) == x && keyY(*first) == y);
    w.haveStart = w.startKnown = true;
    w.start = *first;
  }
  if (!w.haveStart) startOf(e, placement, &w);
  // The walk goes down from the first key at or below the start. Keys of
  // another X than the start's lie on one side of it by their X alone.
  auto split = std::lower_bound(w.keys.begin(), w.keys.end(), keyOfX(w.startX));
  if (!w.startKnown && split != w.keys.end() && keyX(*split) == w.startX) {
    w.start = index_.order(e).settledKey(w.startPos);
    w.startKnown = true;
  }
  if (w.startKnown) split = std::upper_bound(w.keys.begin(), w.keys.end(), w.start);
  for (auto it = split; it != w.keys.begin();)
    if (in(*--it)) accept(keySeq(*it));
  for (auto it = split; it != w.keys.end(); ++it)
    if (in(*it)) accept(keySeq(*it));
}

int TFQltoado::nearest(int x, int y, int *radius) {
  SearchState &st = searchState();
  if (cds_qltd2.isEmpty()) return -1;
  const int r0 = radius ? *radius : 0;
  const int64_t c = static_cast<int64_t>(r0) * 100;
  st.handles.clear();
  ensureWindowIndexes();
  if (index_.live() < 4) {
    settle();
    return nearestOnTable(x, y, radius, c);
  }
  const int64_t g = static_cast<int64_t>(st.growth) * 100;
  // The grid's cells and the orders near X = x (read by the walks' ranks)
  // are fetched together. One window serves the exact steps and both passes.
  const int64_t reach = r0 == 0 ? 0 : std::max<int64_t>({0, c, c + g});
  index_.prefetchWindow(x, y, reach, 0);
  for (End e : {FirstEnd, SecondEnd}) win_[e].fence = r0 != 0 ? index_.order(e).prefetchX(x) : KeyOrder::kNoFence;
  index_.prefetchWindow(x, y, reach, 1);
  gather(x, y, reach);
  begin();
  select(kIdX1Y1);
  const bool starts = exactRun(FirstEnd, x, y, true);
  select(kIdX2Y2);
  const bool ends = exactRun(SecondEnd, x, y, true);
  if (r0 != 0 && !starts && !ends) {
    walk(FirstEnd, x, y, c, false);
    walk(SecondEnd, x, y, c, false);
    if (st.handles.high() >= 0) {
      walk(FirstEnd, x, y, c + g, false, c);
      walk(SecondEnd, x, y, c + g, false, c);
      if (radius) *radius = clampInt((c + 2 * g) / 100);
    }
  }
  return st.handles.high();
}

int TFQltoado::coincident(int x, int y) {
  SearchState &st = searchState();
  if (cds_qltd2.isEmpty()) return -1;
  st.handles.clear();
  ensureWindowIndexes();
  const int64_t r = 2 * static_cast<int64_t>(frame::coordinateTolerance()) * 100;
  if (index_.live() < 4) {
    settle();
    return coincidentOnTable(x, y);
  }
  // The grid's cells and the orders near X = x (read by the walks' ranks)
  // are fetched together.
  index_.prefetchWindow(x, y, r, 0);
  for (End e : {FirstEnd, SecondEnd}) win_[e].fence = index_.order(e).prefetchX(x);
  index_.prefetchWindow(x, y, r, 1);
  gather(x, y, r);
  bool exact[2] = {false, false};
  for (End e : {FirstEnd, SecondEnd}) {
    const std::vector<Key> &keys = win_[e].keys;
    auto first = std::lower_bound(keys.begin(), keys.end(), makeKey(x, y, 0));
    exact[e] = first != keys.end() && keyX(*first) == x && keyY(*first) == y;
  }
  begin();
  for (End e : {FirstEnd, SecondEnd}) {
    select(indexOfEnd(e));
    if (exact[e]) walk(e, x, y, r, true);
  }
  if (exact[0] || exact[1]) return st.handles.high();
  walk(FirstEnd, x, y, r, false);
  walk(SecondEnd, x, y, r, false);
  return st.handles.high();
}

// ---------------------------------------------------------------- the same over the table

bool TFQltoado::exactRunOnTable(End e, int x, int y, bool points) {
  Table &t = cds_qltd2;
  SearchState &st = searchState();
  t.setIndexName(indexOfEnd(e));
  if (!t.findKey({Value(x), Value(y)})) return false;
  const int ox = e == FirstEnd ? seg::x2 : seg::x1, oy = e == FirstEnd ? seg::y2 : seg::y1;
  while (!t.eof() && t.asInt(fieldX(e)) == x && t.asInt(fieldY(e)) == y) {
    st.handles.add(t.text(seg::hand));
    if (points) st.points.emplace_back(t.asInt(ox), t.asInt(oy));
    t.next();
  }
  return true;
}

void TFQltoado::walkOnTable(End e, int64_t x, int64_t y, int64_t r, bool binary) {
  Table &t = cds_qltd2;
  SearchState &st = searchState();
  t.setIndexName(indexOfEnd(e));
  const int fx = fieldX(e), fy = fieldY(e);
  if (binary) {
    int lo = 0, hi = t.recordCount() - 1, mid = (lo + hi) / 2;
    while (hi - lo >= 3) {
      t.setRecNo(mid);
      const int X = t.asInt(fx);
      if (X > x)
        hi = mid;
      else if (X < x)
        lo = mid;
      else
        break;
      mid = (lo + hi) / 2;
    }
  }
  auto take = [&] {
    if (within(t.asInt(fx), x, r) && st.layerAccepted(t.asInt(seg::layer)) && within(t.asInt(fy), y, r))
      st.handles.add(t.text(seg::hand));
  };
  const Bookmark start = t.bookmark();
  for (;;) {
    if (t.asInt(fx) < x - r) break;
    take();
    t.prior();
    if (t.bof()) break;
  }
  t.gotoBookmark(start);
  t.next();
  while (!t.eof() && t.asInt(fx) <= x + r) {
    take();
    t.next();
  }
}

int TFQltoado::nearestOnTable(int x, int y, int *radius, int64_t c) {
  SearchState &st = searchState();
  const bool starts = exactRunOnTable(FirstEnd, x, y, true);
  const bool ends = exactRunOnTable(SecondEnd, x, y, true);
  if (c != 0 && !starts && !ends) {
    walkOnTable(FirstEnd, x, y, c, true);
    walkOnTable(SecondEnd, x, y, c, true);
    if (st.handles.high() >= 0) {
      const int64_t g = static_cast<int64_t>(st.growth) * 100;
      walkOnTable(FirstEnd, x, y, c + g, true);
      walkOnTable(SecondEnd, x, y, c + g, true);
      if (radius) *radius = clampInt((c + 2 * g) / 100);
    }
  }
  return st.handles.high();
}

int TFQltoado::coincidentOnTable(int x, int y) {
  Table &t = cds_qltd2;
  SearchState &st = searchState();
  const int64_t r = 2 * static_cast<int64_t>(frame::coordinateTolerance()) * 100;
  bool exact = false;
  for (End e : {FirstEnd, SecondEnd}) {
    t.setIndexName(indexOfEnd(e));
    if (!t.findKey({Value(x), Value(y)})) continue;
    exact = true;
    walkOnTable(e, x, y, r, false);
  }
  if (exact) return st.handles.high();
  walkOnTable(FirstEnd, x, y, r, true);
  walkOnTable(SecondEnd, x, y, r, true);
  return st.handles.high();
}

}  // namespace land::batch_tools
