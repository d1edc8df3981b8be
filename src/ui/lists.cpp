// Combo boxes, list boxes, check lists, radio groups, spin edits, list views,
// page controls and menu items.
#include <algorithm>
#include <charconv>

#include "ui/act.h"
#include "ui/introspect.h"

namespace land::ui {

using detail::is;
using detail::toText;

namespace {

// The nullopt for a name that isn't indexed and the one for an index outside the list look the
// same to the caller; the get() methods then go on to Control::get with the property.
std::optional<std::string> itemAt(const StringList &items, std::string_view prop, std::string_view name) {
  if (auto i = detail::indexed(prop, name)) {
    if (*i < 0 || *i >= items.count()) return std::nullopt;
    return items[*i];
  }
  return std::nullopt;
}

// Compares byte for byte and returns the first match, so among duplicates the lowest index wins;
// -1 when no item is equal.
int exactIndex(const StringList &items, std::string_view s) {
  for (int i = 0; i < items.count(); ++i)
    if (items[i] == s) return i;
  return -1;
}

}  // namespace

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(Form &form, std::string_view name, ComboStyle style) : Control(form, name), style(style) {
  // Finds the selected item again by its text after the list changes: with "b" selected in a, b,
  // an item inserted in front moves itemIndex_ from 1 to 2. If the text is gone, a DropDownList
  // loses it too, while the other styles keep it as free text with index -1. Without a selected
  // item nothing is looked up.
  items_.onChanged = [this] {
    if (itemIndex_ < 0) return;
    itemIndex_ = exactIndex(items_, text_);
    if (itemIndex_ < 0 && this->style == ComboStyle::DropDownList) text_.clear();
  };
}

// The exact match goes first, so an item equal byte for byte wins over an earlier one that indexOf
// might accept. A DropDownList can hold only the text of an item, so an unknown text empties it.
// The other styles keep the text as given and take an index only from an exact match. Raises no
// event; the user* methods do that.
void ComboBox::setText(std::string_view t) {
  allSelected_ = false;
  int i = exactIndex(items_, t);
  if (i < 0) i = items_.indexOf(t);
  if (style == ComboStyle::DropDownList) {
    itemIndex_ = i;
    text_ = i >= 0 ? items_[i] : std::string();
    return;
  }
  text_ = std::string(t);
  itemIndex_ = exactIndex(items_, t);
}

void ComboBox::setItemIndex(int i) {
  allSelected_ = false;
  // An index out of range, -1 included, clears the text as well, in the editable styles too.
  if (i < 0 || i >= items_.count()) {
    itemIndex_ = -1;
    text_.clear();
    return;
  }
  itemIndex_ = i;
  text_ = items_[i];
}

bool ComboBox::userText(std::string_view text) {
  if (!userCanAct()) return false;
  // Text entered into a DropDownList picks an item, with the events of userSelect; text that
  // matches none is refused.
  if (style == ComboStyle::DropDownList) {
    int i = items_.indexOf(text);
    return i >= 0 && userSelect(i);
  }
  return detail::userAct([&] {
    if (!setFocus()) return false;
    std::string_view t = text;
    // maxLength counts bytes, and 0 or less means no limit: with 3, "abcd" becomes "abc".
    if (maxLength > 0 && static_cast<int>(t.size()) > maxLength) t = t.substr(0, static_cast<size_t>(maxLength));
    // Compared after the cut, so text that differs only beyond the limit succeeds without an
    // onChange.
    if (t == text_) return true;
    setText(t);
    if (onChange) onChange();
    return true;
  });
}

bool ComboBox::userSelect(int i) {
  if (!userCanAct() || i < 0 || i >= items_.count()) return false;
  return detail::userAct([&] {
    if (!setFocus()) return false;
    setItemIndex(i);
    // The index and text are already set when the handlers run. onChange is only the stand-by for
    // a missing onSelect, so a form with both gets onSelect alone. Picking the current item again
    // raises the events too.
    if (onClick) onClick();
    if (onSelect) onSelect();
    else if (onChange) onChange();
    return true;
  });
}

std::optional<std::string> ComboBox::get(std::string_view prop) const {
  if (is(prop, "Text")) return text_;
  if (is(prop, "ItemIndex")) return toText(itemIndex_);
  if (is(prop, "Items")) return items_.text();
  if (is(prop, "Count")) return toText(items_.count());
  if (is(prop, "Sorted")) return toText(items_.sorted());
  if (auto v = itemAt(items_, prop, "Items")) return v;
  return Control::get(prop);
}

bool ComboBox::set(std::string_view prop, std::string_view value) {
  // Takes the user's path, so a scripted change meets the same checks and raises the same events
  // as a click; a value that isn't a number fails.
  if (is(prop, "ItemIndex")) {
    auto i = parseInt(value);
    return i && userSelect(*i);
  }
  return Control::set(prop, value);
}

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(Form &form, std::string_view name) : Control(form, name) {
  items_.onChanged = [this] { syncSelection(); };
}

// Keeps selected_ at one flag per item, which the code that writes selected_[i] after checking i
// against items_.count() relies on.
void ListBox::syncSelection() {
  // Appended items start unselected; a cleared list forgets everything.
  if (items_.empty()) selected_.clear();
  selected_.resize(static_cast<size_t>(items_.count()), false);
  // An index past the end is dropped, not moved to the last item: index 4 becomes -1 when four
  // items are left.
  if (itemIndex_ >= items_.count()) itemIndex_ = -1;
  if (!multiSelect && itemIndex_ >= 0) selected_[static_cast<size_t>(itemIndex_)] = true;
}

// Turns an index out of range into -1 and raises no event. With multiSelect only the index moves
// and the flags stay as they are; otherwise the flags are rebuilt to match it.
void ListBox::setItemIndex(int i) {
  if (i < -1 || i >= items_.count()) i = -1;
  itemIndex_ = i;
  if (!multiSelect) {
    std::fill(selected_.begin(), selected_.end(), false);
    if (i >= 0) selected_[static_cast<size_t>(i)] = true;
  }
}

bool ListBox::selected(int i) const {
  return i >= 0 && i < static_cast<int>(selected_.size()) && selected_[static_cast<size_t>(i)];
}

void ListBox::setSelected(int i, bool on) {
  if (i < 0 || i >= items_.count()) return;
  // With single selection the flags must agree with itemIndex_, so the change goes through
  // setItemIndex, which sets both.
  if (!multiSelect) {
    setItemIndex(on ? i : -1);
    return;
  }
  selected_[static_cast<size_t>(i)] = on;
}

int ListBox::selCount() const { return static_cast<int>(std::count(selected_.begin(), selected_.end(), true)); }

void ListBox::selectAll() {
  if (!multiSelect) return;
  std::fill(selected_.begin(), selected_.end(), true);
}

// With multiSelect itemIndex_ stays where it was, since there it doesn't stand for the selection.
void ListBox::clearSelection() {
  std::fill(selected_.begin(), selected_.end(), false);
  if (!multiSelect) itemIndex_ = -1;
}

bool ListBox::userSelect(int i) {
  if (!userCanAct() || i < 0 || i >= items_.count()) return false;
  return detail::userAct([&] {
    if (!setFocus()) return false;
    // A plain click leaves just this item selected, in a multiSelect list too, where setItemIndex
    // would keep the other flags.
    std::fill(selected_.begin(), selected_.end(), false);
    itemIndex_ = i;
    selected_[static_cast<size_t>(i)] = true;
    if (onClick) onClick();
    return true;
  });
}

// Switches one item and leaves the others alone. A single-selection list can't be switched off
// this way: on becomes a plain click, off is refused.
bool ListBox::userSetSelected(int i, bool on) {
  if (!multiSelect) return on ? userSelect(i) : false;
  if (!userCanAct() || i < 0 || i >= items_.count()) return false;
  return detail::userAct([&] {
    if (!setFocus()) return false;
    itemIndex_ = i;
    selected_[static_cast<size_t>(i)] = on;
    if (onClick) onClick();
    return true;
  });
}

std::optional<std::string> ListBox::get(std::string_view prop) const {
  if (is(prop, "Items")) return items_.text();
  if (is(prop, "Count")) return toText(items_.count());
  if (is(prop, "ItemIndex")) return toText(itemIndex_);
  if (is(prop, "SelCount")) return toText(selCount());
  if (is(prop, "Text")) return itemIndex_ >= 0 ? items_[itemIndex_] : std::string();
  if (is(prop, "MultiSelect")) return toText(multiSelect);
  // The bare name gives the texts of the selected items, one per line; with an index, as below, it
  // gives the flag of that item.
  if (is(prop, "Selected")) {
    std::string r;
    for (int i = 0; i < items_.count(); ++i)
      if (selected(i)) r += (r.empty() ? "" : "\n") + items_[i];
    return r;
  }
  if (auto i = detail::indexed(prop, "Selected")) {
    // Ends the query here instead of passing it on, so an index out of range reads as no such
    // property rather than as "not selected".
    if (*i < 0 || *i >= items_.count()) return std::nullopt;
    return toText(selected(*i));
  }
  if (auto v = itemAt(items_, prop, "Items")) return v;
  return Control::get(prop);
}

bool ListBox::set(std::string_view prop, std::string_view value) {
  if (is(prop, "ItemIndex")) {
    auto i = parseInt(value);
    return i && userSelect(*i);
  }
  if (is(prop, "Text")) {
    int i = items_.indexOf(value);
    return i >= 0 && userSelect(i);
  }
  if (auto i = detail::indexed(prop, "Selected")) {
    auto b = parseBool(value);
    return b && userSetSelected(*i, *b);
  }
  return Control::set(prop, value);
}

bool ListBox::act(std::string_view action, std::string_view arg) {
  if (is(action, "selectall")) {
    // Refused for single selection, where selectAll would do nothing. onClick comes once for the
    // whole list, not per item.
    if (!multiSelect || !userCanAct()) return false;
    return detail::userAct([&] {
      if (!setFocus()) return false;
      selectAll();
      if (onClick) onClick();
      return true;
    });
  }
  return Control::act(action, arg);
}

// ---------------------------------------------------------------- CheckListBox

CheckListBox::CheckListBox(Form &form, std::string_view name) : ListBox(form, name) {}

// The base keeps the selection flags in step and this adds the same for the check marks: new items
// start unchecked, and emptying the list forgets the marks.
void CheckListBox::syncSelection() {
  ListBox::syncSelection();
  if (items_.empty()) checked_.clear();
  checked_.resize(static_cast<size_t>(items_.count()), false);
}

bool CheckListBox::checked(int i) const {
  return i >= 0 && i < static_cast<int>(checked_.size()) && checked_[static_cast<size_t>(i)];
}

// Raises no event and ignores an index out of range; userCheck is the way that calls onClickCheck.
void CheckListBox::setChecked(int i, bool on) {
  if (i >= 0 && i < static_cast<int>(checked_.size())) checked_[static_cast<size_t>(i)] = on;
}

int CheckListBox::checkedCount() const { return static_cast<int>(std::count(checked_.begin(), checked_.end(), true)); }

bool CheckListBox::userCheck(int i, bool on) {
  if (!userCanAct() || i < 0 || i >= items_.count()) return false;
  return detail::userAct([&] {
    if (!setFocus()) return false;
    // An item already in the wanted state is a success without onClickCheck, so repeating a call
    // is harmless.
    if (checked(i) == on) return true;
    setChecked(i, on);
    if (onClickCheck) onClickCheck();
    return true;
  });
}

std::optional<std::string> CheckListBox::get(std::string_view prop) const {
  if (auto i = detail::indexed(prop, "Checked")) {
    if (*i < 0 || *i >= items_.count()) return std::nullopt;
    return toText(checked(*i));
  }
  if (is(prop, "CheckedCount")) return toText(checkedCount());
  // As with Selected in the base class: the bare name lists the texts of the checked items, the
  // indexed one above gives a single flag.
  if (is(prop, "Checked")) {
    std::string r;
    for (int i = 0; i < items_.count(); ++i)
      if (checked(i)) r += (r.empty() ? "" : "\n") + items_[i];
    return r;
  }
  return ListBox::get(prop);
}

bool CheckListBox::set(std::string_view prop, std::string_view value) {
  if (auto i = detail::indexed(prop, "Checked")) {
    auto b = parseBool(value);
    return b && userCheck(*i, *b);
  }
  return ListBox::set(prop, value);
}

// ---------------------------------------------------------------- RadioGroup

RadioGroup::RadioGroup(Form &form, std::string_view name, std::string_view caption)
    : Control(form, name), caption_(caption) {
  // The selection stays at its position when the items change and is dropped, without onClick,
  // only if that position no longer exists.
  items_.onChanged = [this] {
    if (itemIndex_ >= items_.count()) itemIndex_ = -1;
  };
}

void RadioGroup::setItemIndex(int i) {
  // Clamps where the list boxes would deselect: 9 among three items selects index 2. In an empty
  // group both bounds are -1, so the result is -1.
  i = std::clamp(i, -1, items_.count() - 1);
  if (i == itemIndex_) return;
  itemIndex_ = i;
  // onClick is raised here, so code that sets the index triggers it as a user does, but only when
  // the index really changes and an item is selected; clearing is silent.
  if (i < 0) return;
  detail::DispatchScope scope;
  if (onClick) onClick();
}

bool RadioGroup::userSelect(int i) {
  if (!userCanAct() || i < 0 || i >= items_.count()) return false;
  return detail::userAct([&] {
    if (!setFocus()) return false;
    // setItemIndex raises onClick, so it isn't called here; clicking the button already chosen
    // succeeds without an event.
    setItemIndex(i);
    return true;
  });
}

// Lists the item indexes row by row, though the items are numbered down the columns. Seven items
// in three columns need (7 + 2) / 3 = 3 rows and give 0, 3, 6, 1, 4, 2, 5; the places 7 and 8 in
// the last column are empty and skipped. A column count below 1 is taken as 1.
std::vector<int> RadioGroup::readingOrder() const {
  int n = items_.count();
  int cols = std::max(1, columns);
  int rows = (n + cols - 1) / cols;
  std::vector<int> order;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (int i = c * rows + r; i < n) order.push_back(i);
  return order;
}

// Arrow keys walk through readingOrder() and wrap at both ends. The early return for an empty
// group also keeps the modulo below from dividing by zero.
void RadioGroup::keyDefault(int key, ShiftState shift) {
  bool back = key == VK_UP || key == VK_LEFT;
  if ((!back && key != VK_DOWN && key != VK_RIGHT) || (shift & (ssCtrl | ssAlt)) || items_.count() == 0) return;
  std::vector<int> order = readingOrder();
  auto at = std::find(order.begin(), order.end(), itemIndex_);
  int k = at == order.end() ? 0 : static_cast<int>(at - order.begin());
  int n = static_cast<int>(order.size());
  // Adding n - 1 steps back without going negative: of seven, position 0 goes to 6. With nothing
  // selected, k stays 0 and any arrow picks the first button.
  if (at != order.end()) k = (k + (back ? n - 1 : 1)) % n;
  setItemIndex(order[static_cast<size_t>(k)]);
}

std::optional<std::string> RadioGroup::get(std::string_view prop) const {
  if (is(prop, "ItemIndex")) return toText(itemIndex_);
  if (is(prop, "Items")) return items_.text();
  if (is(prop, "Count")) return toText(items_.count());
  if (is(prop, "Caption")) return caption_;
  if (is(prop, "Columns")) return toText(columns);
  if (is(prop, "Text")) return itemIndex_ >= 0 ? items_[itemIndex_] : std::string();
  if (auto v = itemAt(items_, prop, "Items")) return v;
  return Control::get(prop);
}

bool RadioGroup::set(std::string_view prop, std::string_view value) {
  if (is(prop, "ItemIndex")) {
    auto i = parseInt(value);
    return i && userSelect(*i);
  }
  if (is(prop, "Text")) {
    int i = items_.indexOf(value);
    return i >= 0 && userSelect(i);
  }
  return Control::set(prop, value);
}

// ---------------------------------------------------------------- SpinEdit

SpinEdit::SpinEdit(Form &form, std::string_view name) : Control(form, name) {}

// Reads the number from the text at each call and leaves the text alone. With limits 1 and 10,
// "50" reads as 10 and "abc" as 1. Equal limits mean no limits. std::min and std::max put swapped
// limits in order, because std::clamp requires the lower one first.
int SpinEdit::value() const {
  auto v = parseInt(text_);
  int r = v ? *v : minValue;
  if (maxValue != minValue) r = std::clamp(r, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return r;
}

void SpinEdit::setValue(int v) {
  if (maxValue != minValue) v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  // onChange depends on the text, not the number: setting 5 over "05" changes the text and raises
  // it.
  setText(toText(v));
}

// Stores any text, out of range or not a number, because value() sorts that out on reading. Raises
// onChange for changes from code as well as from the user.
void SpinEdit::setText(std::string_view t) {
  if (t == text_) return;
  text_ = std::string(t);
  if (onChange) onChange();
}

bool SpinEdit::userText(std::string_view text) {
  if (!userCanAct()) return false;
  return detail::userAct([&] {
    if (!setFocus()) return false;
    setText(text);
    return true;
  });
}

std::optional<std::string> SpinEdit::get(std::string_view prop) const {
  if (is(prop, "Text")) return text_;
  if (is(prop, "Value")) return toText(value());
  if (is(prop, "MinValue")) return toText(minValue);
  if (is(prop, "MaxValue")) return toText(maxValue);
  return Control::get(prop);
}

bool SpinEdit::set(std::string_view prop, std::string_view value) {
  // Written as if typed, so the text is kept as it is and the limits apply only when the value is
  // read.
  if (is(prop, "Value")) return userText(value);
  return Control::set(prop, value);
}

bool SpinEdit::act(std::string_view action, std::string_view arg) {
  if (is(action, "up") || is(action, "down")) {
    if (!userCanAct()) return false;
    bool up = is(action, "up");
    return detail::userAct([&] {
      if (!setFocus()) return false;
      // Steps from value(), so text that isn't a number counts as minValue. With limits 1 and 10
      // and an increment of 4, "9" goes up to 13 and is cut to 10; a further step leaves the text
      // at "10" and raises no onChange.
      setValue(value() + (up ? increment : -increment));
      return true;
    });
  }
  return Control::act(action, arg);
}

// ---------------------------------------------------------------- ListView

ListView::ListView(Form &form, std::string_view name) : Control(form, name) {}

ListItem &ListView::addItem(std::string_view caption, int imageIndex) {
  items.push_back(ListItem{std::string(caption), imageIndex, {}, false});
  return items.back();
}

// The index goes with the items, since get("Text") uses any index from 0 up without checking it
// against the size.
void ListView::clear() {
  items.clear();
  itemIndex_ = -1;
}

// The selection flags live in the items themselves. With multiSelect the new item is added to
// those already selected; otherwise the others are cleared first. Raises no event.
void ListView::setItemIndex(int i) {
  if (i < -1 || i >= static_cast<int>(items.size())) i = -1;
  if (!multiSelect)
    for (auto &it : items) it.selected = false;
  itemIndex_ = i;
  if (i >= 0) items[static_cast<size_t>(i)].selected = true;
}

bool ListView::userSelect(int i) {
  if (!userCanAct() || i < 0 || i >= static_cast<int>(items.size())) return false;
  return detail::userAct([&] {
    if (!setFocus()) return false;
    int old = itemIndex_;
    // Selecting the current item again raises only onClick, not onSelectItem.
    if (old != i) {
      // The old item is reported before the new one, and itemIndex_ still names it during that
      // call. The range check covers an index left behind when items were removed directly.
      if (old >= 0 && old < static_cast<int>(items.size()) && onSelectItem) {
        items[static_cast<size_t>(old)].selected = false;
        onSelectItem(old, false);
      }
      setItemIndex(i);
      if (onSelectItem) onSelectItem(i, true);
    }
    if (onClick) onClick();
    return true;
  });
}

std::optional<std::string> ListView::get(std::string_view prop) const {
  if (is(prop, "Items")) {
    std::string r;
    for (size_t i = 0; i < items.size(); ++i) r += (i ? "\n" : "") + items[i].caption;
    return r;
  }
  if (is(prop, "Count")) return toText(static_cast<int>(items.size()));
  if (is(prop, "ItemIndex")) return toText(itemIndex_);
  if (is(prop, "Text")) return itemIndex_ >= 0 ? items[static_cast<size_t>(itemIndex_)].caption : std::string();
  // Shared lookup for the indexed properties below: null both for another name and for an index
  // out of range, so the query goes on to the next name and at last to Control::get.
  auto at = [&](std::string_view name) -> const ListItem * {
    auto i = detail::indexed(prop, name);
    if (!i || *i < 0 || *i >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<size_t>(*i)];
  };
  if (auto *it = at("Items")) return it->caption;
  if (auto *it = at("Caption")) return it->caption;
  if (auto *it = at("ImageIndex")) return toText(it->imageIndex);
  if (auto *it = at("SubItems")) {
    std::string r;
    // A tab follows every sub-item, the last one too: a and b give "a", tab, "b", tab.
    for (auto &s : it->subItems) r += s + "\t";
    return r;
  }
  return Control::get(prop);
}

bool ListView::set(std::string_view prop, std::string_view value) {
  if (is(prop, "ItemIndex")) {
    auto i = parseInt(value);
    return i && userSelect(*i);
  }
  return Control::set(prop, value);
}

// ---------------------------------------------------------------- PageControl

PageControl::PageControl(Form &form, std::string_view name) : Control(form, name) {}

// An index out of range is ignored and the page stays, unlike the lists, which deselect; -1 hides
// every page. Visibility is set on all sheets, so at most the active one shows. Raises no event.
void PageControl::setActivePageIndex(int i) {
  if (i < -1 || i >= pageCount()) return;
  active_ = i;
  for (int k = 0; k < pageCount(); ++k) pages_[static_cast<size_t>(k)]->setVisible(k == i);
}

bool PageControl::userSelect(int i) {
  if (!userCanAct() || i < 0 || i >= pageCount()) return false;
  return detail::userAct([&] {
    if (i == active_) return true;
    bool allow = true;
    // The handler can refuse the change by clearing allow; the old page then stays active and
    // onChange isn't raised.
    if (onChanging) onChanging(allow);
    if (!allow) return false;
    setActivePageIndex(i);
    if (onChange) onChange();
    return true;
  });
}

std::optional<std::string> PageControl::get(std::string_view prop) const {
  if (is(prop, "ActivePageIndex")) return toText(active_);
  if (is(prop, "ActivePage")) return active_ >= 0 ? pages_[static_cast<size_t>(active_)]->name() : std::string();
  if (is(prop, "PageCount") || is(prop, "Count")) return toText(pageCount());
  if (is(prop, "Pages") || is(prop, "Items")) {
    std::string r;
    for (size_t i = 0; i < pages_.size(); ++i) r += (i ? "\n" : "") + pages_[i]->caption();
    return r;
  }
  return Control::get(prop);
}

bool PageControl::set(std::string_view prop, std::string_view value) {
  if (is(prop, "ActivePageIndex") || is(prop, "ItemIndex")) {
    auto i = parseInt(value);
    return i && userSelect(*i);
  }
  if (is(prop, "ActivePage")) {
    // Accepts a sheet's name or its caption, sheet by sheet, so an earlier sheet's caption wins
    // over a later sheet's name.
    for (int i = 0; i < pageCount(); ++i)
      if (sameText(pages_[static_cast<size_t>(i)]->name(), value) || sameText(pages_[static_cast<size_t>(i)]->caption(), value))
        return userSelect(i);
    return false;
  }
  return Control::set(prop, value);
}

TabSheet::TabSheet(Form &form, std::string_view name, PageControl &pages, std::string_view caption)
    : Panel(form, name, caption), pages_(pages) {
  setParent(&pages);
  // Sheets are numbered in the order they are built. The sheet must be in the list before the next
  // line, as setActivePageIndex refuses an index not below pageCount(). The first sheet becomes
  // the active one, later ones start hidden.
  pages.pages_.push_back(this);
  if (pages.active_ < 0) pages.setActivePageIndex(0);
  else setVisible(false);
}

// Takes the sheet out of the page control's list, which holds a plain pointer to it. The page
// control must therefore still exist when its sheets are destroyed.
TabSheet::~TabSheet() {
  auto &v = pages_.pages_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  // Keeps active_ inside the list: with three pages and the last one active, 2 becomes 1, and
  // after the only page goes it is -1.
  if (pages_.active_ >= pages_.pageCount()) pages_.active_ = pages_.pageCount() - 1;
}

int TabSheet::pageIndex() const {
  auto &v = pages_.pages_;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

// ---------------------------------------------------------------- MenuItem

MenuItem::MenuItem(Form &form, std::string_view name, std::string_view caption, MenuItem *parent)
    : Component(form, name), caption_(caption), parent_(parent) {}

void MenuItem::click() {
  detail::DispatchScope scope;
  // Flipped before onClick, so the handler sees the new state. Whether the item is enabled isn't
  // asked here; userClick does that.
  if (autoCheck) checked = !checked;
  if (onClick) onClick();
}

bool MenuItem::userClick() {
  if (!form().userCanReach()) return false;
  // A user reaches an item only through its parents, so a disabled or hidden menu above it blocks
  // the click as well.
  for (const MenuItem *p = this; p; p = p->parent_)
    if (!p->enabled || !p->visible) return false;
  return detail::userAct([&] {
    click();
    return true;
  });
}

std::optional<std::string> MenuItem::get(std::string_view prop) const {
  if (is(prop, "Caption")) return caption_;
  if (is(prop, "Enabled")) return toText(enabled);
  if (is(prop, "Visible")) return toText(visible);
  if (is(prop, "Checked")) return toText(checked);
  if (is(prop, "ShortCut")) return shortCut;
  if (is(prop, "Count")) {
    int n = 0;
    // An item keeps no list of its children, so the form's components are searched for those that
    // name it as parent; deeper levels aren't counted.
    for (Component *c : form().components())
      if (auto *m = dynamic_cast<MenuItem *>(c); m && m->parent_ == this) ++n;
    return toText(n);
  }
  if (is(prop, "Items")) return detail::subItemsListing(*this);
  return Component::get(prop);
}

bool MenuItem::set(std::string_view prop, std::string_view value) { return Component::set(prop, value); }

bool MenuItem::act(std::string_view action, std::string_view arg) {
  if (is(action, "click")) return userClick();
  return Component::act(action, arg);
}

}  // namespace land::ui
