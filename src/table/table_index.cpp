// Indexes, key searches, ranges and filters of the in-memory table.
#include "table/table_impl.h"

#include "base/numtext.h"

#include <charconv>
#include <cmath>

namespace land::table {

using detail::Index;
using detail::isTextType;
using detail::KeyPart;
using detail::KeyVal;
using detail::Rec;
using detail::Pos;
using detail::kOrdGap;

// ---------------------------------------------------------------- Impl helpers

namespace {

// Key searches and ranges read the key parts of the current index, so the callers use this to
// throw before they touch any state. `what` is the method name put in the message.
void needIndex(const Table::Impl &d, const char *what) {
  if (!d.cur) throw Error(std::string(what) + ": table '" + d.name + "' has no current index");
}

}  // namespace


// Turns the field names of a definition into key parts, in the order they are listed, and throws
// on an empty list or an unknown name. It changes nothing in the table, so callers can use it to
// test a definition first.
std::vector<KeyPart> Table::Impl::partsFor(const IndexDef &def) const {
  std::vector<std::string> names = detail::splitFieldList(def.fields);
  if (names.empty()) throw Error("Index '" + def.name + "' of table '" + name + "' has no field");
  std::vector<std::string> desc = detail::splitFieldList(def.descFields);
  std::vector<std::string> ci = detail::splitFieldList(def.caseInsFields);
  auto listed = [](const std::vector<std::string> &l, std::string_view n) {
    for (auto &x : l)
      if (base::equalsIgnoreCase(x, n)) return true;
    return false;
  };
  std::vector<KeyPart> parts;
  for (auto &n : names) {
    int f = -1;
    for (size_t i = 0; i < fields.size(); ++i)
      if (base::equalsIgnoreCase(fields[i].name, n)) f = static_cast<int>(i);
    if (f < 0) throw Error("Field '" + n + "' not found in table '" + name + "' (index '" + def.name + "')");
    KeyPart k;
    k.field = f;
    k.type = fields[static_cast<size_t>(f)].type;
    // The option bit applies to every field of the index, the list only to the fields named in it.
    // With fields "A;B", no bit and descFields "b", A ascends and B descends, since names are
    // compared without case.
    k.desc = (def.options & ixDescending) != 0 || listed(desc, n);
    k.ci = (def.options & ixCaseInsensitive) != 0 || listed(ci, n);
    k.size = fields[static_cast<size_t>(f)].size;
    parts.push_back(k);
  }
  return parts;
}

Index *Table::Impl::findIndex(std::string_view n) const {
  for (auto &ix : indexes)
    if (base::equalsIgnoreCase(ix->def.name, n)) return ix.get();
  return nullptr;
}

// Ids are given in insertion order by walking `natural`, which makes this the input for building
// any index list.
std::vector<uint32_t> Table::Impl::liveIds() const {
  std::vector<uint32_t> ids;
  ids.reserve(live);
  Pos p;
  // The loop below reads a position before it advances, so an empty list has to leave here.
  if (natural.size() == 0) return ids;
  p = natural.posOf(0);
  do ids.push_back(natural.at(p));
  while (natural.advance(p));
  return ids;
}

// Has to run before the list of an index that may not be built is read. The idle count is reset
// even when the list is already built, so each use puts off the moment when keepUp lets the index
// go.
void Table::Impl::ensureBuilt(Index &ix) {
  ix.idle = 0;
  if (ix.built) return;
  ix.list.build(liveIds());
  ix.built = true;
}

// An index that is not current and has not been used for many changes is let
// go, and built again in one sort when it is next used: keeping it in order
// through every one of those changes costs more than that sort.
bool Table::Impl::keepUp(Index &ix) {
  // An index that is not built needs no upkeep: its later build reads the records as they are by
  // then.
  if (!ix.built) return false;
  // The test for the current index comes first, so its changes are not counted. With 10000 live
  // records the 2501st change since the last use lets the index go; with 2000 records the floor of
  // 1024 applies instead of 500.
  if (&ix == cur || ++ix.idle <= std::max<size_t>(1024, live / 4)) return true;
  ix.list.clear();
  ix.built = false;
  return false;
}

// Evaluates the filter for every record, even while filtering is switched off, so that setFiltered
// need not evaluate anything. Id 0 and deleted ids get 0.
void Table::Impl::recomputePass() {
  pass.assign(recs.size(), 0);
  if (!expr) return;
  for (size_t id = 1; id < recs.size(); ++id)
    if (recs[id]) pass[id] = expr->eval(detail::RecSource(&L, recs[id])) ? 1 : 0;
}

// Pass counts are kept for one list only, the current order, and only while the filter is active.
// Call this after a change of `cur`, `expr`, `filtered` or `pass`, with `pass` up to date and the
// current list built, because the counts are made from both.
void Table::Impl::trackPass() {
  natural.dropPass();
  for (auto &ix : indexes) ix->list.dropPass();
  if (filterActive()) order().rebuildPass(pass);
}

void Table::Impl::reparseFilter() {
  if (!expr) {
    recomputePass();
    trackPass();
    return;
  }
  std::string err;
  expr = detail::FilterExpr::parse(filterText, fields, filterOpts, err);
  // Text and expression are dropped together, so filterText does not name a filter that is no
  // longer applied. `filtered` keeps its value.
  if (!expr) filterText.clear();
  recomputePass();
  trackPass();
}

// Converts a search value to the form in which a key of this field is compared. The key starts out
// as null and becomes a value only on the paths that set `null` to false.
KeyVal Table::Impl::keyFor(const KeyPart &part, const Value &v) const {
  KeyVal k;
  if (v.isNull()) return k;
  const FieldDef &def = fields[static_cast<size_t>(part.field)];
  if (isTextType(part.type)) {
    k.str = v.asString();
    // Only String fields have their key cut to the field size: with size 5 the search text
    // "Johnson" becomes "Johns". Other text types keep the full length.
    if (part.type == FieldType::String && k.str.size() > static_cast<size_t>(def.size))
      k.str.resize(static_cast<size_t>(def.size));
    k.null = k.str.empty();  // stored texts are never empty: "" is null
    return k;
  }
  // A text given for a field that is not a text field has to be parsed; blanks around it do not
  // count.
  if (v.kind() == Value::Kind::Text) {
    std::string_view t = v.text();
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (t.empty()) return k;  // an empty text is a null key, as assigning it to the field would be
    if (part.type == FieldType::Bool) {
      std::string_view low = t;
      // Only the first letter decides, in either case: "yes" and "T" give 1, "no" gives 0, and "1"
      // is refused with an error.
      bool tr = !low.empty() && (low[0] == 'T' || low[0] == 't' || low[0] == 'Y' || low[0] == 'y');
      bool fa = !low.empty() && (low[0] == 'F' || low[0] == 'f' || low[0] == 'N' || low[0] == 'n');
      if (!tr && !fa) throw Error("'" + std::string(t) + "' is not a valid boolean value for field '" + def.name + "'");
      k.null = false;
      k.num = tr ? 1 : 0;
      return k;
    }
    // std::from_chars does not accept a leading plus sign, so it is removed here. A lone "+"
    // leaves an empty text, which the check below refuses.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double x = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), x);
    // The whole text must be used up: "12abc" parses as 12 but stops at the "a" and throws. A
    // number outside the range of double throws as well.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
      throw Error("'" + v.text() + "' is not a valid value for field '" + def.name + "'");
    k.null = false;
    // The number is not rounded to the field type, so "2.5" stays 2.5 as a key even for an integer
    // field.
    k.num = x;
    return k;
  }
  k.null = false;
  k.num = v.kind() == Value::Kind::Bool ? (v.asBool() ? 1 : 0) : v.asDouble();
  // Any number other than zero counts as true, so a search for 5 in a Bool field looks for 1.
  if (part.type == FieldType::Bool) k.num = k.num != 0 ? 1 : 0;
  return k;
}

// The shorter of the two lists decides: two values for an index of three fields give a key for its
// first two fields, and surplus values are ignored.
std::vector<KeyVal> Table::Impl::keysFor(const std::vector<KeyPart> &parts, const Value *v, size_t count) const {
  std::vector<KeyVal> out;
  size_t n = std::min(parts.size(), count);
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.push_back(keyFor(parts[i], v[i]));
  return out;
}

// ---------------------------------------------------------------- indexes

void Table::addIndex(std::string_view name, std::string_view fields, unsigned options,
                     std::string_view descFields, std::string_view caseInsFields) {
  addIndex(IndexDef(std::string(name), std::string(fields), options, std::string(descFields),
                    std::string(caseInsFields)));
}

// A name already in use, compared without case, has its definition replaced in the same Index
// object, so `cur` stays valid if it points there.
void Table::addIndex(const IndexDef &def) {
  Impl &d = *d_;
  if (def.name.empty()) throw Error("An index of table '" + d.name + "' has no name");
  std::vector<KeyPart> parts = d.partsFor(def);  // throws before anything changes
  d.checkBrowse();
  Index *existing = d.findIndex(def.name);
  bool wasCurrent = existing && existing == d.cur;
  uint32_t keep = d.curId;
  Index *ix = existing;
  if (!ix) {
    // Each Index is allocated on its own, so pointers to it survive when the vector grows.
    d.indexes.push_back(std::make_unique<Index>());
    ix = d.indexes.back().get();
  }
  ix->def = def;
  d.attachList(ix->list);
  ix->list.parts = std::move(parts);
  ix->list.clear();
  // Without records the empty list is already complete. Otherwise the sort waits until ensureBuilt
  // is called for this index.
  ix->built = d.live == 0;
  // order() hands out the list of the current index without checking that it is built, so this one
  // cannot wait. The range goes because its keys were made for the former key parts.
  if (wasCurrent) {
    d.ensureBuilt(*ix);
    d.rangeOn = false;
    d.trackPass();
    d.curId = keep;
    d.resyncCursor();
    d.notify(Event::DataChanged);
  }
}

void Table::addIndexes(std::initializer_list<IndexDef> defs) {
  for (auto &def : defs) addIndex(def);
}

bool Table::deleteIndex(std::string_view name) {
  Impl &d = *d_;
  Index *ix = d.findIndex(name);
  // An unknown name leaves before checkBrowse.
  if (!ix) return false;
  d.checkBrowse();
  bool wasCurrent = ix == d.cur;
  for (size_t i = 0; i < d.indexes.size(); ++i)
    if (d.indexes[i].get() == ix) {
      // This destroys the Index. `name` may be a view into its definition, as when
      // deleteAllIndexes calls, so it must not be read from here on.
      d.indexes.erase(d.indexes.begin() + static_cast<ptrdiff_t>(i));
      break;
    }
  if (wasCurrent) {
    // `cur` and the cached cursor position may still point into the destroyed Index; both are
    // cleared before trackPass and resyncCursor work with the order, which is now insertion order.
    d.cur = nullptr;
    d.rangeOn = false;
    d.clist = nullptr;
    d.trackPass();
    d.resyncCursor();
    d.notify(Event::DataChanged);
  }
  return true;
}

void Table::deleteAllIndexes() {
  while (!d_->indexes.empty()) deleteIndex(d_->indexes.back()->def.name);
}

bool Table::hasIndex(std::string_view name) const { return d_->findIndex(name) != nullptr; }

std::vector<IndexDef> Table::indexDefs() const {
  std::vector<IndexDef> out;
  for (auto &ix : d_->indexes) out.push_back(ix->def);
  return out;
}

// An empty name selects insertion order. An unknown name throws before anything changes.
void Table::setIndexName(std::string_view name) {
  Impl &d = *d_;
  Index *ix = nullptr;
  if (!name.empty()) {
    ix = d.findIndex(name);
    if (!ix) throw Error("Index '" + std::string(name) + "' not found in table '" + d.name + "'");
  }
  d.checkBrowse();
  if (ix == d.cur) return;  // the same index: nothing changes, a range stays
  // The list must be complete before it becomes the current order, since trackPass and
  // resyncCursor use it at once.
  if (ix) d.ensureBuilt(*ix);
  d.cur = ix;
  d.rangeOn = false;
  // The cached position belongs to the list of the former order.
  d.clist = nullptr;
  d.trackPass();
  d.resyncCursor();
  d.notify(Event::DataChanged);
}

const std::string &Table::indexName() const { return d_->cur ? d_->cur->def.name : d_->none; }
int Table::indexFieldCount() const { return d_->cur ? static_cast<int>(d_->cur->list.parts.size()) : 0; }

int Table::indexField(int i) const {
  // Without a current index there are no valid numbers; with an index of two fields, 0 and 1 are
  // valid.
  if (!d_->cur || i < 0 || i >= indexFieldCount()) throw Error("No index field " + std::to_string(i));
  return d_->cur->list.parts[static_cast<size_t>(i)].field;
}

// ---------------------------------------------------------------- searches

bool Table::Impl::findKeyIn(const Value *key, size_t count) {
  needIndex(*this, "findKey");
  checkBrowse();
  const detail::OrderList &o = order();
  size_t n = std::min(count, o.parts.size());
  // An empty key finds nothing here, whereas countKey takes it as matching every record.
  if (n == 0) return false;
  scratch.resize(n);
  for (size_t i = 0; i < n; ++i) scratch[i] = keyFor(o.parts[i], key[i]);
  const KeyVal *k = scratch.data();
  detail::KeyPrefix kp = o.prefixOfKey(k, n);
  Pos p;
  if (!o.seekLower(k, n, kp, p)) return false;
  // With neither filter nor range no record of the order is hidden, and the visibility test can be
  // skipped.
  const bool all = !filterActive() && !rangeOn;
  // Records with equal leading fields lie next to each other, so the walk starts at the first and
  // ends at the first that differs. With keys 5, 5, 7 and a search for 5, a hidden first record
  // leads to the second; if both are hidden, the 7 ends the search and the cursor is not placed.
  for (;;) {
    if (o.compareAt(k, n, kp, p) != 0) return false;
    uint32_t id = o.at(p);
    if (all || visible(id)) {
      placeCursor(id, false, false);
      notify(Event::Scrolled);
      return true;
    }
    if (!o.advance(p)) return false;
  }
}

bool Table::findKey(const std::vector<Value> &key) { return d_->findKeyIn(key.data(), key.size()); }
bool Table::findKey(std::initializer_list<Value> key) { return d_->findKeyIn(key.begin(), key.size()); }

// Counts the visible records whose leading index fields equal the key. The index need not be the
// current one, and is built here if necessary.
int Table::countKey(std::string_view index, const std::vector<Value> &key) const {
  Impl &d = *d_;
  Index *ix = d.findIndex(index);
  if (!ix) throw Error("Index '" + std::string(index) + "' not found in table '" + d.name + "'");
  d.ensureBuilt(*ix);
  const detail::OrderList &o = ix->list;
  std::vector<KeyVal> k = d.keysFor(o.parts, key);
  size_t lo = k.empty() ? 0 : o.lowerBound(k.data(), k.size());
  size_t hi = k.empty() ? o.size() : o.upperBound(k.data(), k.size());
  if (hi <= lo) return 0;
  if (!d.filterActive() && !d.rangeOn) return static_cast<int>(hi - lo);
  // Pass counts exist for the current order only and know nothing of a range. If 12 passing
  // records lie before `hi` and 9 before `lo`, the result is 3.
  if (ix == d.cur && !d.rangeOn && o.passTracked())
    return static_cast<int>(o.passBefore(hi, d.pass) - o.passBefore(lo, d.pass));
  int n = 0;
  Pos p = o.posOf(lo);
  // The loop is bounded by `g`, so the result of advance after the last record does not matter.
  for (size_t g = lo; g < hi; ++g) {
    if (d.visible(o.at(p))) ++n;
    o.advance(p);
  }
  return n;
}

// Goes to the first visible record at or after the key and returns true. When there is none it
// goes to the last visible record with eof set and returns false.
bool Table::findNearest(const std::vector<Value> &key) {
  Impl &d = *d_;
  needIndex(d, "findNearest");
  d.checkBrowse();
  const detail::OrderList &o = d.order();
  std::vector<KeyVal> k = d.keysFor(o.parts, key);
  size_t g = k.empty() ? 0 : o.lowerBound(k.data(), k.size());
  if (d.rangeOn) {
    size_t lo, hi;
    d.rangeBounds(lo, hi);
    // A key below the range starts at the first record of the range: with `lo` 10, a position of 4
    // becomes 10.
    if (g < lo) g = lo;
  }
  Pos out;
  // When all records sort before the key, `g` equals the size and is no position to scan from.
  if (g < o.size() && d.scanFwd(o.posOf(g), true, out)) {
    d.placeCursor(o.at(out), false, false);
    d.notify(Event::Scrolled);
    return true;
  }
  d.placeCursor(d.lastVisible(), false, true);
  d.notify(Event::Scrolled);
  return false;
}

namespace {

// A search prepared once and then tested against many records; parts[i] says how keys[i] is
// compared.
struct Match {
  std::vector<KeyPart> parts;
  std::vector<KeyVal> keys;
  bool partial = false;
};

Match makeMatch(const Table &t, const Table::Impl &d, std::string_view fields, const std::vector<Value> &values,
                unsigned options) {
  Match m;
  std::vector<std::string> names = detail::splitFieldList(fields);
  // Names and values must pair up one to one, so "A;B" with a single value throws.
  if (names.empty() || names.size() != values.size())
    throw Error("locate on table '" + d.name + "': " + std::to_string(names.size()) + " fields but " +
                std::to_string(values.size()) + " values");
  for (auto &n : names) {
    KeyPart k;
    k.field = t.fieldIndex(n);
    k.type = d.fields[static_cast<size_t>(k.field)].type;
    k.desc = false;
    k.ci = (options & loCaseInsensitive) != 0;
    k.size = d.fields[static_cast<size_t>(k.field)].size;
    m.parts.push_back(k);
  }
  m.keys = d.keysFor(m.parts, values);
  m.partial = (options & loPartialKey) != 0;
  return m;
}

// All parts must match. A partial search applies to text fields with a key that is not null; other
// parts are compared as a whole.
bool matches(const Table::Impl &d, const Match &m, const Rec *r) {
  for (size_t i = 0; i < m.parts.size(); ++i) {
    const KeyPart &k = m.parts[i];
    const KeyVal &v = m.keys[i];
    if (m.partial && isTextType(k.type) && !v.null) {
      if (!d.L.present(r, k.field)) {
        if (!v.str.empty()) return false;
        continue;
      }
      std::string_view s = d.L.str(r, k.field);
      // The length is checked first, so that "Sm" does not match the key "Smi" while "Smith" does.
      if (s.size() < v.str.size() || detail::compareBytes(s.substr(0, v.str.size()), v.str, k.ci) != 0) return false;
      continue;
    }
    if (detail::compareKeyPart(d.L, k, v, r) != 0) return false;
  }
  return true;
}

// First record of the view (current order) matching m; 0 when none.
uint32_t findMatch(const Table::Impl &d, const Match &m) {
  const detail::OrderList &o = d.order();
  // The current index answers when its leading fields are exactly the
  // searched ones, compared the same way.
  bool useIndex = d.cur && !m.partial && m.parts.size() <= o.parts.size();
  // An index on A;B;C can answer a search for "A;B", but not one for "B;A" or for A alone with a
  // different case rule.
  for (size_t i = 0; useIndex && i < m.parts.size(); ++i)
    useIndex = o.parts[i].field == m.parts[i].field && o.parts[i].ci == m.parts[i].ci;
  if (useIndex) {
    size_t g = o.lowerBound(m.keys.data(), m.keys.size());
    if (g >= o.size()) return 0;
    Pos p = o.posOf(g);
    for (;;) {
      if (o.compareAt(m.keys.data(), m.keys.size(), p) != 0) return 0;
      uint32_t id = o.at(p);
      if (d.visible(id)) return id;
      if (!o.advance(p)) return 0;
    }
  }
  // With no fitting index the view is walked record by record in the current order, so the cost
  // grows with the number of records passed before the match.
  uint32_t id = d.firstVisible();
  if (!id) return 0;
  Pos p;
  if (!o.find(id, p)) return 0;
  for (;;) {
    uint32_t x = o.at(p);
    if (matches(d, m, d.recs[x]) && d.visible(x)) return x;
    Pos out;
    if (!d.scanFwd(p, false, out)) return 0;
    p = out;
  }
}

}  // namespace

// The search starts at the beginning of the view, not at the cursor, so repeating it gives the
// same record. The cursor is placed only on a match.
bool Table::locate(std::string_view fields, const std::vector<Value> &values, unsigned options) {
  Impl &d = *d_;
  d.checkBrowse();
  Match m = makeMatch(*this, d, fields, values, options);
  uint32_t id = findMatch(d, m);
  if (!id) return false;
  d.placeCursor(id, false, false);
  d.notify(Event::Scrolled);
  return true;
}

Value Table::lookup(std::string_view fields, const std::vector<Value> &values, std::string_view resultField) const {
  const Impl &d = *d_;
  int rf = fieldIndex(resultField);
  // Options of 0 mean whole values compared with case. The search is the one locate uses, so
  // records hidden by the filter or the range are not found, but the cursor is not moved.
  Match m = makeMatch(*this, d, fields, values, 0);
  uint32_t id = findMatch(d, m);
  if (!id) return {};
  const Rec *r = d.recs[id];
  if (!d.L.present(r, rf)) return {};
  FieldType t = d.L.types[rf];
  if (isTextType(t)) return Value(d.L.str(r, rf));
  if (t == FieldType::Double) return Value(d.L.dbl(r, rf));
  if (t == FieldType::Bool) return Value(d.L.i32(r, rf) != 0);
  // Types other than text, Double and Bool are read as 32-bit integers.
  return Value(d.L.i32(r, rf));
}

// ---------------------------------------------------------------- filter

bool Table::setFilter(std::string_view text, std::string *error) {
  Impl &d = *d_;
  std::string err;
  std::unique_ptr<detail::FilterExpr> e = detail::FilterExpr::parse(text, d.fields, d.filterOpts, err);
  // No expression and no error message means that the text holds no filter, which is a valid
  // result that removes the former one. On an error the former filter stays in force.
  if (!e && !err.empty()) {
    if (error) *error = err;
    return false;
  }
  d.checkBrowse();
  bool wasActive = d.filterActive();
  d.filterText.assign(text);
  d.expr = std::move(e);
  // `pass` must be renewed before trackPass, which builds its counts from it.
  d.recomputePass();
  d.trackPass();
  // If no filter was active before or is now, the view is the same as it was, and neither cursor
  // nor listeners are bothered.
  if (wasActive || d.filterActive()) {
    d.placeCursor(d.firstVisible(), true, false);
    d.notify(Event::DataChanged);
  }
  return true;
}

const std::string &Table::filter() const { return d_->filterText; }

void Table::setFiltered(bool on) {
  Impl &d = *d_;
  if (d.filtered == on) return;
  d.checkBrowse();
  bool wasActive = d.filterActive();
  d.filtered = on;
  // `pass` is kept up while filtering is off, so only the counts have to be renewed.
  d.trackPass();
  if (wasActive != d.filterActive()) {
    d.placeCursor(d.firstVisible(), true, false);
    d.notify(Event::DataChanged);
  }
}

bool Table::filtered() const { return d_->filtered; }

void Table::setFilterOptions(unsigned options) {
  Impl &d = *d_;
  if (d.filterOpts == options) return;
  d.checkBrowse();
  d.filterOpts = options;
  // Has to be read before reparseFilter, which may drop the expression and with it the active
  // state.
  bool wasActive = d.filterActive();
  d.reparseFilter();
  if (wasActive || d.filterActive()) {
    d.placeCursor(d.firstVisible(), true, false);
    d.notify(Event::DataChanged);
  }
}

unsigned Table::filterOptions() const { return d_->filterOpts; }

bool Table::checkFilter(std::string_view text, std::string *error) const {
  std::string err;
  auto e = detail::FilterExpr::parse(text, d_->fields, d_->filterOpts, err);
  if (!e && !err.empty()) {
    if (error) *error = err;
    return false;
  }
  return true;
}

bool Table::currentPassesFilter() const {
  const Impl &d = *d_;
  // The expression is applied even when filtering is switched off; without one every record
  // passes.
  if (!d.expr) return true;
  // During an edit or insert, `pass` does not reflect the values in the buffer, so these are
  // encoded as a temporary record and evaluated directly.
  if (d.state != State::Browse) {
    std::vector<unsigned char> scratch;
    const Rec *r = detail::encode(d.L, d.buf, 0, 0, scratch);
    return d.expr->eval(detail::RecSource(&d.L, r));
  }
  if (!d.curId) return false;
  return d.pass[d.curId] != 0;
}

// ---------------------------------------------------------------- range

void Table::setRange(const std::vector<Value> &start, const std::vector<Value> &end) {
  Impl &d = *d_;
  needIndex(d, "setRange");
  d.checkBrowse();
  const auto &parts = d.cur->list.parts;
  // Either bound may have fewer values than the index has fields. The keys fit the parts of this
  // index only, which is why changing the index ends the range.
  d.rangeLo = d.keysFor(parts, start);
  d.rangeHi = d.keysFor(parts, end);
  d.rangeOn = true;
  d.placeCursor(d.firstVisible(), true, false);
  d.notify(Event::DataChanged);
}

void Table::cancelRange() {
  Impl &d = *d_;
  if (!d.rangeOn) return;
  d.checkBrowse();
  d.rangeOn = false;
  // Removing the range only widens the view, so the current record can stay, unlike in setRange,
  // which goes to the first record.
  d.resyncCursor();
  d.notify(Event::DataChanged);
}

bool Table::hasRange() const { return d_->rangeOn; }

// ---------------------------------------------------------------- replacing the content

void Table::Impl::adopt(std::vector<FieldDef> newFields, std::vector<IndexDef> newIndexes, bool keepIndexes,
                        std::vector<Rec *> newRecs, detail::RecordHeap newHeap, int32_t newAutoinc) {
  // The Index objects are destroyed below, so the current one is remembered by name.
  std::string currentName = cur ? cur->def.name : std::string();
  // With keepIndexes the definitions passed in are ignored; the present ones are copied before the
  // list is cleared.
  if (keepIndexes) {
    newIndexes.clear();
    for (auto &ix : indexes) newIndexes.push_back(ix->def);
  }
  state = State::Browse;
  modified = false;
  freeAll();
  // The new records live in this heap, so it must be kept as long as `recs` refers to them.
  heap = std::move(newHeap);
  natural.clear();
  indexes.clear();
  cur = nullptr;
  rangeOn = false;
  clist = nullptr;
  // Must come before partsFor and the parsing of the filter, which look names up in the new
  // fields.
  setFields(std::move(newFields));
  ++epoch;
  // Slot 0 stays empty, so that id 0 can mean "no record".
  recs.assign(1, nullptr);
  recs.reserve(newRecs.size() + 1);
  uint64_t o = 0;
  for (Rec *r : newRecs) {
    r->id = static_cast<uint32_t>(recs.size());
    // Order numbers are spaced by kOrdGap: the records get 1, 2, 3 times 2^32, which leaves free
    // numbers between neighbours for later inserts.
    r->ord = (o += detail::kOrdGap);
    recs.push_back(r);
  }
  lastOrd = o;
  live = newRecs.size();
  autoinc = newAutoinc;
  std::vector<uint32_t> ids;
  ids.reserve(live);
  for (size_t i = 1; i < recs.size(); ++i) ids.push_back(static_cast<uint32_t>(i));
  natural.build(ids);
  for (auto &def : newIndexes) {
    std::vector<KeyPart> parts;
    // A definition that names a field the new layout lacks is left out instead of failing the
    // whole replacement.
    try {
      parts = partsFor(def);
    } catch (const Error &) {
      continue;
    }
    // Of several definitions with the same name the first is kept.
    if (findIndex(def.name)) continue;
    indexes.push_back(std::make_unique<Index>());
    Index *ix = indexes.back().get();
    ix->def = def;
    attachList(ix->list);
    ix->list.parts = std::move(parts);
    ix->built = live == 0;
  }
  if (!currentName.empty()) {
    // If the former index did not survive, `cur` stays null and the table is in insertion order.
    cur = findIndex(currentName);
    if (cur) ensureBuilt(*cur);
  }
  // the filter stays when it still fits the fields
  if (expr) {
    std::string err;
    // The text is parsed again because field numbers and types may differ now; if that fails, the
    // filter is dropped.
    expr = detail::FilterExpr::parse(filterText, fields, filterOpts, err);
    if (!expr) filterText.clear();
  }
  recomputePass();
  trackPass();
  placeCursor(firstVisible(), true, false);
  notify(Event::DataChanged);
}

// Takes over fields, records, index definitions and the autoinc value of the other table. The
// filter and the name of this table are not copied from it.
void Table::assignFrom(const Table &other) {
  if (&other == this) return;
  const Impl &s = *other.d_;
  std::vector<Rec *> copies;
  copies.reserve(s.live);
  detail::RecordHeap heap;
  // Only live records are copied, so ids close up: records 1, 3 and 4 become 1, 2 and 3. The
  // copies belong to the local heap, which adopt takes over together with them.
  for (uint32_t id : s.liveIds()) copies.push_back(heap.copy(s.recs[id]));
  std::vector<IndexDef> defs;
  for (auto &ix : s.indexes) defs.push_back(ix->def);
  d_->adopt(s.fields, std::move(defs), false, std::move(copies), std::move(heap), s.autoinc);
}

}  // namespace land::table
