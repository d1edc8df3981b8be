// Helpers the parcel book tables share (the parcel book, the small parcel
// book and the land-use planning table): walking a view that the walk itself
// changes, filter literals, record lines and their push, the host's walks,
// the renumbering and rounding commands and the dialogs' menus.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/controls_detached.h"
#include "table/table.h"
#include "table/view_bookmarks.h"
#include "ui/service/dialogs.h"
#include "ui/ui.h"

namespace land::parcel_book {

// Runs f on every record in view, in the current order, inside an edit, and
// stores the record after it; f returns false to leave a record as it is.
// The view is gathered first (table::viewBookmarks, the cursor restored), so
// edits that move a record in the order or take it out of the view neither
// skip nor repeat a record.
template <class F>
void editView(table::Table &t, F &&f) {
  for (const table::Bookmark &b : table::viewBookmarks(t, table::CursorAfterWalk::Restored)) {
    if (!t.gotoBookmark(b)) continue;
    t.edit();
    if (f(t)) t.post();
    else t.cancel();
  }
}

// A text constant of a filter expression: quoted, inner quotes doubled, so a
// value from outside can never change the expression.
std::string quoted(std::string_view text);

// Record line fields read leniently: text that is not an integer gives 0
// (16-bit fields read with base::fieldInt16).
int lineInt(int field);

// Appends field f of the current record as record lines write it: strings
// as they are, doubles in general format, integers in decimal (null is 0).
void appendField(std::string &out, const table::Table &t, int f);
// The first fieldCount fields of the current record, each followed by a TAB;
// field zeroField (when >= 0) written as "0". Empty when nothing is in view.
std::string recordLineOf(const table::Table &t, int fieldCount, int zeroField = -1);

// What a table's CreateForm does on every call: an edit in progress
// cancelled, every record removed, the filter switched off.
void clearTable(table::Table &t);

// The start of a record line push (AcadToDp): splits the TAB line, takes the
// record whose handle (field acad) is the line's field 0 into an edit, or
// appends one with that handle, and sets field soql from the line's field 1:
// a number other than 0 is kept (counter rises to it), 0 gives ++counter.
// False for a blank line: it yields no fields (the splitter would still hold
// the previous line's), so nothing is stored. The caller sets the other
// fields and posts.
bool beginPush(table::Table &t, std::string_view line, int acad, int soql, int &counter);

// Effective area: the new area when above 0, else the legal area.
inline double effectiveArea(double dtpl, double dtmoi) { return dtmoi > 0 ? dtmoi : dtpl; }

// The HandVaNext walk over t's view, handle field acad. stepZeroFirst: a
// direction of 0 goes to the first record (else it stays and returns the
// current handle, empty at the end of the view).
std::string handAndNext(table::Table &t, int acad, int mode, int direction, bool stepZeroFirst);

// Highest value of field sopc among the records matching filterText, under
// index (the last record of that order). With an empty table 0; when nothing
// matches 0 with that filter left in force; else the filter is switched off.
int highestSplit(table::Table &t, const std::string &filterText, std::string_view index, int sopc);

// The KtCapnhatThua walk: pops the changed records ("kt>0") one per call,
// first record in view first, as record lines with "0" for kt, clearing
// their kt. The walk keeps its place between calls while nothing else
// touches the table, so a pop does not search the view again.
class ChangedWalk {
 public:
  ChangedWalk(table::Table &t, int kt, int fieldCount);
  // first 0 starts the walk (count = changed records); pending is the
  // family's changes-pending flag (cleared when nothing is left).
  std::string next(bool &pending, int first, int *count);

 private:
  table::Table &t_;
  int kt_, fieldCount_;
  bool atFirst_ = false, popping_ = false;
};

// Asks with an input box for a first number, again while the answer is not
// an integer from 1 to maxStart; false when the user cancels.
bool askFirstNumber(std::string_view title, std::string_view prompt, int maxStart, int &n);
// Gives field of the records in view start, start + 1, ... in the current
// order and kt (when >= 0) 1; returns the last number given.
int numberView(table::Table &t, int field, int kt, int start);
// New areas (field dtmoi) other than 0 rounded to whole square metres, each
// such record marked (kt = 1).
void roundNewAreasOf(table::Table &t, int dtmoi, int kt);

// Sum of f(record) over the records in view (cursor restored afterwards).
template <class F>
double sumView(table::Table &t, F &&f) {
  double sum = 0;
  table::Bookmark here = t.bookmark();
  for (t.first(); !t.eof(); t.next()) sum += f(t);
  if (here.valid()) t.gotoBookmark(here);
  return sum;
}

// The menu items of a dialog, owned by it in the order they are made.
class MenuItems {
 public:
  explicit MenuItems(ui::Form &form) : form_(form) {}
  // A new item under parent (null: the main menu bar) that runs onClick.
  ui::MenuItem &add(std::string_view name, std::string_view caption, ui::MenuItem *parent, ui::Notify onClick = {});

 private:
  ui::Form &form_;
  std::vector<std::unique_ptr<ui::MenuItem>> items_;
};

// The lines of a text file (CR LF, LF or CR line ends). False when the file
// cannot be read, with the system's reason in error.
bool readLines(const std::string &path, std::vector<std::string> &lines, std::string *error = nullptr);

}  // namespace land::parcel_book
