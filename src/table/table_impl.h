// Private state of land::table::Table, shared by its implementation files.
#pragma once

#include "base/strings.h"
#include "table/callback_list.h"
#include "table/filter.h"
#include "table/order_list.h"
#include "table/record.h"
#include "table/record_heap.h"
#include "table/table.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace land::table::detail {

constexpr uint64_t kOrdGap = 1ULL << 32;

struct Index {
  IndexDef def;
  OrderList list;
  bool built = false;  // built on first use when defined over existing records
  size_t idle = 0;     // changes made to it since it was last used
};

// Check sum of a record chunk of a table file.
int64_t chunkCheckSum(const unsigned char *p, size_t n);
// Splits "X;Y" (blanks around names ignored); empty names skipped.
std::vector<std::string> splitFieldList(std::string_view list);

// A record of the table read by the filter.
struct RecSource final : FieldSource {
  const Layout *L;
  const Rec *r;
  RecSource(const Layout *layout, const Rec *rec) : L(layout), r(rec) {}
  bool present(int f) const override { return L->present(r, f); }
  double num(int f) const override {
    return L->types[f] == FieldType::Double ? L->dbl(r, f) : static_cast<double>(L->i32(r, f));
  }
  std::string_view text(int f) const override { return L->str(r, f); }
};

}  // namespace land::table::detail

namespace land::table {

struct Table::Impl {
  using Rec = detail::Rec;
  using Pos = detail::Pos;
  using OrderList = detail::OrderList;
  using KeyVal = detail::KeyVal;

  std::string name;
  std::string none;  // "" for references
  std::vector<FieldDef> fields;
  detail::Layout L;
  std::vector<Rec *> recs{nullptr};  // by id; id 0 unused; null when deleted
  detail::RecordHeap heap;           // the blocks of recs
  size_t live = 0;
  uint32_t epoch = 1;
  uint64_t lastOrd = 0;
  int32_t autoinc = 0;
  OrderList natural;
  std::vector<std::unique_ptr<detail::Index>> indexes;
  detail::Index *cur = nullptr;  // current index; null = insertion order

  // filter
  std::string filterText;
  std::unique_ptr<detail::FilterExpr> expr;
  bool filtered = false;
  unsigned filterOpts = 0;
  std::vector<uint8_t> pass;  // by id: passes expr (kept for every record while expr is set)

  // range on the current index
  bool rangeOn = false;
  std::vector<KeyVal> rangeLo, rangeHi;

  // cursor
  uint32_t curId = 0;
  bool bof = true, eof = true;
  mutable Pos cpos;  // cached position of cid in clist at version cver
  mutable uint32_t cid = 0;
  mutable uint64_t cver = ~0ULL;
  mutable const OrderList *clist = nullptr;

  // editing
  State state = State::Browse;
  detail::Buffer buf;
  bool modified = false;
  uint32_t editId = 0;
  uint32_t insertBefore = 0;  // Insert: place before this record in insertion order
  uint32_t savedCur = 0;      // Insert: record to return to on cancel
  int constraintsOff = 0;

  // hooks
  Table *self = nullptr;
  detail::CallbackList<RecordHook> beforePost, afterPost;
  detail::CallbackList<FieldHook> fieldHooks;
  bool inBeforePost = false, inFieldHook = false;

  // notifications
  detail::CallbackList<Listener> listeners;
  int nextListener = 1;
  int controlsOff = 0;

  Impl();
  ~Impl();
  void freeAll();

  OrderList &order() { return cur ? cur->list : natural; }
  const OrderList &order() const { return cur ? cur->list : natural; }
  bool filterActive() const { return filtered && expr != nullptr; }

  // structure
  void setFields(std::vector<FieldDef> f);
  void attachList(OrderList &l);
  std::vector<detail::KeyPart> partsFor(const IndexDef &def) const;  // throws Error
  detail::Index *findIndex(std::string_view n) const;
  void ensureBuilt(detail::Index &ix);
  bool keepUp(detail::Index &ix);  // false when ix is not kept in order (any more)
  std::vector<uint32_t> liveIds() const;  // in insertion order
  void reparseFilter();                   // after a change of fields or options
  void recomputePass();
  void trackPass();                       // current order counts passes when filtering

  // values
  int checkField(int f) const;
  bool present(int f) const;
  const Rec *curRec() const { return curId ? recs[curId] : nullptr; }
  void needEdit() const;
  KeyVal keyFor(const detail::KeyPart &part, const Value &v) const;
  std::vector<KeyVal> keysFor(const std::vector<detail::KeyPart> &parts, const std::vector<Value> &v) const {
    return keysFor(parts, v.data(), v.size());
  }
  std::vector<KeyVal> keysFor(const std::vector<detail::KeyPart> &parts, const Value *v, size_t n) const;
  Value recValue(const Rec *r, int f) const;
  uint32_t idAtView(int n) const;  // 0 when outside the view
  bool findKeyIn(const Value *key, size_t n);

  // view
  bool inRange(const Rec *r) const;
  bool visible(uint32_t id) const;
  bool passes(uint32_t id) const { return !filterActive() || pass[id]; }
  mutable std::vector<KeyVal> scratch;  // search keys, reused
  std::vector<std::pair<OrderList *, Pos>> movedScratch;  // post: orders whose key changed
  std::vector<unsigned char> recScratch;                  // post of an edit: the new record first
  bool curPos(Pos &p) const;  // position of curId in the current order
  bool scanFwd(Pos p, bool inclusive, Pos &out) const;
  bool scanBack(Pos p, bool inclusive, Pos &out) const;
  uint32_t firstVisible() const;
  uint32_t lastVisible() const;
  uint32_t nextVisibleAfter(uint32_t id) const;  // 0 when none
  void rangeBounds(size_t &lo, size_t &hi) const;
  void placeCursor(uint32_t id, bool b, bool e);
  void prefetchAhead(Pos p) const;  // a walk forward from p is likely
  void settleAfterLoss(uint32_t successor);  // successor, or last with eof, or empty
  void resyncCursor();                       // keep the current record when visible, else first

  // editing
  void checkBrowse();
  void checkConstraints() const;
  uint64_t ordForInsert();
  void renumberOrds();
  void insertEverywhere(uint32_t id);
  void removeEverywhere(uint32_t id);
  bool doPost();

  // notifications
  void notify(Event e);
  void fieldChanged(int f);
  void runAfterPost();

  // table replacement (loading, copying): takes ownership of records built
  // with the layout of newFields, in insertion order, and of their heap.
  void adopt(std::vector<FieldDef> newFields, std::vector<IndexDef> newIndexes, bool keepIndexes,
             std::vector<Rec *> newRecs, detail::RecordHeap newHeap, int32_t newAutoinc);
};

}  // namespace land::table
