// Fields, values, editing and the cursor of the in-memory table.
#include "table/table_impl.h"

#include "base/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace land::table {

using detail::Buffer;
using detail::isIntType;
using detail::isTextType;
using detail::Rec;
using detail::Pos;
using detail::kOrdGap;

// ---------------------------------------------------------------- helpers

std::string_view typeName(FieldType type) {
  switch (type) {
    case FieldType::String: return "String";
    case FieldType::Int16: return "Int16";
    case FieldType::Int32: return "Int32";
    case FieldType::Double: return "Double";
    case FieldType::Bool: return "Bool";
    case FieldType::AutoInc: return "AutoInc";
    case FieldType::Memo: return "Memo";
    case FieldType::Blob: return "Blob";
  }
  // Reached only by a value outside the cases above, for instance one cast from a stray integer.
  return "?";
}

// Works on a copy and returns it, so calls can be chained on a new definition:
// doubleField("x").range(0, 10).label("X"). Both ends belong to the range; checkConstraints tests
// it when a record is posted and passes over nulls and text fields.
FieldDef FieldDef::range(double lo, double hi) const {
  FieldDef f = *this;
  f.hasRange = true;
  f.minValue = lo;
  f.maxValue = hi;
  return f;
}

FieldDef FieldDef::label(std::string text) const {
  FieldDef f = *this;
  f.displayLabel = std::move(text);
  return f;
}

