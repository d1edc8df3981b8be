// Helpers the parcel book tables share: walking a view that the walk itself
// changes, filter literals, lenient number reading of record line fields and
// the handle walk of the HandVaNext exports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "table/table.h"
#include "ui/service/dialogs.h"

namespace land::parcel_book {

// The records in view, in the current order, remembered before a walk that
// edits them: edits that move a record in the order or take it out of the
// view then neither skip nor repeat a record. Leaves the cursor where it was.
std::vector<table::Bookmark> viewBookmarks(table::Table &t);

// A text constant of a filter expression: quoted, inner quotes doubled, so a
// value from outside can never change the expression.
std::string quoted(std::string_view text);

// Record line fields read leniently: text that is not an integer gives 0; a
// 16-bit field takes 0 for a value outside its range.
int lineInt(int field);
int lineInt16(int field);

// Appends field f of the current record as record lines write it: strings
// as they are, doubles in general format, integers in decimal (null is 0).
void appendField(std::string &out, const table::Table &t, int f);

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

// Disables the bound controls of a table for the life of the object (the
// dialog's grid is detached while a loop runs).
class Detach {
 public:
  explicit Detach(table::Table &t) : t_(t) { t_.disableControls(); }
  ~Detach() { t_.enableControls(); }
  Detach(const Detach &) = delete;
  Detach &operator=(const Detach &) = delete;

 private:
  table::Table &t_;
};

// Sum of f(record) over the records in view (cursor restored afterwards).
template <class F>
double sumView(table::Table &t, F &&f) {
  double sum = 0;
  table::Bookmark here = t.bookmark();
  for (t.first(); !t.eof(); t.next()) sum += f(t);
  if (here.valid()) t.gotoBookmark(here);
  return sum;
}

}  // namespace land::parcel_book

namespace land::parcel_book {

// The lines of a text file (CR LF, LF or CR line ends). False when the file
// cannot be read.
bool readLines(const std::string &path, std::vector<std::string> &lines);

// Shows a file error the way a failed write or read of a command ends.
void showFileError(const std::string &path, const std::string &reason);

}  // namespace land::parcel_book
