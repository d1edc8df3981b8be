// Data sources, data grids and record navigators over the table engine.
#include <algorithm>

#include "base/numtext.h"
#include "table/table.h"
#include "ui/act.h"
#include "ui/introspect.h"

namespace land::ui {

using detail::is;
using detail::toText;

// ---------------------------------------------------------------- DataSource

DataSource::DataSource(Form &form, std::string_view name, table::Table *table) : Component(form, name) {
  setTable(table);
}

// The listener holds a pointer to this source, so it must be removed before the source goes away.
DataSource::~DataSource() { setTable(nullptr); }

void DataSource::setTable(table::Table *t) {
  if (t == table_) return;
  // The old table is called here, also from the destructor. It must therefore outlive the source
  // or be detached first with setTable(nullptr).
  if (table_ && listener_ >= 0) table_->removeListener(listener_);
  listener_ = -1;
  table_ = t;
  if (table_)
    listener_ = table_->addListener([this](table::Event e) {
      // A mere change of state, such as entering edit mode, is not reported as a data change.
      if (e != table::Event::StateChanged) tableChanged();
    });
}

void DataSource::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // Changes made while disabled were not reported; this single call makes up for them.
  if (on) tableChanged();
}

void DataSource::tableChanged() {
  if (!enabled_) return;
  if (onDataChange) onDataChange();
}

// ---------------------------------------------------------------- DBGrid

namespace {

bool moveTable(table::Table &t, std::string_view where) {
  if (is(where, "first")) t.first();
  else if (is(where, "prior")) t.prior();
  else if (is(where, "next")) t.next();
  else if (is(where, "last")) t.last();
  else return false;
  return true;
}

// Has to accept the same words as moveTable. Callers test with it before they start a user action.
bool isMove(std::string_view where) {
  return is(where, "first") || is(where, "prior") || is(where, "next") || is(where, "last");
}

// A cell's text: a number field's stored text in the column's display format.
std::string shownText(const table::Table &t, int field, const std::string &format, std::string stored) {
  // Only Double fields are formatted, and an empty value stays blank instead of turning into a
  // zero.
  if (format.empty() || stored.empty() || t.fieldDef(field).type != table::FieldType::Double) return stored;
  double v = 0;
  return base::isNumber(stored, v) ? formatDisplay(format, v) : stored;
}

}  // namespace

// Only the decimals of the format count: '0' is a required place, '#' an optional one. "0.0##"
// asks for one to three, so 2.5 is first written as "2.500" and then cut back to "2.5".
std::string formatDisplay(std::string_view format, double value) {
  size_t dot = format.find('.');
  int least = 0, most = 0;
  if (dot != std::string_view::npos)
    for (char c : format.substr(dot + 1)) {
      if (c == '0') ++least, ++most;
      else if (c == '#') ++most;
      else break;
    }
  std::string s = base::formatFixed(value, most);
  if (most > least) {
    size_t cut = s.size();
    while (cut > 0 && s[cut - 1] == '0' && static_cast<int>(cut - s.find('.') - 1) > least) --cut;
    // With no required decimals the point can be left alone at the end: for "#.##", 3 goes from
    // "3.00" to "3." and then to "3".
    if (cut > 0 && s[cut - 1] == '.') --cut;
    s.resize(cut);
  }
  // A small negative value can round to zero; the sign is dropped so that "-0.00" shows as "0.00".
  if (!s.empty() && s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos) s.erase(0, 1);
  return s;
}

DBGrid::DBGrid(Form &form, std::string_view name) : Control(form, name) {}

table::Table *DBGrid::table() const { return source_ ? source_->table() : nullptr; }

GridColumn &DBGrid::addColumn(std::string_view field, std::string_view title) {
  GridColumn c;
  c.field = std::string(field);
  c.title = title.empty() ? std::string(field) : std::string(title);
  // The returned reference points into the vector, so adding another column may invalidate it. The
  // first column added also ends the automatic columns made from the table's fields.
  columns.push_back(std::move(c));
  return columns.back();
}

std::vector<GridColumn> DBGrid::shownColumns() const {
  std::vector<GridColumn> r;
  // Automatic columns appear only when none are defined. If columns are defined but all are
  // hidden, the result is empty.
  if (columns.empty()) {
    if (table::Table *t = table())
      for (const auto &f : t->fieldDefs()) {
        GridColumn c;
        c.field = f.name;
        c.title = f.displayLabel.empty() ? f.name : f.displayLabel;
        r.push_back(std::move(c));
      }
    return r;
  }
  for (const auto &c : columns)
    if (c.visible) r.push_back(c);
  return r;
}

