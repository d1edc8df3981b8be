// The segment coordinate index: the segment table cds_qltd2 with its
// indexes, the point table cds_qltoado, the searches the drawing host runs
// while it traces boundaries, and the diagnostic dialog over both tables.
//
// The searches answer exactly as the walk over the table's index would (the
// same handles in the same order, the same points and radius, and the same
// cursor left behind), but from SegmentIndex: the cursor the walk would leave
// is recorded and put onto the table only when something reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "batch_tools/segment_index.h"
#include "table/table.h"
#include "ui/ui.h"

namespace land::batch_tools {

// Fields of cds_qltd2.
namespace seg {
enum : int { hand, x1, y1, x2, y2, layer, dtphu, Count };
}
// Fields of cds_qltoado.
namespace pt {
enum : int { hand, X, Y, K };
}

inline constexpr const char *kIdX1Y1 = "ID2X1Y1";
inline constexpr const char *kIdX2Y2 = "ID2X2Y2";
inline constexpr const char *kIdHand = "ID2Hand";
inline constexpr const char *kIdXYXY = "ID2XYXY";
inline const char *indexOfEnd(End e) { return e == FirstEnd ? kIdX1Y1 : kIdX2Y2; }

class TFQltoado : public ui::Form {
 public:
  TFQltoado();
  ~TFQltoado() override;

  table::Table cds_qltd2;
  table::Table cds_qltoado;

  ui::DataSource DataSource1{*this, "DataSource1", &cds_qltoado};
  ui::DataSource DataSource2{*this, "DataSource2"};
  ui::DBGrid DBGrid1{*this, "DBGrid1"};
  ui::DBGrid DBGrid2{*this, "DBGrid2"};
  ui::DBNavigator DBNavigator1{*this, "DBNavigator1"};
  ui::Edit ex{*this, "ex"};
  ui::Edit ey{*this, "ey"};
  ui::Label lb1{*this, "lb1"};
  ui::Button Button1{*this, "Button1", "Find"};
  ui::Button Button2{*this, "Button2", "Button2"};
  ui::Button Button3{*this, "Button3", "Recno"};
  ui::ToolBar ToolBar1{*this, "ToolBar1"};
  ui::ToolButton ToolButton1{*this, "ToolButton1", "Hand", &ToolBar1};
  ui::ToolButton ToolButton2{*this, "ToolButton2", "X1,Y1", &ToolBar1};
  ui::ToolButton ToolButton3{*this, "ToolButton3", "X2,Y2", &ToolBar1};

  // ---- exports (TFQltoado_segments.cpp, TFQltoado_search.cpp) ----
  void reset();  // Qltoado2_CreateForm, after the library-wide lists
  void addSegment(std::string_view hand, int x1, int y1, int x2, int y2, int layer, bool aux);
  void addPoint(std::string_view hand, int x, int y, bool k);
  void addIndexes(bool all);
  int nearest(int x, int y, int *radius);
  int coincident(int x, int y);
  std::string findSegment(int x1, int y1, int x2, int y2);
  int otherEnd(std::string_view hand, int x, int y, int *ox, int *oy);
  int segmentOf(std::string_view hand, int *x1, int *y1, int *x2, int *y2);
  std::string walkOrder(int next, int *x1, int *y1, int *x2, int *y2);
  int deleteByHandle(std::string_view hand);
  int showDialog();

  // Puts the cursor a search left onto the table. nextIndex: the index the
  // caller selects next (its switch is then done once); null keeps the index
  // the search left selected.
  void settle(const char *nextIndex = nullptr);

 private:
  // Where the walk would have left the table's cursor, computed on demand.
  struct CursorSpec {
    enum Kind { Keep, AfterRun, AfterWalk } kind = Keep;
    End end = FirstEnd;
    int64_t x = 0, y = 0, r = 0;
    bool exactStart = false;  // AfterWalk: the walk started at the first exact (x, y)
  };
  struct Pending {
    bool active = false;
    const char *index = nullptr;  // the table's current index as the walk left it ("" none)
    CursorSpec where;
    bool switched = false;  // the index was switched after `where` was set
  };

  void begin();
  void select(const char *index);
  void place(const CursorSpec &placement);
  // The keys of one end around the searched point, gathered once a search.
  struct Window {
    std::vector<Key> keys;  // in index order
    size_t fence = KeyOrder::kNoFence;  // of the searched X in the end's order, once fetched
    bool haveStart = false;
    // The walk's starting segment, once needed: its position and X, and its
    // key when startKnown (the X alone places it among the keys unless one
    // of them has the same X).
    size_t startPos = 0;
    int32_t startX = 0;
    bool startKnown = false;
    Key start = 0;
  };
  // The walk's starting segment: its position; w (when given) gets the rest.
  size_t startOf(End e, const CursorSpec &placement, Window *w = nullptr) const;
  void gather(int64_t x, int64_t y, int64_t r);
  bool exactRun(End e, int x, int y, bool points);
  void walk(End e, int64_t x, int64_t y, int64_t r, bool exactStart, int64_t done = -1);
  void accept(uint32_t seq);

  // The same searches over the table itself (tables of fewer than four
  // segments, where the walk starts at the current record).
  int nearestOnTable(int x, int y, int *radius, int64_t c);
  int coincidentOnTable(int x, int y);
  bool exactRunOnTable(End e, int x, int y, bool points);
  void walkOnTable(End e, int64_t x, int64_t y, int64_t r, bool binary);

  // Defines an index of cds_qltd2 that Qltoado2_AddIndex would have defined.
  void ensureIndex(const char *name);
  void ensureWindowIndexes();  // the two end indexes and the segment index
  void syncFromTable();
  void buildDialog();
  void findPoints();
  void listExact();
  int editInt(const ui::Edit &e) const;

  SegmentIndex index_;
  Pending pending_;
  Window win_[2];
};

// The library-wide form; ensure() creates it on first use.
TFQltoado *qltoadoForm();
TFQltoado &ensureQltoadoForm();

}  // namespace land::batch_tools