namespace {

FieldDef make(std::string n, FieldType t, int s = 0) {
  FieldDef f;
  f.name = std::move(n);
  f.type = t;
  f.size = s;
  return f;
}

// Strips spaces and tabs, no other white space. The result is a view into the caller's characters
// and lives no longer than they do.
std::string_view trimBlanks(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// Integer text: blanks around, optional sign, digits.
bool parseInt(std::string_view t, int64_t &v) {
  t = trimBlanks(t);
  // from_chars takes a leading minus but refuses a plus, so the plus is removed by hand.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must be used up: "12a" fails although 12 was read. v may have been written by
  // then, so a caller must not use it when the result is false.
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

bool parseReal(std::string_view t, double &v) {
  t = trimBlanks(t);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  // The general format takes both "1000" and "1e3". It also reads "inf" and "nan", which is why
  // callers that go on to an integer test the magnitude afterwards.
  auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// Round half to even, as the original platform rounds a real to an integer.
int64_t roundEven(double d) {
  // 2.5 gives 2 and 3.5 gives 4. The cast is undefined for a value that int64_t cannot hold, so
  // callers bound d first (asInt and setDouble use 9.2e18).
  double r = std::nearbyint(d);  // default rounding mode: to nearest, ties to even
  return static_cast<int64_t>(r);
}

bool prefixOfWord(std::string_view v, std::string_view word) {
  // For the word "true", the texts "t", "TR" and "True" match and "truex" does not. An empty text
  // matches no word; without this test it would match each of them.
  if (v.empty() || v.size() > word.size()) return false;
  return base::equalsIgnoreCase(v, word.substr(0, v.size()));
}

}  // namespace

FieldDef stringField(std::string name, int size) { return make(std::move(name), FieldType::String, size); }
FieldDef int16Field(std::string name) { return make(std::move(name), FieldType::Int16); }
FieldDef int32Field(std::string name) { return make(std::move(name), FieldType::Int32); }
FieldDef doubleField(std::string name) { return make(std::move(name), FieldType::Double); }
FieldDef boolField(std::string name) { return make(std::move(name), FieldType::Bool); }
FieldDef autoIncField(std::string name) { return make(std::move(name), FieldType::AutoInc); }
FieldDef memoField(std::string name) { return make(std::move(name), FieldType::Memo); }
FieldDef blobField(std::string name) { return make(std::move(name), FieldType::Blob); }

namespace detail {

std::vector<std::string> splitFieldList(std::string_view list) {
  std::vector<std::string> out;
  size_t i = 0;
  // The test is <= so that the piece after the last separator goes through the same steps; i then
  // moves past the end and the loop stops. "a; b;;c" gives a, b and c: pieces are trimmed and
  // blank ones dropped.
  while (i <= list.size()) {
    size_t e = list.find(';', i);
    if (e == std::string_view::npos) e = list.size();
    std::string_view part = trimBlanks(list.substr(i, e - i));
    if (!part.empty()) out.emplace_back(part);
    i = e + 1;
  }
  return out;
}

}  // namespace detail

// ---------------------------------------------------------------- Value

int64_t Value::asInt() const {
  // Converts without throwing: what cannot be read as a number becomes 0. Table::asInt is the
  // strict counterpart, which throws on bad text.
  switch (kind_) {
    case Kind::Null: return 0;
    case Kind::Int:
    case Kind::Bool: return i_;
    case Kind::Double: {
      // Written as a negated comparison so that NaN, for which the comparison is false, also gives
      // 0. The bound lies just under 2^63 (about 9.223e18), which keeps the cast in roundEven
      // defined.
      if (!(std::fabs(d_) < 9.2e18)) return 0;
      return roundEven(d_);
    }
    case Kind::Text: {
      int64_t v = 0;
      // The integer reading is tried first because it keeps all the digits: 9007199254740993 has
      // no exact double. Text such as "2.5" or "1e3" falls through to the real reading and is
      // rounded, here to 2 and 1000.
      if (parseInt(s_, v)) return v;
      double d = 0;
      if (parseReal(s_, d) && std::fabs(d) < 9.2e18) return roundEven(d);
      return 0;
    }
  }
  return 0;
}

double Value::asDouble() const {
  switch (kind_) {
    case Kind::Null: return 0;
    case Kind::Int:
    case Kind::Bool: return static_cast<double>(i_);
    case Kind::Double: return d_;
    case Kind::Text: {
      double d = 0;
      // Text that is not a number in full counts as 0.
      return parseReal(s_, d) ? d : 0;
    }
  }
  return 0;
}

bool Value::asBool() const {
  switch (kind_) {
    case Kind::Null: return false;
    case Kind::Int:
    case Kind::Bool: return i_ != 0;
    case Kind::Double: return d_ != 0;
    // Any beginning of "true" or "yes" in either case is true ("y", "Tr"); all other text is
    // false, "1" included. Blanks are not trimmed here, so " true" is false too.
    case Kind::Text: return prefixOfWord(s_, "true") || prefixOfWord(s_, "yes");
  }
  return false;
}

std::string Value::asString() const {
  switch (kind_) {
    case Kind::Null: return {};
    case Kind::Int: return base::formatInt(i_);
    case Kind::Bool: return i_ ? "True" : "False";
    case Kind::Double: return base::formatGeneral(d_);
    case Kind::Text: return s_;
  }
  return {};
}

bool operator==(const Value &a, const Value &b) {
  // Values of different kinds are unequal even when they stand for the same number: Int 1 differs
  // from Double 1.0 and from Bool true. Two nulls are equal, and a NaN is unequal to itself.
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case Value::Kind::Null: return true;
    case Value::Kind::Int:
    case Value::Kind::Bool: return a.i_ == b.i_;
    case Value::Kind::Double: return a.d_ == b.d_;
    case Value::Kind::Text: return a.s_ == b.s_;
  }
  return false;
}

// ---------------------------------------------------------------- Impl basics

Table::Impl::Impl() { attachList(natural); }

Table::Impl::~Impl() { freeAll(); }

// Slot 0 of recs and pass stays in place, because id 0 means "no record" throughout. The order
// lists still hold the old ids after this, so defineFields and emptyTable clear them right
// afterwards.
void Table::Impl::freeAll() {
  heap.clear();
  recs.assign(1, nullptr);
  pass.assign(1, 0);
  live = 0;
}

void Table::Impl::attachList(OrderList &l) { l.attach(&L, &recs); }

int Table::Impl::checkField(int f) const {
  // Throws for a number outside the fields and otherwise hands it back, so a caller can check and
  // use it in one expression. The code after this call indexes fields and L.types without a
  // further test.
  if (f < 0 || f >= L.nf)
    throw Error("Field number " + std::to_string(f) + " is outside table '" + name + "'");
  return f;
}

bool Table::Impl::present(int f) const {
  // Outside Browse the edit buffer answers, not the stored record, so a value set but not yet
  // posted is seen at once. In Browse with no current record each field reads as null.
  if (state != State::Browse) return buf.has(f);
  const Rec *r = curRec();
  return r && L.present(r, f);
}

void Table::Impl::needEdit() const {
  if (state == State::Browse)
    throw Error("Table '" + name + "' is not in edit or insert mode");
}

void Table::Impl::fieldChanged(int f) {
  // A hook may set other fields, which comes back here through changed(). The flag stops that from
  // calling the hooks again, so two hooks that set each other's field do not loop.
  if (inFieldHook || fieldHooks.empty()) return;
  inFieldHook = true;
  try {
    fieldHooks.call(*self, f);
  } catch (...) {
    // Lowered on the way out of a throwing hook as well; left up, it would silence the field hooks
    // from then on.
    inFieldHook = false;
    throw;
  }
  inFieldHook = false;
}

void Table::Impl::runAfterPost() {
  if (afterPost.empty()) return;
  afterPost.call(*self);
}

void Table::Impl::notify(Event e) {
  // Events raised while controls are off are dropped, not queued. enableControls makes up for them
  // with one DataChanged.
  if (controlsOff > 0) return;
  listeners.call(e);
}

// ---------------------------------------------------------------- view helpers

bool Table::Impl::inRange(const Rec *r) const {
  if (!rangeOn) return true;
  // A range is laid over an index, so cur must be set whenever rangeOn is. compareKey takes the
  // bound first: the low bound may not sort after the record, nor the high bound before it.
  const auto &parts = cur->list.parts;
  return detail::compareKey(L, parts, rangeLo.data(), rangeLo.size(), r) <= 0 &&
         detail::compareKey(L, parts, rangeHi.data(), rangeHi.size(), r) >= 0;
}

bool Table::Impl::visible(uint32_t id) const {
  // Id 0, an id beyond the slots and the empty slot of a deleted record are all invisible, so
  // callers can pass an old id without a check of their own.
  if (id == 0 || id >= recs.size() || !recs[id]) return false;
  return passes(id) && inRange(recs[id]);
}

bool Table::Impl::curPos(Pos &p) const {
  const OrderList &o = order();
  if (curId == 0) return false;
  // The remembered place holds for the same record in the same list at the same version of that
  // list. If any of the three differs the order is searched and the cache refilled, so code that
  // changes curId need not reset the cache.
  if (cid == curId && clist == &o && cver == o.version()) {
    p = cpos;
    return true;
  }
  if (!o.find(curId, p)) return false;
  cid = curId;
  clist = &o;
  cver = o.version();
  cpos = p;
  return true;
}

bool Table::Impl::scanFwd(Pos p, bool inclusive, Pos &out) const {
  const OrderList &o = order();
  // With inclusive false the entry at p is stepped over first. p is a copy, so the caller's place
  // does not move, and out is written only when a record is found.
  if (!inclusive && !o.advance(p)) return false;
  const bool filt = filterActive();
  for (;;) {
    if (filt && !o.nextPassing(p)) return false;
    const Rec *r = recs[o.at(p)];
    if (rangeOn) {
      // The order is sorted by the key, so the first record past the high bound ends the scan. One
      // before the low bound is merely stepped over. With keys 1 to 9 and the range 3 to 5, a scan
      // from 1 passes 1 and 2 and stops at 3; a scan that goes on from 5 meets 6 and fails.
      if (detail::compareKey(L, o.parts, rangeHi.data(), rangeHi.size(), r) < 0) return false;
      if (!inRange(r)) {
        if (!o.advance(p)) return false;
        continue;
      }
    }
    out = p;
    return true;
  }
}

bool Table::Impl::scanBack(Pos p, bool inclusive, Pos &out) const {
  const OrderList &o = order();
  if (!inclusive && !o.retreat(p)) return false;
  const bool filt = filterActive();
  for (;;) {
    if (filt && !o.priorPassing(p)) return false;
    const Rec *r = recs[o.at(p)];
    if (rangeOn) {
      // The mirror of scanFwd: going backwards, a record below the low bound ends the scan, and
      // one above the high bound is stepped over.
      if (detail::compareKey(L, o.parts, rangeLo.data(), rangeLo.size(), r) > 0) return false;
      if (!inRange(r)) {
        if (!o.retreat(p)) return false;
        continue;
      }
    }
    out = p;
    return true;
  }
}

void Table::Impl::rangeBounds(size_t &lo, size_t &hi) const {
  const OrderList &o = order();
  if (!rangeOn) {
    lo = 0;
    hi = o.size();
    return;
  }
  // The result is half open, from lo up to but without hi. With keys 1, 3, 3, 5 and the range 3 to
  // 3 it is lo = 1 and hi = 3, two records.
  lo = o.lowerBound(rangeLo.data(), rangeLo.size());
  hi = o.upperBound(rangeHi.data(), rangeHi.size());
  // Bounds given the wrong way round would make hi smaller than lo, and hi - lo would wrap to a
  // huge unsigned count. They become an empty range instead.
  if (hi < lo) hi = lo;
}

uint32_t Table::Impl::firstVisible() const {
  const OrderList &o = order();
  size_t lo, hi;
  rangeBounds(lo, hi);
  if (lo >= hi) return 0;
  Pos out;
  // The range gives a starting place, but the filter may still reject the record there, so the
  // scan goes on to the first one that passes. 0 means that nothing is in view.
  if (!scanFwd(o.posOf(lo), true, out)) return 0;
  return o.at(out);
}

uint32_t Table::Impl::lastVisible() const {
  const OrderList &o = order();
  size_t lo, hi;
  rangeBounds(lo, hi);
  if (lo >= hi) return 0;
  Pos out;
  // hi is one past the end, hence hi - 1; the test above has ruled out an empty range, so this
  // cannot wrap.
  if (!scanBack(o.posOf(hi - 1), true, out)) return 0;
  return o.at(out);
}

uint32_t Table::Impl::nextVisibleAfter(uint32_t id) const {
  const OrderList &o = order();
  Pos p, out;
  // the current record's place is kept: no search of the order for it
  if (!(id == curId ? curPos(p) : o.find(id, p))) return 0;
  // 0 is returned when nothing visible follows. The record with this id must still be in the
  // order, so a deletion asks for its successor before it removes the record.
  if (!scanFwd(p, false, out)) return 0;
  prefetchAhead(out);  // a walk that takes records out of the view goes on from there
  return o.at(out);
}

void Table::Impl::prefetchAhead(Pos p) const {
  // A walk reads records that lie anywhere in memory, one after the other:
  // the records a few places ahead are asked for now (their slots in recs a
  // few places further), so that their loads overlap the caller's work.
  constexpr int kRecAhead = 4, kSlotAhead = 8;
  const OrderList &o = order();
  // From place 10 this asks for the record at 14 and the slot at 18. When the walk reaches 14, the
  // slot of 18 is already on its way and its record can be asked for in turn. Near the end of the
  // order the loop just returns early.
  for (int k = 1; k <= kSlotAhead; ++k) {
    if (!o.advance(p)) return;
    if (k == kRecAhead) {
      const char *r = reinterpret_cast<const char *>(recs[o.at(p)]);
      __builtin_prefetch(r);
      __builtin_prefetch(r + 64);
    }
  }
  __builtin_prefetch(&recs[o.at(p)]);
}

void Table::Impl::placeCursor(uint32_t id, bool b, bool e) {
  curId = id;
  // With no record the cursor is at both ends at once, whatever the caller passed.
  bof = b || id == 0;
  eof = e || id == 0;
}

void Table::Impl::settleAfterLoss(uint32_t successor) {
  // Used when the current record has left the view. Without a successor the cursor goes to the
  // last visible record with eof set, so a loop that runs until eof ends there instead of visiting
  // that record again.
  if (successor) {
    placeCursor(successor, false, false);
    return;
  }
  uint32_t l = lastVisible();
  placeCursor(l, false, true);
}

void Table::Impl::resyncCursor() {
  // A record still in view keeps the cursor and both end flags are lowered. Otherwise the cursor
  // starts again at the first visible record, or at none.
  if (curId && visible(curId)) {
    placeCursor(curId, false, false);
    return;
  }
  placeCursor(firstVisible(), true, false);
}

// ---------------------------------------------------------------- editing

void Table::Impl::checkBrowse() {
  if (state == State::Browse) return;
  // Leaving a changed record posts it. doPost may throw, and then the caller's move or append does
  // not take place and the table stays in its editing state.
  if (modified) doPost();
  else {
    // cancel without notifications of its own
    if (state == State::Insert) curId = savedCur;
    state = State::Browse;
    resyncCursor();
    notify(Event::StateChanged);
  }
}

void Table::Impl::checkConstraints() const {
  if (constraintsOff > 0) return;
  for (int f = 0; f < L.nf; ++f) {
    const FieldDef &d = fields[static_cast<size_t>(f)];
    // A null passes any range, and a text field is not checked at all.
    if (!d.hasRange || !buf.has(f) || isTextType(d.type)) continue;
    double v = d.type == FieldType::Double ? buf.dbl(f) : static_cast<double>(buf.i32(f));
    // The negated form makes NaN fail, since both comparisons are false for it.
    if (!(v >= d.minValue && v <= d.maxValue))
      throw ConstraintError("Value " + base::formatGeneral(v) + " of field '" + d.name +
                            "' is outside the range " + base::formatGeneral(d.minValue) + " to " +
                            base::formatGeneral(d.maxValue));
  }
}

void Table::Impl::renumberOrds() {
  std::vector<uint32_t> ids = liveIds();
  uint64_t o = 0;
  // The records get kOrdGap, twice kOrdGap and so on, in the order of liveIds, which opens room
  // between each pair again.
  for (uint32_t id : ids) recs[id]->ord = (o += kOrdGap);
  lastOrd = o;
  natural.build(ids);
  // The fresh build of natural needs its filter counts again, but only when it is the order in
  // view and a filter is active.
  if (!cur && filterActive()) natural.rebuildPass(pass);
}

uint64_t Table::Impl::ordForInsert() {
  // insertBefore is 0 for an append, and its record may have been deleted since insert() was
  // called. In both cases the new record goes to the end.
  if (insertBefore && insertBefore < recs.size() && recs[insertBefore]) {
    // The second round is for the case where the neighbours left no number free: after
    // renumbering, the same search finds a gap of kOrdGap.
    for (int attempt = 0; attempt < 2; ++attempt) {
      Pos p;
      if (!natural.find(insertBefore, p)) break;
      uint64_t hi = recs[insertBefore]->ord;
      uint64_t lo = 0;
      Pos q = p;
      if (natural.retreat(q)) lo = recs[natural.at(q)]->ord;
      // The middle of the gap: between 100 and 200 the new record gets 150. A difference of 2 is
      // the least that leaves a number between (10 and 12 give 11). Before the first record lo
      // stays 0.
      if (hi - lo >= 2) return lo + (hi - lo) / 2;
      renumberOrds();
    }
  }
  // Tested by subtraction, because lastOrd + kOrdGap could itself wrap and put the new record at
  // the front.
  if (lastOrd > std::numeric_limits<uint64_t>::max() - kOrdGap) renumberOrds();
  lastOrd += kOrdGap;
  return lastOrd;
}

void Table::Impl::insertEverywhere(uint32_t id) {
  // The record's slot in recs and its flag in pass must be filled before this call, as doPost
  // does, because the lists take the flag and reach the record through its id.
  bool ps = pass[id] != 0;
  natural.insert(id, ps);
  for (auto &ix : indexes)
    if (keepUp(*ix)) ix->list.insert(id, ps);
}

void Table::Impl::removeEverywhere(uint32_t id) {
  // The counterpart of insertEverywhere. It runs while the record and its old pass flag are still
  // in place; deleteRecord clears them only afterwards.
  bool ps = pass[id] != 0;
  natural.remove(id, ps);
  for (auto &ix : indexes)
    if (keepUp(*ix)) ix->list.remove(id, ps);
}

bool Table::Impl::doPost() {
  // Nothing to post: the answer just says whether there is a current record.
  if (state == State::Browse) return curId != 0;
  // A hook may itself call post or move the cursor, which comes back here. The flag lets that
  // inner call go on to the real post without running the hooks again.
  if (!inBeforePost && !beforePost.empty()) {
    inBeforePost = true;
    try {
      beforePost.call(*self);
    } catch (...) {
      inBeforePost = false;
      throw;
    }
    inBeforePost = false;
    if (state == State::Browse) return visible(curId);  // a hook posted or cancelled
  }
  // Comes after the hooks so that values they set are checked too. If it throws, the state and the
  // buffer are as they were, so the user can correct the value and post again.
  checkConstraints();
  if (state == State::Insert) {
    for (int f = 0; f < L.nf; ++f)
      if (L.types[f] == FieldType::AutoInc) {
        // A number given by the caller raises the counter but never lowers it: with the counter at
        // 7, a given 20 makes the next record 21, while a given 5 leaves the next one 8.
        if (buf.has(f)) autoinc = std::max(autoinc, buf.i32(f));
        else buf.setI32(f, ++autoinc);
      }
    uint64_t ord = ordForInsert();
    // The id is the index of the next free slot. Slots of deleted records are not filled again, so
    // an id keeps naming the same record until the table is emptied.
    uint32_t id = static_cast<uint32_t>(recs.size());
    Rec *r = detail::encode(L, buf, id, ord, heap);
    recs.push_back(r);
    pass.push_back(expr ? (expr->eval(detail::RecSource(&L, r)) ? 1 : 0) : 0);
    ++live;
    insertEverywhere(id);
    state = State::Browse;
    modified = false;
    // The filter or the range may hide the record just added. The cursor then goes to the next
    // visible one, and the result tells the caller that the new record is out of view.
    bool in = visible(id);
    if (in) placeCursor(id, false, false);
    else settleAfterLoss(nextVisibleAfter(id));
    // The state is Browse and the cursor is placed by now, so listeners and hooks find the table
    // ready for reading or for another edit.
    notify(Event::StateChanged);
    notify(Event::DataChanged);
    runAfterPost();
    return in;
  }
  // Edit
  uint32_t id = editId;
  Rec *old = recs[id];
  // Nothing was set, so the record and the orders stay untouched and no DataChanged is sent; the
  // after-post hooks still run.
  if (!modified) {
    state = State::Browse;
    resyncCursor();
    notify(Event::StateChanged);
    runAfterPost();
    return visible(id);
  }
  OrderList &co = order();
  // The new form is built in a scratch block, so that old and new can be compared and the old
  // entries found while the stored record is still intact.
  Rec *nr = detail::encode(L, buf, id, old->ord, recScratch);
  uint8_t newPass = expr ? (expr->eval(detail::RecSource(&L, nr)) ? 1 : 0) : 0;
  bool oldPass = pass[id] != 0;
  // the entries of the orders whose key changed, found with the old record
  auto &moved = movedScratch;
  moved.clear();
  uint32_t successor = 0;
  bool successorKnown = false;
  constexpr size_t kSeek = ~size_t(0);  // entry not located yet
  for (auto &ix : indexes) {
    // An order needs work only if it is built and its key really changed. The cheap test, whether
    // a key field was set in the buffer at all, comes before the comparison of the two keys.
    if (!ix->built || !buf.anySet(ix->list.parts) || detail::sameKey(L, ix->list.parts, old, nr) || !keepUp(*ix))
      continue;
    Pos p;
    // The cursor's remembered place serves for the current order when it is the cursor's record
    // that is edited. For the others just the block is noted here, and the loop below finds the
    // entry in it.
    if (!(&ix->list == &co && id == curId && curPos(p))) p = {ix->list.blockOf(id), kSeek};
    moved.push_back({&ix->list, p});
  }
  size_t kept = 0;
  for (auto &m : moved) {
    auto &[l, p] = m;
    // An order in which the entry is not found is left out; kept then closes the gap in moved.
    if (p.i == kSeek && !l->findIn(p.b, id, p)) continue;
    if (l == &co) {
      // the record that takes its place if it leaves the view: the next one
      // in the current order before the change
      Pos sp;
      if (scanFwd(p, false, sp)) successor = co.at(sp);
      // Set even when no successor was found: a 0 then means that nothing follows, and
      // settleAfterLoss goes to the last visible record.
      successorKnown = true;
    }
    moved[kept++] = m;
  }
  moved.resize(kept);
  // The new record takes the old one's block when it fits there (an edit of
  // numbers, a text of the same length or shorter): no allocation for the
  // post, and no block left behind in the heap.
  const size_t bytes = sizeof(Rec) + nr->size;
  if (nr->size <= old->size) {
    // This wipes out the old key, so it may happen only after the loops above have found each
    // entry by it.
    std::memcpy(static_cast<void *>(old), nr, bytes);
    nr = old;
  } else {
    nr = heap.copy(nr);
  }
  // The slot and the flag must show the new record before rekey runs, since the orders reach
  // records through recs.
  recs[id] = nr;
  pass[id] = newPass;
  for (auto &[l, p] : moved) l->rekey(p, id, oldPass, newPass != 0);
  // Here the current order's key did not change but the filter's verdict did, so its count of
  // passing entries has to follow. An order that was rekeyed got both verdicts in that call.
  if (!successorKnown && co.passTracked() && (newPass != 0) != oldPass) {
    Pos cp;
    if ((id == curId && curPos(cp)) || co.find(id, cp)) co.changePass(cp, newPass != 0);
  }
  // Freed last, once no slot points to the old block. When the new record was written over the old
  // one there is nothing to free.
  if (nr != old) heap.free(old);
  state = State::Browse;
  modified = false;
  bool in = visible(id);
  if (in) placeCursor(id, false, false);
  // where the current order did not move, the records after it did not either
  else settleAfterLoss(successorKnown ? successor : nextVisibleAfter(id));
  notify(Event::StateChanged);
  notify(Event::DataChanged);
  runAfterPost();
  return in;
}

// ---------------------------------------------------------------- Table: life

Table::Table(std::string name) : d_(std::make_unique<Impl>()) {
  d_->name = std::move(name);
  // The way back to the public object: hooks are called with it, and idAtView asks it for the
  // record count.
  d_->self = this;
}

Table::Table(std::string name, std::vector<FieldDef> fields, std::vector<IndexDef> indexes)
    : Table(std::move(name)) {
  // Fields come first, because an index definition names fields that must already exist.
  defineFields(std::move(fields));
  for (auto &ix : indexes) addIndex(ix);
}

Table::~Table() = default;

const std::string &Table::name() const { return d_->name; }

// ---------------------------------------------------------------- structure

void Table::Impl::setFields(std::vector<FieldDef> f) {
  // All definitions are checked before any member changes, so a refused list leaves the old fields
  // in force. Names are compared without regard to case, and j < i tests each pair once.
  for (size_t i = 0; i < f.size(); ++i) {
    const FieldDef &d = f[i];
    if (d.name.empty()) throw Error("Table '" + name + "': a field has no name");
    for (size_t j = 0; j < i; ++j)
      if (base::equalsIgnoreCase(f[j].name, d.name))
        throw Error("Table '" + name + "': field '" + d.name + "' defined twice");
    if (d.type == FieldType::String && (d.size <= 0 || d.size > 1000000))
      throw Error("Table '" + name + "': string field '" + d.name + "' needs a size from 1 to 1000000");
  }
  fields = std::move(f);
  for (auto &d : fields)
    if (d.type != FieldType::String) d.size = 0;
  // The layout is computed from the stored definitions and the buffer is then sized by it, so
  // these steps keep this order.
  L.setup(fields);
  buf.reset(L);
}

void Table::defineFields(std::vector<FieldDef> fields) {
  Impl &d = *d_;
  if (d.live > 0) throw Error("Table '" + d.name + "': fields can be defined only while it is empty");
  if (d.state != State::Browse) {
    d.state = State::Browse;
    d.modified = false;
  }
  d.setFields(std::move(fields));
  d.freeAll();
  d.natural.clear();
  // The name and the definitions are copied out before the indexes are destroyed; the indexes are
  // then built anew over the new layout.
  std::string current = d.cur ? d.cur->def.name : std::string();
  std::vector<IndexDef> keep;
  for (auto &ix : d.indexes) keep.push_back(ix->def);
  d.indexes.clear();
  d.cur = nullptr;
  d.rangeOn = false;
  for (auto &def : keep) {
    try {
      addIndex(def);
    } catch (const Error &) {
      // an index over a field that is gone is dropped
    }
  }
  if (!current.empty() && d.findIndex(current)) setIndexName(current);
  // The filter was parsed against the old fields, whose numbers and types may no longer hold.
  d.reparseFilter();
  d.placeCursor(0, true, true);
  d.notify(Event::DataChanged);
}

void Table::addField(FieldDef field) {
  // Goes through defineFields with the longer list, so a field can be added only while the table
  // has no records.
  std::vector<FieldDef> f = d_->fields;
  f.push_back(std::move(field));
  defineFields(std::move(f));
}

int Table::fieldCount() const { return d_->L.nf; }
const FieldDef &Table::fieldDef(int field) const { return d_->fields[static_cast<size_t>(d_->checkField(field))]; }
const std::vector<FieldDef> &Table::fieldDefs() const { return d_->fields; }

int Table::findField(std::string_view name) const {
  const auto &f = d_->fields;
  for (size_t i = 0; i < f.size(); ++i)
    if (base::equalsIgnoreCase(f[i].name, name)) return static_cast<int>(i);
  return -1;
}

int Table::fieldIndex(std::string_view name) const {
  int f = findField(name);
  if (f < 0) throw Error("Field '" + std::string(name) + "' not found in table '" + d_->name + "'");
  return f;
}

// ---------------------------------------------------------------- field access

bool Table::isNull(int field) const { return !d_->present(d_->checkField(field)); }

std::string_view Table::text(int field) const {
  const Impl &d = *d_;
  int f = d.checkField(field);
  if (!isTextType(d.L.types[f])) throw Error("Field '" + d.fields[f].name + "' is not a text field");
  // The text is returned as a view, not a copy. A caller that wants to keep it past an edit or a
  // move should use asString.
  if (d.state != State::Browse) return d.buf.text(f);
  const Rec *r = d.curRec();
  if (!r || !d.L.present(r, f)) return {};
  return d.L.str(r, f);
}

Value Table::value(int field) const {
  const Impl &d = *d_;
  int f = d.checkField(field);
  if (!d.present(f)) return {};
  FieldType t = d.L.types[f];
  if (isTextType(t)) return Value(text(f));
  // present() returned true above, so in Browse there is a current record and r is not null in the
  // reads below.
  const bool ed = d.state != State::Browse;
  const Rec *r = d.curRec();
  if (t == FieldType::Double) return Value(ed ? d.buf.dbl(f) : d.L.dbl(r, f));
  int32_t v = ed ? d.buf.i32(f) : d.L.i32(r, f);
  if (t == FieldType::Bool) return Value(v != 0);
  return Value(v);
}

std::string Table::asString(int field) const {
  const Impl &d = *d_;
  int f = d.checkField(field);
  if (!d.present(f)) return {};
  FieldType t = d.L.types[f];
  if (isTextType(t)) return std::string(text(f));
  return value(f).asString();
}

int Table::asInt(int field) const {
  const Impl &d = *d_;
  int f = d.checkField(field);
  if (!d.present(f)) return 0;
  FieldType t = d.L.types[f];
  if (isTextType(t)) {
    std::string_view s = text(f);
    // Blank text counts as 0, like a null, but other text that is not a whole number throws:
    // "12.5" is refused here, while Value::asInt would give 12.
    if (trimBlanks(s).empty()) return 0;
    int64_t v = 0;
    if (!parseInt(s, v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      throw Error("'" + std::string(s) + "' is not a valid integer value (field '" + d.fields[f].name + "')");
    return static_cast<int>(v);
  }
  if (t == FieldType::Double) {
    double x = d.state != State::Browse ? d.buf.dbl(f) : d.L.dbl(d.curRec(), f);
    // Negated so that NaN throws too. What passes can be rounded and cast to int without overflow.
    if (!(std::fabs(x) <= 2147483647.0))
      throw Error(base::formatGeneral(x) + " is outside the integer range (field '" + d.fields[f].name + "')");
    return static_cast<int>(roundEven(x));
  }
  return d.state != State::Browse ? d.buf.i32(f) : d.L.i32(d.curRec(), f);
}

double Table::asDouble(int field) const {
  const Impl &d = *d_;
  int f = d.checkField(field);
  if (!d.present(f)) return 0;
  FieldType t = d.L.types[f];
  if (isTextType(t)) {
    std::string_view s = text(f);
    if (trimBlanks(s).empty()) return 0;
    double v = 0;
    if (!parseReal(s, v))
      throw Error("'" + std::string(s) + "' is not a valid number (field '" + d.fields[f].name + "')");
    return v;
  }
  if (t == FieldType::Double) return d.state != State::Browse ? d.buf.dbl(f) : d.L.dbl(d.curRec(), f);
  return d.state != State::Browse ? d.buf.i32(f) : d.L.i32(d.curRec(), f);
}

bool Table::asBool(int field) const {
  const Impl &d = *d_;
  int f = d.checkField(field);
  if (!d.present(f)) return false;
  FieldType t = d.L.types[f];
  if (isTextType(t)) {
    std::string_view s = trimBlanks(text(f));
    if (s.empty()) return false;
    // The first letter alone decides for text: "Yes" and "t" are true, "No" and "f" false. Text
    // that starts with anything else, digits included, throws.
    char c = s[0];
    if (c == 'T' || c == 't' || c == 'Y' || c == 'y') return true;
    if (c == 'F' || c == 'f' || c == 'N' || c == 'n') return false;
    throw Error("'" + std::string(s) + "' is not a valid boolean value (field '" + d.fields[f].name + "')");
  }
  return asDouble(f) != 0;
}

std::string Table::recordLine(char sep) const {
  std::string out;
  for (int f = 0; f < d_->L.nf; ++f) {
    out += asString(f);
    // The separator follows each field, the last one too: two fields a and b with ';' give "a;b;".
    // A null field leaves nothing between its separators.
    out += sep;
  }
  return out;
}

// ---------------------------------------------------------------- setters

namespace {

void storeInt(Table::Impl &d, int f, int64_t v) {
  const FieldDef &def = d.fields[static_cast<size_t>(f)];
  FieldType t = def.type;
  // The narrower limits come first so that the message can name them. A refused value throws
  // before the buffer is touched.
  if (t == FieldType::Int16 && (v < -32768 || v > 32767))
    throw Error(std::to_string(v) + " is not a valid value for field '" + def.name +
                "'. The allowed range is -32768 to 32767");
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw Error(std::to_string(v) + " is not a valid value for field '" + def.name + "'");
  d.buf.setI32(f, static_cast<int32_t>(v));
}

void changed(Table::Impl &d, int f) {
  // Set before anyone is told: a listener or hook that moves the cursor runs checkBrowse, which
  // posts a modified record but drops an unmodified one. The buffer must hold the new value by
  // now.
  d.modified = true;
  d.notify(Event::RecordChanged);
  d.fieldChanged(f);
}

}  // namespace

void Table::setString(int field, std::string_view v) {
  Impl &d = *d_;
  int f = d.checkField(field);
  d.needEdit();
  const FieldDef &def = d.fields[static_cast<size_t>(f)];
  switch (def.type) {
    case FieldType::String:
      // Text that is too long is cut, not refused: "abcd" in a field of size 3 is stored as "abc".
      // Memo and Blob texts have no such limit.
      if (v.size() > static_cast<size_t>(def.size)) v = v.substr(0, static_cast<size_t>(def.size));
      [[fallthrough]];
    case FieldType::Memo:
    case FieldType::Blob:
      // an empty text is stored as null: both read as "" and sort alike
      d.buf.setText(f, v);
      break;
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::AutoInc: {
      // Blank text clears a number field instead of failing.
      if (trimBlanks(v).empty()) {
        d.buf.setNull(f);
        break;
      }
      int64_t x = 0;
      if (!parseInt(v, x)) throw Error("'" + std::string(v) + "' is not a valid integer value for field '" + def.name + "'");
      storeInt(d, f, x);
      break;
    }
    case FieldType::Double: {
      if (trimBlanks(v).empty()) {
        d.buf.setNull(f);
        break;
      }
      double x = 0;
      if (!parseReal(v, x)) throw Error("'" + std::string(v) + "' is not a valid number for field '" + def.name + "'");
      d.buf.setDbl(f, x);
      break;
    }
    case FieldType::Bool: {
      std::string_view t = trimBlanks(v);
      if (t.empty()) d.buf.setNull(f);
      else if (prefixOfWord(t, "true")) d.buf.setI32(f, 1);
      else if (prefixOfWord(t, "false")) d.buf.setI32(f, 0);
      else throw Error("'" + std::string(v) + "' is not a valid boolean value for field '" + def.name + "'");
      break;
    }
  }
  // A value refused above throws past this line, so it neither marks the record as modified nor
  // runs the hooks.
  changed(d, f);
}

void Table::setInt(int field, int v) {
  Impl &d = *d_;
  int f = d.checkField(field);
  d.needEdit();
  switch (d.L.types[f]) {
    case FieldType::Double: d.buf.setDbl(f, v); break;
    case FieldType::Bool: d.buf.setI32(f, v != 0); break;
    case FieldType::String:
    case FieldType::Memo:
    // setString calls changed() itself, so this returns instead of breaking; otherwise listeners
    // and hooks would run twice.
    case FieldType::Blob: setString(f, base::formatInt(v)); return;
    default: storeInt(d, f, v);
  }
  changed(d, f);
}

void Table::setDouble(int field, double v) {
  Impl &d = *d_;
  int f = d.checkField(field);
  d.needEdit();
  switch (d.L.types[f]) {
    case FieldType::Double: d.buf.setDbl(f, v); break;
    case FieldType::Bool: d.buf.setI32(f, v != 0); break;
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Blob: setString(f, base::formatGeneral(v)); return;
    default:
      // Keeps NaN and values too large for int64_t away from the cast. storeInt then applies the
      // field's own limits to the rounded number, so 2.5 is stored as 2.
      if (!(std::fabs(v) < 9.2e18))
        throw Error(base::formatGeneral(v) + " is not a valid value for field '" + d.fields[f].name + "'");
      storeInt(d, f, roundEven(v));
  }
  changed(d, f);
}

void Table::setBool(int field, bool v) {
  Impl &d = *d_;
  int f = d.checkField(field);
  d.needEdit();
  switch (d.L.types[f]) {
    case FieldType::Double: d.buf.setDbl(f, v ? 1 : 0); break;
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Blob: setString(f, v ? "True" : "False"); return;
    default: d.buf.setI32(f, v ? 1 : 0);
  }
  changed(d, f);
}

void Table::setNull(int field) {
  Impl &d = *d_;
  int f = d.checkField(field);
  d.needEdit();
  d.buf.setNull(f);
  changed(d, f);
}

void Table::setValue(int field, const Value &v) {
  switch (v.kind()) {
    case Value::Kind::Null: setNull(field); break;
    case Value::Kind::Int: {
      // The value stays 64 bits wide up to storeInt. Passed through setInt it would first be
      // narrowed to int, and 4294967297 would be stored as 1 without an error.
      int64_t x = v.asInt();
      Impl &d = *d_;
      int f = d.checkField(field);
      FieldType t = d.L.types[f];
      if (isIntType(t)) {
        d.needEdit();
        storeInt(d, f, x);
        changed(d, f);
      } else if (t == FieldType::Double) {
        setDouble(field, static_cast<double>(x));
      } else if (isTextType(t)) {
        setString(field, base::formatInt(x));
      } else {
        setBool(field, x != 0);
      }
      break;
    }
    case Value::Kind::Double: setDouble(field, v.asDouble()); break;
    case Value::Kind::Bool: setBool(field, v.asBool()); break;
    case Value::Kind::Text: setString(field, v.text()); break;
  }
}

// ---------------------------------------------------------------- records

void Table::append() {
  Impl &d = *d_;
  // Posts or drops the open record before its buffer is reset. savedCur is taken afterwards
  // because that post may move the cursor; cancel goes back to it.
  d.checkBrowse();
  d.buf.reset(d.L);
  d.savedCur = d.curId;
  d.insertBefore = 0;
  d.modified = false;
  d.state = State::Insert;
  d.notify(Event::StateChanged);
}

void Table::insert() {
  Impl &d = *d_;
  d.checkBrowse();
  d.buf.reset(d.L);
  d.savedCur = d.curId;
  // The new record is to come before the current one in the natural order. In an empty view curId
  // is 0, and insert then acts like append.
  d.insertBefore = d.curId;
  d.modified = false;
  d.state = State::Insert;
  d.notify(Event::StateChanged);
}

void Table::edit() {
  Impl &d = *d_;
  // A second call during an edit or insert keeps the buffer; loading it again would lose the
  // values already set.
  if (d.state != State::Browse) return;
  if (!d.curId) throw Error("Cannot edit: table '" + d.name + "' has no record in view");
  d.buf.load(d.L, d.recs[d.curId]);
  // doPost writes to this id, so the post goes to the record loaded here whatever becomes of
  // curId.
  d.editId = d.curId;
  d.modified = false;
  d.state = State::Edit;
  d.notify(Event::StateChanged);
}

bool Table::post() { return d_->doPost(); }

bool Table::tryPost(std::string *error, bool *stillInView) {
  try {
    bool in = d_->doPost();
    if (stillInView) *stillInView = in;
    return true;
  } catch (const Error &e) {
    if (error) *error = e.what();
    return false;
  }
}

void Table::cancel() {
  Impl &d = *d_;
  if (d.state == State::Browse) return;
  if (d.state == State::Insert) d.curId = d.savedCur;
  d.state = State::Browse;
  d.modified = false;
  // The record returned to may no longer be in view, in which case the cursor goes to the first
  // visible one.
  d.resyncCursor();
  d.notify(Event::StateChanged);
}

void Table::deleteRecord() {
  Impl &d = *d_;
  if (d.state == State::Insert) {
    // A record being inserted is not stored yet, so deleting it is the same as giving it up.
    cancel();
    return;
  }
  if (d.state == State::Edit) {
    d.state = State::Browse;
    d.modified = false;
    d.notify(Event::StateChanged);
  }
  if (!d.curId) throw Error("Cannot delete: table '" + d.name + "' has no record in view");
  uint32_t id = d.curId;
  // Found first, because after the removal the record has no place from which to look for the next
  // one.
  uint32_t successor = d.nextVisibleAfter(id);
  d.removeEverywhere(id);
  // The heap reads the record's size to give its block back, so the free comes before the slot is
  // cleared. The empty slot stays, and a bookmark to this id is then no longer valid.
  d.heap.free(d.recs[id]);
  d.recs[id] = nullptr;
  d.pass[id] = 0;
  --d.live;
  d.curId = 0;
  d.settleAfterLoss(successor);
  d.notify(Event::DataChanged);
}

void Table::emptyTable() {
  Impl &d = *d_;
  d.state = State::Browse;
  d.modified = false;
  d.freeAll();
  // Ids start again at 1 after this. Without a new epoch an old bookmark to record 3 would match
  // whichever record is third next.
  ++d.epoch;
  d.lastOrd = 0;
  d.autoinc = 0;
  d.natural.clear();
  for (auto &ix : d.indexes) {
    ix->list.clear();
    // An empty list is a correct index of no records, so it counts as built and later posts can
    // keep it up to date.
    ix->built = true;
  }
  if (d.filterActive()) d.trackPass();
  d.placeCursor(0, true, true);
  d.notify(Event::DataChanged);
}

bool Table::appendRecord(std::initializer_list<Value> values) {
  append();
  int f = 0;
  for (const Value &v : values) {
    if (f >= d_->L.nf) break;
    // Nulls are skipped, which lets an AutoInc field get its number in doPost. Values beyond the
    // last field are ignored, and fields without a value stay null.
    if (!v.isNull()) setValue(f, v);
    ++f;
  }
  // Set even if all values were null, so that a before-post hook that moves the cursor makes
  // checkBrowse post the record, not drop it.
  d_->modified = true;
  return post();
}

State Table::state() const { return d_->state; }
bool Table::modified() const { return d_->modified; }
void Table::disableConstraints() { ++d_->constraintsOff; }
void Table::enableConstraints() {
  // Calls nest by counting; one call too many is ignored, so it cannot cancel a later disable.
  if (d_->constraintsOff > 0) --d_->constraintsOff;
}
bool Table::constraintsEnabled() const { return d_->constraintsOff == 0; }

// ---------------------------------------------------------------- cursor

void Table::first() {
  Impl &d = *d_;
  d.checkBrowse();
  d.placeCursor(d.firstVisible(), true, false);
  d.notify(Event::Scrolled);
}

void Table::last() {
  Impl &d = *d_;
  d.checkBrowse();
  d.placeCursor(d.lastVisible(), false, true);
  d.notify(Event::Scrolled);
}

void Table::next() {
  Impl &d = *d_;
  d.checkBrowse();
  Pos p, out;
  // Without a place in the order, for instance with no current record, the move becomes a jump to
  // the first visible one.
  if (!d.curPos(p)) {
    d.placeCursor(d.firstVisible(), true, false);
    return;
  }
  if (d.scanFwd(p, false, out)) {
    d.curId = d.order().at(out);
    d.cpos = out;  // the order did not change: the cache follows the cursor
    d.cid = d.curId;
    d.bof = d.eof = false;
    d.prefetchAhead(out);
    d.notify(Event::Scrolled);
  } else {
    // Raised by the attempt to go past the last record, not by arriving on it, so a loop of
    // first() and next() until eof() visits the last record too. The cursor stays where it is and
    // no Scrolled is sent.
    d.eof = true;
  }
}

void Table::prior() {
  Impl &d = *d_;
  d.checkBrowse();
  Pos p, out;
  if (!d.curPos(p)) {
    d.placeCursor(d.firstVisible(), true, false);
    return;
  }
  if (d.scanBack(p, false, out)) {
    d.curId = d.order().at(out);
    d.cpos = out;
    d.cid = d.curId;
    d.bof = d.eof = false;
    d.notify(Event::Scrolled);
  } else {
    d.bof = true;
  }
}

int Table::moveBy(int distance) {
  int moved = 0;
  while (distance > 0) {
    uint32_t before = d_->curId;
    next();
    // An unchanged id means the end was reached. From the eighth of ten records, moveBy(5) makes
    // two moves and returns 2; backwards the count is negative.
    if (d_->curId == before) break;
    ++moved;
    --distance;
  }
  while (distance < 0) {
    uint32_t before = d_->curId;
    prior();
    if (d_->curId == before) break;
    --moved;
    ++distance;
  }
  return moved;
}

bool Table::bof() const { return d_->bof; }
bool Table::eof() const { return d_->eof; }
bool Table::isEmpty() const { return recordCount() == 0; }

int Table::recordCount() const {
  const Impl &d = *d_;
  const detail::OrderList &o = d.order();
  if (!d.rangeOn && !d.filterActive()) return static_cast<int>(o.size());
  size_t lo, hi;
  d.rangeBounds(lo, hi);
  if (hi <= lo) return 0;
  if (!d.filterActive()) return static_cast<int>(hi - lo);
  if (!d.rangeOn) return static_cast<int>(o.passTotal());
  // With both a range and a filter, the passing entries before each bound are subtracted: 4 before
  // lo and 11 before hi leave 7 in view.
  return static_cast<int>(o.passBefore(hi, d.pass) - o.passBefore(lo, d.pass));
}

int Table::totalCount() const { return static_cast<int>(d_->live); }

int Table::recNo() const {
  const Impl &d = *d_;
  if (d.state == State::Insert) return 0;
  Pos p;
  if (!d.curPos(p)) return 0;
  const detail::OrderList &o = d.order();
  size_t g = o.global(p);
  size_t lo = 0, hi = 0;
  if (d.rangeOn) d.rangeBounds(lo, hi);
  // Places count from 0 and record numbers from 1: the entry at 12 in a range that starts at 10 is
  // number 3. With a filter the passing entries are counted the same way.
  if (!d.filterActive()) return static_cast<int>(g - lo + 1);
  return static_cast<int>(o.passBefore(g, d.pass) - (d.rangeOn ? o.passBefore(lo, d.pass) : 0) + 1);
}

bool Table::setRecNo(int n) {
  Impl &d = *d_;
  d.checkBrowse();
  // A number outside the view leaves the cursor where it is, but an open edit has already been
  // posted or dropped by checkBrowse.
  if (n < 1 || n > recordCount()) return false;
  const detail::OrderList &o = d.order();
  size_t lo, hi;
  d.rangeBounds(lo, hi);
  Pos p;
  if (!d.filterActive()) {
    p = o.posOf(lo + static_cast<size_t>(n - 1));
  } else {
    // The inverse of recNo: k counts passing entries from 0 over the whole order. With 4 of them
    // before the range, record 3 of the view is k = 6.
    size_t k = (d.rangeOn ? o.passBefore(lo, d.pass) : 0) + static_cast<size_t>(n - 1);
    if (!o.nthPass(k, d.pass, p)) return false;
  }
  d.placeCursor(o.at(p), false, false);
  d.notify(Event::Scrolled);
  return true;
}

Bookmark Table::bookmark() const {
  const Impl &d = *d_;
  if (!d.curId || d.state == State::Insert) return {};
  return {d.curId, d.epoch};
}

bool Table::bookmarkValid(Bookmark b) const {
  const Impl &d = *d_;
  // Fails for an empty bookmark, one from before the table was emptied, and one whose record was
  // deleted.
  return b.id != 0 && b.epoch == d.epoch && b.id < d.recs.size() && d.recs[b.id] != nullptr;
}

bool Table::gotoBookmark(Bookmark b) {
  Impl &d = *d_;
  d.checkBrowse();
  // A record that exists but is hidden by the filter or the range is refused too, and the cursor
  // does not move.
  if (!bookmarkValid(b) || !d.visible(b.id)) return false;
  // the caller is about to read or edit the record: its first lines are asked for now
  const char *r = reinterpret_cast<const char *>(d.recs[b.id]);
  for (int line = 0; line < 4; ++line) __builtin_prefetch(r + 64 * line);
  d.placeCursor(b.id, false, false);
  d.notify(Event::Scrolled);
  return true;
}

// ---------------------------------------------------------------- notifications

int Table::addListener(Listener listener) {
  // Listeners and the three kinds of hooks draw their ids from one counter, so an id is unique
  // among them all and removeHook can try each hook list in turn.
  int id = d_->nextListener++;
  d_->listeners.add(id, std::move(listener));
  return id;
}

void Table::removeListener(int id) {
  d_->listeners.remove(id);
}

int Table::addBeforePost(RecordHook hook) {
  int id = d_->nextListener++;
  d_->beforePost.add(id, std::move(hook));
  return id;
}

int Table::addAfterPost(RecordHook hook) {
  int id = d_->nextListener++;
  d_->afterPost.add(id, std::move(hook));
  return id;
}

int Table::addFieldChange(FieldHook hook) {
  int id = d_->nextListener++;
  d_->fieldHooks.add(id, std::move(hook));
  return id;
}

void Table::removeHook(int id) {
  d_->beforePost.remove(id);
  d_->afterPost.remove(id);
  d_->fieldHooks.remove(id);
}

// ---------------------------------------------------------------- reading the view

Value Table::Impl::recValue(const Rec *r, int f) const {
  // Reads any stored record, not just the current one, and never the edit buffer: values not yet
  // posted do not show in asStringAt and valueAt.
  if (!r || !L.present(r, f)) return {};
  FieldType t = L.types[f];
  if (isTextType(t)) return Value(L.str(r, f));
  if (t == FieldType::Double) return Value(L.dbl(r, f));
  if (t == FieldType::Bool) return Value(L.i32(r, f) != 0);
  return Value(L.i32(r, f));
}

uint32_t Table::Impl::idAtView(int n) const {
  // Finds the record the way setRecNo does, but moves no cursor and posts nothing. A number
  // outside the view gives 0, which the callers turn into an empty result.
  if (n < 1 || n > self->recordCount()) return 0;
  const OrderList &o = order();
  size_t lo, hi;
  rangeBounds(lo, hi);
  Pos p;
  if (!filterActive()) {
    p = o.posOf(lo + static_cast<size_t>(n - 1));
  } else {
    size_t k = (rangeOn ? o.passBefore(lo, pass) : 0) + static_cast<size_t>(n - 1);
    if (!o.nthPass(k, pass, p)) return 0;
  }
  return o.at(p);
}

std::string Table::asStringAt(int n, int field) const {
  int f = d_->checkField(field);
  uint32_t id = d_->idAtView(n);
  return id ? d_->recValue(d_->recs[id], f).asString() : std::string();
}

Value Table::valueAt(int n, int field) const {
  int f = d_->checkField(field);
  uint32_t id = d_->idAtView(n);
  return id ? d_->recValue(d_->recs[id], f) : Value();
}

void Table::disableControls() { ++d_->controlsOff; }

void Table::enableControls() {
  if (d_->controlsOff == 0) return;
  // The last of the nested calls sends one DataChanged for all that was held back, whether or not
  // anything changed.
  if (--d_->controlsOff == 0) d_->notify(Event::DataChanged);
}

bool Table::controlsDisabled() const { return d_->controlsOff > 0; }

}  // namespace land::table