GridColumn *DBGrid::shownColumn(int i) {
  if (i < 0) return nullptr;
  if (columns.empty()) {
    // The automatic columns are kept in a member so that the returned pointer outlives the call.
    // They are rebuilt each time, which invalidates earlier pointers and discards changes made
    // through them.
    autoColumns_ = shownColumns();
    return i < static_cast<int>(autoColumns_.size()) ? &autoColumns_[static_cast<size_t>(i)] : nullptr;
  }
  // The index counts visible columns only: with A shown, B hidden and C shown, index 1 is C.
  int k = 0;
  for (auto &c : columns)
    if (c.visible && k++ == i) return &c;
  return nullptr;
}

void DBGrid::setSelectedIndex(int i) {
  int n = static_cast<int>(shownColumns().size());
  if (n == 0) return;
  // An index out of range goes to the nearest column, so 9 in a grid of four becomes 3. onColEnter
  // runs only if the selection really changes.
  i = std::clamp(i, 0, n - 1);
  if (i == selected_) return;
  selected_ = i;
  if (onColEnter) onColEnter();
}

std::string DBGrid::selectedField() const {
  auto cols = shownColumns();
  // Columns may have been hidden or removed since the selection was made, so the stored index is
  // checked again.
  if (selected_ < 0 || selected_ >= static_cast<int>(cols.size())) return {};
  return cols[static_cast<size_t>(selected_)].field;
}

bool DBGrid::setSelectedField(std::string_view field) {
  auto cols = shownColumns();
  for (size_t i = 0; i < cols.size(); ++i)
    if (sameText(cols[i].field, field)) {
      setSelectedIndex(static_cast<int>(i));
      return true;
    }
  return false;
}

std::string DBGrid::cellText(std::string_view field) const {
  table::Table *t = table();
  if (!t || t->isEmpty()) return {};
  int f = t->findField(field);
  if (f < 0) return {};
  std::string format;
  // The format comes from the first defined column for this field, whether or not that column is
  // visible.
  for (const GridColumn &c : columns)
    if (sameText(c.field, field)) {
      format = c.displayFormat;
      break;
    }
  return shownText(*t, f, format, t->asString(f));
}

std::string DBGrid::rowsText() const {
  table::Table *t = table();
  if (!t || t->isEmpty()) return {};
  auto cols = shownColumns();
  std::vector<int> fields;
  // Field numbers are looked up once per column and not again for each row. A column whose field
  // is unknown gives an empty cell, so the later cells keep their places.
  for (auto &c : cols) fields.push_back(t->findField(c.field));
  std::string out;
  int n = t->recordCount();
  for (int r = 1; r <= n; ++r) {
    if (r > 1) out += "\n";
    for (size_t k = 0; k < fields.size(); ++k) {
      int f = fields[k];
      if (f >= 0) out += shownText(*t, f, cols[k].displayFormat, t->asStringAt(r, f));
      // Every cell is followed by a tab, the last one too, while line breaks stand only between
      // rows.
      out += "\t";
    }
  }
  return out;
}

bool DBGrid::userMove(std::string_view where) {
  table::Table *t = table();
  if (!t || !isMove(where) || !userCanAct()) return false;
  return detail::userAct([&] {
    if (!setFocus()) return false;
    return moveTable(*t, where);
  });
}

bool DBGrid::userCellClick(int col) {
  // An unknown column is refused here, because setSelectedIndex would move it to the nearest one
  // and click the wrong cell.
  if (!userCanAct() || !shownColumn(col)) return false;
  return detail::userAct([&] {
    if (!setFocus()) return false;
    setSelectedIndex(col);
    // The column is looked up again, since an onColEnter handler may have changed the columns and
    // left an older pointer dangling.
    if (GridColumn *c = shownColumn(col); c && onCellClick) onCellClick(*c);
    return true;
  });
}

