// What the parcel book dialog and the small parcel book dialog share: the
// action code they close with for the drawing host, the changes-pending
// flag, and the commands of their drawing menu that prepare the book table
// for the host and close.
#pragma once

#include <string>
#include <string_view>

#include "table/table.h"
#include "ui/ui.h"

namespace land::parcel_book {

// The messages of the drawing menu's commands.
std::string_view noDataText();         // the table is empty
std::string_view updateFirstText();    // changes must reach the drawing first
std::string_view noChangesText();      // nothing to update

class BookDialog : public ui::Form {
 public:
  int actionCode = 0;  // set by the closing commands
  bool changesPending = false;

  void closeWith(int code);   // sets the action code and closes
  void cmdCheckAreas();       // 15 or 17
  void cmdMeasureAgain();     // 12
  void cmdSplitRemainder();   // 13
  void cmdUpdateDrawing();    // 14

 protected:
  // splitOrder: the index the split remainder hands the split parcels in.
  BookDialog(std::string_view className, std::string_view caption, std::string_view splitOrder);
  // The dialog's record table (a member of the form built on this one).
  virtual table::Table &bookTable() = 0;

 private:
  std::string splitOrder_;
};

}  // namespace land::parcel_book
