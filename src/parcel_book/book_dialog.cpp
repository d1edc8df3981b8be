/*
 * Checks whether a drawing command can run, sets up the table for it and closes the dialog with
 * the command's code. The usual path is a test for records, a test for pending changes where the
 * command needs the drawing up to date, then placing the cursor and calling closeWith. A refused
 * command shows a message and leaves the dialog open. The table comes from bookTable, so the
 * derived form decides which records are used.
 */
#include "parcel_book/book_dialog.h"

#include "base/vntext.h"
#include "ui/service/dialogs.h"

namespace land::parcel_book {

std::string_view noDataText() { return TV3("Không có dữ liệu"); }
std::string_view updateFirstText() {
  return TV3("Bạn hãy cập nhật dữ liệu thay đổi lên Acad trước khi thực hiện lệnh này");
}
std::string_view noChangesText() { return TV3("Không có dữ liệu thay đổi"); }

BookDialog::BookDialog(std::string_view className, std::string_view caption, std::string_view splitOrder)
    : Form(className, caption), splitOrder_(splitOrder) {}

void BookDialog::closeWith(int code) {
  actionCode = code;
  setModalResult(ui::mrOk);
}

void BookDialog::cmdCheckAreas() {
  table::Table &t = bookTable();
  if (t.isEmpty()) return (void)ui::messageBox(noDataText());
  int answer = ui::messageBox(TV3("Bạn có muốn ghi sai số diện tích ra file hay không"), {}, ui::MB_YESNOCANCEL);
  // Cancel keeps the dialog open; Yes closes with 17 and No with 15.
  if (answer == ui::ID_CANCEL) {
    actionCode = 0;
    return;
  }
  t.first();
  closeWith(answer == ui::ID_YES ? 17 : 15);
}

void BookDialog::cmdMeasureAgain() {
  table::Table &t = bookTable();
  if (t.isEmpty()) return (void)ui::messageBox(noDataText());
  if (changesPending) return (void)ui::messageBox(updateFirstText());
  t.first();
  closeWith(12);
}

void BookDialog::cmdSplitRemainder() {
  table::Table &t = bookTable();
  t.setFilter("sopc>0 and dtpl>0.0");
  t.setFiltered(true);
  t.setIndexName(splitOrder_);
  if (t.isEmpty()) return (void)ui::messageBox(noDataText());
  if (changesPending) return (void)ui::messageBox(updateFirstText());
  // This command hands over the last record of the split order, unlike the others, which start at
  // the first.
  t.last();
  closeWith(13);
}

void BookDialog::cmdUpdateDrawing() {
  table::Table &t = bookTable();
  if (t.isEmpty()) return (void)ui::messageBox(noChangesText());
  // The filter stays on when the dialog closes with 14, so the view then holds just the marked
  // records; it is switched off again if there are none.
  t.setFilter("kt>0");
  t.setFiltered(true);
  if (t.isEmpty()) {
    ui::messageBox(noChangesText());
    t.setFiltered(false);
    return;
  }
  t.first();
  changesPending = false;
  closeWith(14);
}

}  // namespace land::parcel_book