bool DBGrid::userText(std::string_view text) {
  table::Table *t = table();
  // An empty table takes text only while a record is being edited or inserted.
  if (!t || (t->isEmpty() && t->state() == table::State::Browse) || readOnly || !userCanAct()) return false;
  GridColumn *c = shownColumn(selected_);
  if (!c || c->readOnly) return false;
  int f = t->findField(c->field);
  if (f < 0) return false;
  return detail::userAct([&] {
    if (!setFocus()) return false;
    // With an edit or insert already under way the text joins it and is left for a later post.
    // From browsing, the cell is edited and posted in one go. If the post throws, userAct shows
    // the message and still returns true.
    if (t->state() != table::State::Browse) {
      t->setString(f, text);
      return true;
    }
    t->edit();
    t->setString(f, text);
    t->post();
    return true;
  });
}

// Up, down and the page keys move the record, the page keys by ten. Home and End move between
// columns, or between records with Ctrl. Left and right rely on setSelectedIndex to stop at the
// edges.
void DBGrid::keyDefault(int key, ShiftState shift) {
  table::Table *t = table();
  if (!t) return;
  switch (key) {
    case VK_UP: t->prior(); break;
    case VK_DOWN: t->next(); break;
    case VK_PRIOR: t->moveBy(-10); break;
    case VK_NEXT: t->moveBy(10); break;
    case VK_HOME: if (shift & ssCtrl) t->first(); else setSelectedIndex(0); break;
    case VK_END: if (shift & ssCtrl) t->last(); else setSelectedIndex(static_cast<int>(shownColumns().size()) - 1); break;
    case VK_LEFT: setSelectedIndex(selected_ - 1); break;
    case VK_RIGHT: setSelectedIndex(selected_ + 1); break;
    default: break;
  }
}

std::optional<std::string> DBGrid::get(std::string_view prop) const {
  table::Table *t = table();
  if (is(prop, "Rows")) return rowsText();
  if (is(prop, "Columns")) {
    std::string r;
    for (auto &c : shownColumns()) r += (r.empty() ? "" : "\n") + c.title;
    return r;
  }
  if (is(prop, "Fields")) {
    std::string r;
    for (auto &c : shownColumns()) r += (r.empty() ? "" : "\n") + c.field;
    return r;
  }
  if (is(prop, "ColumnDefs")) return detail::columnsListing(*this);
  if (is(prop, "SelectedField")) return selectedField();
  if (is(prop, "SelectedIndex")) return toText(selected_);
  if (is(prop, "PickList")) {
    auto cols = shownColumns();
    if (selected_ < 0 || selected_ >= static_cast<int>(cols.size())) return std::string();
    return cols[static_cast<size_t>(selected_)].pickList.text();
  }
  if (is(prop, "Text")) return cellText(selectedField());
  if (is(prop, "ReadOnly")) return toText(readOnly);
  if (is(prop, "RecNo")) return toText(t ? t->recNo() : 0);
  if (is(prop, "RecordCount")) return toText(t ? t->recordCount() : 0);
  // "Cell[Name]" is 10 long, so 4 characters are taken from position 5: "Name". The length test
  // refuses empty brackets.
  if (prop.size() > 6 && is(prop.substr(0, 5), "Cell[") && prop.back() == ']')
    return cellText(prop.substr(5, prop.size() - 6));
  return Control::get(prop);
}

bool DBGrid::set(std::string_view prop, std::string_view value) {
  if (is(prop, "SelectedField")) {
    auto cols = shownColumns();
    // Goes through userCellClick, so focus and onCellClick follow as for a user; setSelectedField
    // changes only the selection.
    for (size_t i = 0; i < cols.size(); ++i)
      if (sameText(cols[i].field, value)) return userCellClick(static_cast<int>(i));
    return false;
  }
  if (is(prop, "SelectedIndex")) {
    auto i = parseInt(value);
    return i && userCellClick(*i);
  }
  if (is(prop, "RecNo")) {
    table::Table *t = table();
    auto n = parseInt(value);
    if (!t || !n || !userCanAct()) return false;
    return detail::userAct([&] { return setFocus() && t->setRecNo(*n); });
  }
  return Control::set(prop, value);
}

