// The segment table: reset, loading, indexes, the look-ups by handle or by
// ends, the walk in index order, deletion, and the cursor searches leave.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "batch_tools/TFQltoado.h"
#include "batch_tools/qltoado_lists.h"
#include "frame/export.h"
#include "frame/tolerances.h"

namespace land::batch_tools {

using namespace land::table;
using frame::put;

namespace {

struct SegmentIndexDef {
  const char *name, *fields;
};
// The indexes Qltoado2_AddIndex defines; the last only when asked for all.
constexpr SegmentIndexDef kSegmentIndexes[] = {
    {kIdX1Y1, "X1;Y1"}, {kIdX2Y2, "X2;Y2"}, {kIdHand, "hand"}, {kIdXYXY, "X1;Y1;X2;Y2"}};

std::string_view cutHand(std::string_view h) { return h.substr(0, std::min(h.size(), SegmentIndex::kHandSize)); }

int16_t layerValue(int layer) {
  // A layer outside the 16-bit field stays outside the filter's 0..255.
  return static_cast<int16_t>(std::clamp(layer, int{std::numeric_limits<int16_t>::min()},
                                         int{std::numeric_limits<int16_t>::max()}));
}

}  // namespace

void TFQltoado::reset() {
  Table &t = cds_qltd2;
  if (t.state() != State::Browse) t.cancel();
  t.setFiltered(false);
  for (const SegmentIndexDef &ix : kSegmentIndexes) t.deleteIndex(ix.name);
  t.emptyTable();
  index_.clear();
  pending_ = {};
}

void TFQltoado::addSegment(std::string_view hand, int x1, int y1, int x2, int y2, int layer, bool aux) {
  // The append puts the cursor on the new record whatever a search left; only
  // the index the search selected stays to be applied.
  if (pending_.active) {
    pending_.where = {};
    pending_.switched = false;
  }
  Table &t = cds_qltd2;
  const std::string_view h = cutHand(hand);
  const int16_t lay = layerValue(layer);
  try {
    t.append();
    t.setString(seg::hand, h);
    t.setInt(seg::x1, x1);
    t.setInt(seg::y1, y1);
    t.setInt(seg::x2, x2);
    t.setInt(seg::y2, y2);
    t.setInt(seg::layer, lay);
    t.setBool(seg::dtphu, aux);
    t.post();
  } catch (...) {
    if (t.state() != State::Browse) t.cancel();
    throw;
  }
  index_.add(h, x1, y1, x2, y2, lay, aux, t.bookmark());
}

void TFQltoado::addPoint(std::string_view hand, int x, int y, bool k) {
  Table &t = cds_qltoado;
  try {
    t.append();
    t.setString(pt::hand, hand);
    t.setInt(pt::X, x);
    t.setInt(pt::Y, y);
    t.setBool(pt::K, k);
    t.post();
  } catch (...) {
    if (t.state() != State::Browse) t.cancel();
    throw;
  }
}

void TFQltoado::addIndexes(bool all) {
  Table &t = cds_qltd2;
  // The table builds an index when it is first used; the searches use index_.
  for (const SegmentIndexDef &ix : kSegmentIndexes)
    if (all || std::string_view(ix.name) != kIdXYXY) t.addIndex(ix.name, ix.fields);
  index_.build();
}

void TFQltoado::ensureIndex(const char *name) {
  // A host that searches or deletes before Qltoado2_AddIndex (or asks for an
  // exact segment after Qltoado2_AddIndex(0)) gets the answer of the
  // documented order: the index the look-up selects is defined first. A
  // missing index would otherwise turn into "nothing found" or "nothing
  // deleted" while the segment is there.
  Table &t = cds_qltd2;
  if (t.hasIndex(name)) return;
  for (const SegmentIndexDef &ix : kSegmentIndexes)
    if (std::string_view(ix.name) == name) t.addIndex(ix.name, ix.fields);
}

void TFQltoado::ensureWindowIndexes() {
  ensureIndex(kIdX1Y1);
  ensureIndex(kIdX2Y2);
  if (!index_.built()) index_.build();
}

void TFQltoado::settle(const char *nextIndex) {
  if (!pending_.active) return;
  Table &t = cds_qltd2;
  if (nextIndex && !t.hasIndex(nextIndex)) nextIndex = nullptr;
  const char *finalIndex = nextIndex ? nextIndex : pending_.index;
  const bool switched = pending_.switched || (nextIndex && std::string_view(nextIndex) != pending_.index);
  const CursorSpec where = pending_.where;
  pending_ = {};
  t.setIndexName(finalIndex);
  if (t.isEmpty()) return;
  if (where.kind == CursorSpec::Keep) {
    // An index switch clears the begin and end marks and keeps the record.
    if (switched && (t.bof() || t.eof())) t.gotoBookmark(t.bookmark());
    return;
  }
  const KeyOrder &o = index_.order(where.end);
  const size_t n = o.size();
  size_t pos = 0;
  bool atEnd = false;
  if (where.kind == CursorSpec::AfterRun) {
    // Past the last segment whose end is exactly (x, y).
    pos = o.rank(makeKey(static_cast<int32_t>(where.x), static_cast<int32_t>(where.y), 0xFFFFFFFFu) + 1);
  } else {
    // The forward walk from the start's successor stops at the first end
    // above the window, or at the last segment.
    pos = std::max(startOf(where.end, where) + 1, o.rank(keyOfX(where.x + where.r + 1)));
  }
  if (pos >= n) {
    pos = n - 1;
    atEnd = true;
  }
  if (atEnd && !switched) {
    t.last();
    return;
  }
  t.gotoBookmark(index_.seg(keySeq(o.select(pos))).bm);
}

std::string TFQltoado::findSegment(int x1, int y1, int x2, int y2) {
  ensureIndex(kIdXYXY);
  settle(kIdXYXY);
  Table &t = cds_qltd2;
  t.setIndexName(kIdXYXY);
  if (t.findKey({Value(x1), Value(y1), Value(x2), Value(y2)})) return std::string(t.text(seg::hand));
  if (t.findKey({Value(x2), Value(y2), Value(x1), Value(y1)})) return std::string(t.text(seg::hand));
  return {};
}

int TFQltoado::otherEnd(std::string_view hand, int x, int y, int *ox, int *oy) {
  ensureIndex(kIdHand);
  settle(kIdHand);
  Table &t = cds_qltd2;
  const std::string_view h = cutHand(hand);
  t.setIndexName(kIdHand);
  if (!t.findKey({Value(h)})) return -1;
  for (;;) {
    if (t.text(seg::hand) != h) return 0;
    if (!t.asBool(seg::dtphu)) break;
    t.next();
    if (t.eof()) return 0;
  }
  const int64_t tol = 2 * static_cast<int64_t>(frame::coordinateTolerance());
  const int sx1 = t.asInt(seg::x1), sy1 = t.asInt(seg::y1), sx2 = t.asInt(seg::x2), sy2 = t.asInt(seg::y2);
  if (x == sx1 && std::abs(static_cast<int64_t>(y) - sy1) <= tol) {
    put(ox, sx2);
    put(oy, sy2);
    return 1;
  }
  if (x == sx2 && std::abs(static_cast<int64_t>(y) - sy2) <= tol) {
    put(ox, sx1);
    put(oy, sy1);
    return 1;
  }
  return 0;
}

int TFQltoado::segmentOf(std::string_view hand, int *x1, int *y1, int *x2, int *y2) {
  ensureIndex(kIdHand);
  settle(kIdHand);
  Table &t = cds_qltd2;
  const std::string_view h = cutHand(hand);
  t.setIndexName(kIdHand);
  if (!t.findKey({Value(h)})) return -1;
  for (;;) {
    if (t.text(seg::hand) != h) return 0;
    if (!t.asBool(seg::dtphu)) break;
    t.next();
    if (t.eof()) return 0;
  }
  put(x1, t.asInt(seg::x1));
  put(y1, t.asInt(seg::y1));
  put(x2, t.asInt(seg::x2));
  put(y2, t.asInt(seg::y2));
  return 1;
}

std::string TFQltoado::walkOrder(int next, int *x1, int *y1, int *x2, int *y2) {
  settle();
  Table &t = cds_qltd2;
  if (t.isEmpty()) return {};
  if (next == 0)
    t.first();
  else
    t.next();
  while (!t.eof() && t.asBool(seg::dtphu)) t.next();
  if (t.eof()) return {};
  put(x1, t.asInt(seg::x1));
  put(y1, t.asInt(seg::y1));
  put(x2, t.asInt(seg::x2));
  put(y2, t.asInt(seg::y2));
  return std::string(t.text(seg::hand));
}

int TFQltoado::deleteByHandle(std::string_view hand) {
  ensureIndex(kIdHand);
  settle(kIdHand);
  Table &t = cds_qltd2;
  const std::string_view h = cutHand(hand);
  t.setIndexName(kIdHand);
  if (!t.findKey({Value(h)})) return 0;
  int deleted = 0;
  while (!t.isEmpty() && t.text(seg::hand) == h) {
    const uint32_t seq = index_.segOfRecord(t.bookmark().id);
    t.deleteRecord();
    if (seq != SegmentIndex::kNone) index_.remove(seq);
    ++deleted;
    if (t.eof()) break;  // the deleted record was the last one
  }
  return deleted;
}

void TFQltoado::syncFromTable() {
  Table &t = cds_qltd2;
  const bool wasBuilt = index_.built();
  const std::string current = t.indexName();
  const Bookmark here = t.bookmark();
  const bool atEnd = t.eof(), atStart = t.bof();
  index_.clear();
  // Segment numbers follow the table's insertion order, the ties' order.
  t.setIndexName("");
  for (t.first(); !t.eof(); t.next())
    index_.add(t.text(seg::hand), t.asInt(seg::x1), t.asInt(seg::y1), t.asInt(seg::x2), t.asInt(seg::y2),
               static_cast<int16_t>(t.asInt(seg::layer)), t.asBool(seg::dtphu), t.bookmark());
  if (wasBuilt) index_.build();
  t.setIndexName(current);
  if (atEnd)
    t.last();
  else if (atStart)
    t.first();
  else
    t.gotoBookmark(here);
}

}  // namespace land::batch_tools
