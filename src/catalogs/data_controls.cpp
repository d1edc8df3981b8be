/*
 * Lets the user change a table from its grid and its navigator. Both call the table's own insert,
 * post, cancel and delete operations and pass whatever they do not handle to their base classes.
 * Deleting follows one rule in both: a row still being inserted is cancelled without a question, a
 * stored one goes only after OK.
 */
#include "catalogs/data_controls.h"

#include "table/table.h"
#include "ui/act.h"

namespace land::catalogs {

using ui::detail::is;

bool Grid::userText(std::string_view text) {
  table::Table *t = table();
  // Only an empty table that is already out of Browse, as after an insert, is handled here; the
  // rest is ordinary typing for DBGrid.
  if (!t || t->state() == table::State::Browse || !t->isEmpty()) return DBGrid::userText(text);
  // A new row of an empty table.
  if (readOnly || !userCanAct()) return false;
  std::string field = selectedField();
  int f = t->findField(field);
  if (f < 0) return false;
  for (const ui::GridColumn &c : shownColumns())
    if (ui::sameText(c.field, field) && c.readOnly) return false;
  return ui::detail::userAct([&] {
    // The focus has to move first; if it is refused, nothing is written.
    if (!setFocus()) return false;
    t->setString(f, text);
    t->post();
    return true;
  });
}

void Grid::keyDefault(int key, ui::ShiftState shift) {
  table::Table *t = table();
  if (t && !readOnly && key == ui::VK_INSERT && shift == ui::ssNone) {
    t->insert();
    return;
  }
  if (t && !readOnly && key == ui::VK_DELETE && shift == ui::ssCtrl) {
    if (t->state() == table::State::Insert) t->cancel();
    else if (!t->isEmpty() && ui::messageBox("Delete record?", ui::applicationTitle(), ui::MB_OKCANCEL) == ui::ID_OK)
      t->deleteRecord();
    return;
  }
  DBGrid::keyDefault(key, shift);
}

bool Navigator::userButton(std::string_view button) {
  table::Table *t = dataSource() ? dataSource()->table() : nullptr;
  if (!t || !userCanAct()) return false;
  bool known = is(button, "insert") || is(button, "delete") || is(button, "edit") || is(button, "post") ||
               is(button, "cancel");
  // Unknown names leave before userAct, so neither handler runs for them and act can offer them to
  // DBNavigator.
  if (!known) return false;
  return ui::detail::userAct([&] {
    if (is(button, "insert")) {
      t->insert();
    } else if (is(button, "delete")) {
      if (t->state() == table::State::Insert) {
        t->cancel();
      } else if (!t->isEmpty() &&
                 ui::messageBox("Delete record?", ui::applicationTitle(), ui::MB_OKCANCEL) == ui::ID_OK) {
        t->deleteRecord();
      }
    } else if (is(button, "edit")) {
      if (!t->isEmpty()) t->edit();
    } else if (is(button, "post")) {
      t->post();
    } else {
      t->cancel();
    }
    // Both handlers run after each known button, even when a delete was declined or there was no
    // record to edit.
    if (onNavClick) onNavClick(button);
    if (onClick) onClick();
    return true;
  });
}

bool Navigator::act(std::string_view action, std::string_view arg) {
  if (userButton(action)) return true;
  return DBNavigator::act(action, arg);
}

}  // namespace land::catalogs