bool DBGrid::act(std::string_view action, std::string_view arg) {
  if (isMove(action)) return userMove(action);
  // An empty argument means the selected column, a number is taken as an index, and other text as
  // a field name. The -1 for an unknown name is refused by shownColumn.
  auto column = [&](std::string_view a) -> int {
    if (a.empty()) return selected_;
    if (auto i = parseInt(a)) return *i;
    auto cols = shownColumns();
    for (size_t i = 0; i < cols.size(); ++i)
      if (sameText(cols[i].field, a)) return static_cast<int>(i);
    return -1;
  };
  // A plain "click" without an argument is left to Control::act.
  if (is(action, "cellclick") || (is(action, "click") && !arg.empty())) return userCellClick(column(arg));
  if (is(action, "dblclick")) {
    int c = column(arg);
    if (!userCanAct() || !shownColumn(c)) return false;
    return detail::userAct([&] {
      if (!setFocus()) return false;
      setSelectedIndex(c);
      if (onDblClick) onDblClick();
      return true;
    });
  }
  if (is(action, "titleclick")) {
    int c = column(arg);
    if (!userCanAct() || !shownColumn(c)) return false;
    // Unlike a cell click, a title click neither takes the focus nor changes the selected column.
    return detail::userAct([&] {
      if (GridColumn *col = shownColumn(c); col && onTitleClick) onTitleClick(*col);
      return true;
    });
  }
  return Control::act(action, arg);
}

// ---------------------------------------------------------------- DBNavigator

DBNavigator::DBNavigator(Form &form, std::string_view name) : Control(form, name) {}

bool DBNavigator::applies(int button) const {
  table::Table *t = source_ ? source_->table() : nullptr;
  if (!t || button < 0 || button >= 10) return false;
  bool browsing = t->state() == table::State::Browse;
  switch (button) {
    case 0: case 1: return !t->isEmpty() && !t->bof();
    case 2: case 3: return !t->isEmpty() && !t->eof();
    case 5: case 6: return !t->isEmpty();
    case 7: case 8: return !browsing;
    default: return true;
  }
}

int DBNavigator::hotButton() const {
  for (int k = 0; k < 10; ++k)
    if (int b = (hot_ + k) % 10; applies(b)) return b;
  return -1;
}

void DBNavigator::keyDefault(int key, ShiftState shift) {
  if (shift & (ssCtrl | ssAlt)) return;
  int hot = hotButton();
  if (hot < 0) return;
  if (key == VK_LEFT || key == VK_RIGHT) {
    for (int k = 1; k < 10; ++k)
      if (int b = (hot + (key == VK_LEFT ? 10 - k : k)) % 10; applies(b)) {
        hot_ = b;
        return;
      }
  } else if (key == VK_SPACE || key == VK_RETURN) {
    hot_ = hot;
    userMove(kButtons[hot]);
  }
}

std::optional<std::string> DBNavigator::get(std::string_view prop) const {
  if (is(prop, "HotButton")) {
    int hot = hotButton();
    return hot < 0 ? std::string() : std::string(kButtons[hot]);
  }
  return Control::get(prop);
}

bool DBNavigator::userMove(std::string_view button) {
  table::Table *t = source_ ? source_->table() : nullptr;
  if (!t || !userCanAct()) return false;
  bool browsing = t->state() == table::State::Browse;
  // These refusals come before userAct, so a button that does not apply runs neither onNavClick
  // nor onClick.
  if ((is(button, "post") || is(button, "cancel")) && browsing) return false;
  if ((is(button, "edit") || is(button, "delete")) && t->isEmpty()) return false;
  if (!isMove(button) && !is(button, "insert") && !is(button, "delete") && !is(button, "edit") && !is(button, "post") &&
      !is(button, "cancel") && !is(button, "refresh"))
    return false;
  return detail::userAct([&] {
    if (isMove(button)) moveTable(*t, button);
    else if (is(button, "insert")) t->insert();
    else if (is(button, "edit")) { if (browsing) t->edit(); }
    else if (is(button, "post")) t->post();
    else if (is(button, "cancel")) t->cancel();
    else if (is(button, "delete")) {
      // The navigator's click event follows also when the user said Cancel.
      if (!confirmDelete || messageBox("Delete record?", "Confirm", MB_OKCANCEL) == ID_OK) t->deleteRecord();
    }
    // Both events follow the table's action. If that action throws, for example a refused post,
    // userAct catches it and neither event runs.
    if (onNavClick) onNavClick(button);
    if (onClick) onClick();
    return true;
  });
}

bool DBNavigator::act(std::string_view action, std::string_view arg) {
  // These words have to match the ones userMove accepts; others go on to Control::act.
  for (const char *b : {"first", "prior", "next", "last", "insert", "delete", "edit", "post", "cancel", "refresh"})
    if (is(action, b)) return userMove(action);
  return Control::act(action, arg);
}

}  // namespace land::ui
