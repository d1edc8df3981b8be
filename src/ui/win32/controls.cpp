// The native controls of a form window: which window shows which model
// control, how each follows the model, and which user action each of its
// notifications is.
#include <algorithm>

#include "table/table.h"
#include "ui/win32/folders.h"
#include "ui/win32/image_lists.h"
#include "ui/win32/text.h"
#include "ui/win32/window.h"

#include <commctrl.h>

namespace land::ui::win32 {

namespace {

// Builds the native child windows for a form's controls and keeps the two in step. createItems
// pairs controls with layout nodes and makes an Item for each window, and createItem creates the
// window hidden and without a size. From then on the model leads: syncItem compares it with the
// values cached in the Item, or with the window itself, and sends only the differences. User
// actions come back through onCommand and onNotify, which pass them to the model's own methods.
// The cached text, index and state also keep the code's own updates from being taken for user
// input.
constexpr const char *kNavButtons[10] = {"first", "prior", "next", "last", "insert", "delete", "edit", "post", "cancel", "refresh"};
// The buttons' pictures as characters every dialog font has.
constexpr const wchar_t *kNavGlyphs[10] = {L"|<", L"<", L">", L">|", L"+", L"-", L"^", L"\u221A", L"\u00D7", L"R"};

// The order of the tests matters, because a cast to a base class also succeeds for its derived
// classes. CheckListBox is handled as a ListBox elsewhere here, so it must be asked about before
// ListBox or it would come out as Type::List. A new control class belongs above its bases. A class
// not listed ends as Panel, a plain static window for which syncItem handles only visibility,
// enabling and font.
Type typeOf(Control *c) {
  if (dynamic_cast<DBGrid *>(c)) return Type::Grid;
  if (dynamic_cast<DBNavigator *>(c)) return Type::Navigator;
  if (dynamic_cast<CheckListBox *>(c)) return Type::CheckList;
  if (dynamic_cast<ListBox *>(c)) return Type::List;  // file lists too
  if (dynamic_cast<DirectoryListBox *>(c)) return Type::Dir;
  if (dynamic_cast<DriveComboBox *>(c)) return Type::Drive;
  if (dynamic_cast<ComboBox *>(c)) return Type::Combo;
  if (dynamic_cast<RadioGroup *>(c)) return Type::RadioGroup;
  if (dynamic_cast<SpinEdit *>(c)) return Type::Spin;
  if (dynamic_cast<ListView *>(c)) return Type::ListView;
  if (dynamic_cast<PageControl *>(c)) return Type::Pages;
  if (dynamic_cast<TabSheet *>(c)) return Type::Sheet;
  if (dynamic_cast<ToolBar *>(c)) return Type::ToolBar;
  if (dynamic_cast<GroupBox *>(c)) return Type::Group;
  if (dynamic_cast<Panel *>(c)) return Type::Panel;
  if (dynamic_cast<Image *>(c)) return Type::Image;
  if (dynamic_cast<Label *>(c)) return Type::Label;
  if (dynamic_cast<Edit *>(c)) return Type::Edit;
  if (dynamic_cast<Memo *>(c)) return Type::Memo;
  if (dynamic_cast<CheckBox *>(c)) return Type::Check;
  if (dynamic_cast<RadioButton *>(c)) return Type::Radio;
  if (dynamic_cast<Button *>(c)) return Type::Button;
  if (dynamic_cast<ToolButton *>(c)) return Type::ToolButton;
  return Type::Panel;
}

// Walks depth first, so a node comes before the nodes inside it. The pointers lead into the layout
// tree itself and are kept in Item::node, so the tree must stay unchanged for as long as the items
// use it.
void collect(const layout::Node &n, std::vector<const layout::Node *> &out) {
  if (n.kind == layout::Kind::Control || n.kind == layout::Kind::Text) out.push_back(&n);
  for (const layout::Node &c : n.items) collect(c, out);
}

int sendInt(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return static_cast<int>(SendMessageW(h, msg, wp, lp)); }

const char *captionOf(const Control *c) {
  if (auto *l = dynamic_cast<const Label *>(c)) return l->caption().c_str();
  if (auto *p = dynamic_cast<const Panel *>(c)) return p->caption().c_str();
  if (auto *b = dynamic_cast<const Button *>(c)) return b->caption().c_str();
  if (auto *k = dynamic_cast<const CheckBox *>(c)) return k->caption().c_str();
  if (auto *r = dynamic_cast<const RadioButton *>(c)) return r->caption().c_str();
  if (auto *g = dynamic_cast<const RadioGroup *>(c)) return g->caption().c_str();
  if (auto *t = dynamic_cast<const ToolButton *>(c)) return t->caption().c_str();
  // A control without a caption gives an empty string and not null, so the callers can build text
  // from the result directly.
  return "";
}

// The order of the lines is the order of the window's rows, so a row index from the window can be
// used as an index here, as onCommand does for drives. A CheckListBox takes the ListBox branch.
// Other kinds of control give an empty list.
std::vector<std::string> listItems(Item &it) {
  Control *c = it.control;
  if (auto *l = dynamic_cast<ListBox *>(c)) return l->items().all();
  if (auto *k = dynamic_cast<ComboBox *>(c)) return k->items().all();
  if (auto *d = dynamic_cast<DriveComboBox *>(c)) return d->items().all();
  if (auto *d = dynamic_cast<DirectoryListBox *>(c)) return folderLines(*d, nullptr);
  if (auto *v = dynamic_cast<ListView *>(c)) {
    std::vector<std::string> r;
    for (auto &i : v->items) r.push_back(i.caption);
    return r;
  }
  return {};
}

// Ends each entry with a newline, even the last, so that an empty list ("") and a list holding one
// empty entry ("\n") compare as different. syncItem uses the result to see whether a list has
// changed.
std::string joined(const std::vector<std::string> &v) {
  std::string r;
  for (auto &s : v) r += s + "\n";
  return r;
}

}  // namespace

// A tool button placed on a bar is drawn in the bar's font, and its own font counts only when it
// has no bar. syncItem compares this result with the cached font, so a change of the bar's font
// reaches its buttons too.
const Font &shownFont(const Control &c) {
  if (auto *t = dynamic_cast<const ToolButton *>(&c); t && t->bar()) return t->bar()->font();
  return c.font();
}

void FormWindow::createItems() {
  std::vector<const layout::Node *> nodes;
  if (layout_) collect(layout_->root, nodes);
  // The first node whose name matches wins. A null result is not an error: the item is still made,
  // but syncItem keeps its window hidden.
  auto nodeOf = [&](const std::string &name) -> const layout::Node * {
    for (const layout::Node *n : nodes)
      if (n->kind == layout::Kind::Control && sameText(n->name, name)) return n;
    return nullptr;
  };
  // sub is -1 for the window that stands for the control itself, and 0 or more for one of its
  // parts, such as a radio button of a group. Parts get no node of their own; syncItem looks up
  // the node of the control's main item instead.
  auto add = [&](Type t, Control *c, const layout::Node *n, int sub) {
    auto it = std::make_unique<Item>();
    it->type = t;
    it->control = c;
    it->node = n;
    it->sub = sub;
    items_.push_back(std::move(it));
  };
  // Containers first: the controls inside them lie above them.
  std::vector<Control *> controls;
  for (Component *comp : form_->components())
    if (auto *c = dynamic_cast<Control *>(comp)) controls.push_back(c);
  // The partition is stable, so containers keep their order among themselves and so do the other
  // controls.
  std::stable_partition(controls.begin(), controls.end(), [](Control *c) {
    Type t = typeOf(c);
    return t == Type::Group || t == Type::Panel || t == Type::ToolBar || t == Type::RadioGroup || t == Type::Pages ||
           t == Type::Sheet;
  });
  for (Control *c : controls) {
    Type t = typeOf(c);
    add(t, c, nodeOf(c->name()), -1);
    if (t == Type::RadioGroup) {
      auto *g = static_cast<RadioGroup *>(c);
      for (int i = 0; i < g->items().count(); ++i) add(Type::RadioItem, c, nullptr, i);
    }
    if (t == Type::Navigator)
      for (int i = 0; i < 10; ++i) add(Type::NavButton, c, nullptr, i);
  }
  for (const layout::Node *n : nodes)
    if (n->kind == layout::Kind::Text) add(Type::Text, nullptr, n, -1);
  int id = 0;
  // Ids follow the order of items_, so an id minus kItemBase is the item's index. Inserting or
  // reordering items afterwards would break that match. The id can only be set once createItem has
  // filled in hwnd.
  for (auto &it : items_) createItem(*it), SetWindowLongPtrW(it->hwnd, GWLP_ID, static_cast<LONG_PTR>(kItemBase + id++));
}

// Apart from the grid, which createGrid handles, each window becomes a direct child of hwnd_, even
// when its control sits on a panel or a sheet. Hiding a container's window therefore does not hide
// the controls on it, which is why syncItem works out visibility for each item.
void FormWindow::createItem(Item &it) {
  const wchar_t *cls = L"STATIC";
  DWORD style = WS_CHILD, ex = 0;
  Control *c = it.control;
  bool tab = c && c->canFocus() && c->tabStop;
  switch (it.type) {
    case Type::Text: style |= SS_LEFT | SS_NOPREFIX; break;
    case Type::Label: style |= SS_LEFT | SS_NOPREFIX | SS_NOTIFY; break;
    case Type::Panel: case Type::ToolBar: case Type::Navigator: break;
    case Type::Sheet: style |= WS_CLIPSIBLINGS; break;
    case Type::Image: style |= SS_OWNERDRAW; break;
    case Type::Group: case Type::RadioGroup: cls = L"BUTTON"; style |= BS_GROUPBOX; break;
    case Type::Edit:
      cls = L"EDIT";
      style |= ES_AUTOHSCROLL | (static_cast<Edit *>(c)->readOnly ? ES_READONLY : 0);
      ex = WS_EX_CLIENTEDGE;
      break;
    case Type::Memo:
      cls = L"EDIT";
      style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | ES_WANTRETURN | (static_cast<Memo *>(c)->readOnly ? ES_READONLY : 0);
      ex = WS_EX_CLIENTEDGE;
      break;
    case Type::Spin: cls = L"EDIT"; style |= ES_AUTOHSCROLL; ex = WS_EX_CLIENTEDGE; break;
    case Type::Button: cls = L"BUTTON"; style |= static_cast<Button *>(c)->isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; break;
    // This is not the automatic style: a click leaves the mark as it is and only sends BN_CLICKED.
    // The mark changes when syncItem sees the new value in the model, so window and model cannot
    // drift apart. The radio buttons and the check-style tool buttons work the same way.
    case Type::Check: cls = L"BUTTON"; style |= BS_CHECKBOX; break;
    case Type::Radio: cls = L"BUTTON"; style |= BS_RADIOBUTTON; break;
    case Type::RadioItem:
      cls = L"BUTTON";
      // WS_GROUP on the first button starts a new group for the arrow keys. Only that button can
      // be a tab stop, so Tab enters the group once and does not halt at each choice.
      style |= BS_RADIOBUTTON | (it.sub == 0 ? WS_GROUP : 0);
      tab = it.sub == 0 && c->tabStop;
      break;
    case Type::ToolButton: {
      auto *b = static_cast<ToolButton *>(c);
      // A separator keeps the STATIC class set at the top and gets no button style.
      if (b->style == ToolButtonStyle::Separator) break;
      cls = L"BUTTON";
      style |= b->style == ToolButtonStyle::Check ? (BS_CHECKBOX | BS_PUSHLIKE) : BS_PUSHBUTTON;
      break;
    }
    case Type::NavButton: cls = L"BUTTON"; style |= BS_PUSHBUTTON; tab = false; break;
    case Type::Combo: {
      auto st = static_cast<ComboBox *>(c)->style;
      cls = L"COMBOBOX";
      style |= WS_VSCROLL | CBS_AUTOHSCROLL |
               (st == ComboStyle::DropDownList ? CBS_DROPDOWNLIST
                : st == ComboStyle::Simple   ? CBS_SIMPLE | CBS_NOINTEGRALHEIGHT
                                             : CBS_DROPDOWN);
      break;
    }
    case Type::Drive: cls = L"COMBOBOX"; style |= WS_VSCROLL | CBS_DROPDOWNLIST; break;
    case Type::List: case Type::Dir: {
      // For Type::Dir the cast gives null, since typeOf would have called any ListBox a List. A
      // folder list therefore never gets the multiple selection or column styles.
      auto *l = dynamic_cast<ListBox *>(c);
      cls = L"LISTBOX";
      style |= LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | (l && l->multiSelect ? LBS_EXTENDEDSEL : 0) |
               (l && l->columns > 0 ? LBS_MULTICOLUMN | WS_HSCROLL : 0);
      ex = WS_EX_CLIENTEDGE;
      break;
    }
    case Type::CheckList: case Type::ListView:
      cls = WC_LISTVIEWW;
      style |= LVS_LIST | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
      ex = WS_EX_CLIENTEDGE;
      break;
    // Below the controls of its sheets, and never painting over them.
    case Type::Pages: cls = WC_TABCONTROLW; style |= WS_CLIPSIBLINGS; break;
    // Returns at once, so none of the shared steps below, such as the font and the name property,
    // run for a grid here.
    case Type::Grid: createGrid(it); return;
  }
  if (tab) style |= WS_TABSTOP;
  it.hwnd = CreateWindowExW(ex, cls, L"", style, 0, 0, 0, 0, hwnd_, nullptr, moduleInstance(), nullptr);
  if (!it.hwnd) return;
  // A starting font, which syncItem replaces with the control's own. Navigator buttons are the
  // exception and keep this one for their glyphs.
  SendMessageW(it.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont_), FALSE);
  if (c) {
    // Parts are named after their control: the third button of a radio group called Kind becomes
    // "Kind[2]", and the first button of a navigator called Nav becomes "Nav.first". The property
    // holds a global atom, a small number and not a pointer, so it must be read back through the
    // atom table.
    std::string name = c->name();
    if (it.type == Type::RadioItem) name += "[" + std::to_string(it.sub) + "]";
    if (it.type == Type::NavButton) name += std::string(".") + kNavButtons[it.sub];
    std::wstring wname = utf8ToWide(name);
    SetPropW(it.hwnd, kNameProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(GlobalAddAtomW(wname.c_str()))));
  }
  switch (it.type) {
    case Type::NavButton:
      SetWindowTextW(it.hwnd, kNavGlyphs[it.sub]);
      break;
    case Type::Spin:
      it.spin = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | UDS_ARROWKEYS, 0, 0, 0, 0, hwnd_, nullptr,
                                moduleInstance(), nullptr);
      // An up-down control starts with its range upside down, from 100 to 0, so that the up arrow
      // counts downwards. Setting 0 to 100 makes the up arrow give a positive delta, which
      // onNotify relies on to tell up from down.
      SendMessageW(it.spin, UDM_SETRANGE32, 0, 100);
      break;
    case Type::CheckList:
      ListView_SetExtendedListViewStyle(it.hwnd, LVS_EX_CHECKBOXES);
      break;
    case Type::ListView:
      attachImages(it.hwnd, *form_, *static_cast<ListView *>(c), dpi_);
      break;
    case Type::Edit:
      // A maxLength of 0 sends nothing and leaves the edit's default limit in place.
      if (int n = static_cast<Edit *>(c)->maxLength) SendMessageW(it.hwnd, EM_LIMITTEXT, static_cast<WPARAM>(n), 0);
      break;
    default: break;
  }
}

void FormWindow::createMenu() {
  // The menu bar of the form's main menu, rebuilt when an item changes.
  bool hasMenu = false;
  std::vector<MenuItem *> list;
  std::string sig;
  for (Component *comp : form_->components()) {
    if (dynamic_cast<MainMenu *>(comp)) hasMenu = true;
    if (auto *m = dynamic_cast<MenuItem *>(comp)) {
      list.push_back(m);
      // The signature gathers what the menu shows of each item, in component order. While it stays
      // the same the existing menu is kept, so calling this often is cheap. Any further property
      // that the menu is to show must be added here, or a change to it will not cause a rebuild.
      sig += m->caption() + "|" + m->shortCut + (m->enabled ? "e" : "") + (m->visible ? "v" : "") + (m->checked ? "c" : "") + "\n";
    }
  }
  if (!hasMenu || (menu_ && sig == menuSig_)) return;
  menuSig_ = sig;
  menuItems_ = list;
  HMENU bar = CreateMenu();
  // Takes itself as an argument because a lambda cannot otherwise call itself. Each call adds the
  // visible items of one parent, and null stands for the top level.
  auto fill = [&](auto &self, HMENU into, MenuItem *parent) -> void {
    for (size_t i = 0; i < list.size(); ++i) {
      MenuItem *m = list[i];
      if (m->parent() != parent || !m->visible) continue;
      std::wstring text = toWide(m->caption(), isVniFont(form_->font));
      if (!m->shortCut.empty()) text += L"\t" + utf8ToWide(m->shortCut);
      bool hasChildren = std::any_of(list.begin(), list.end(), [&](MenuItem *k) { return k->parent() == m; });
      UINT flags = MF_STRING | (m->enabled ? 0 : MF_GRAYED) | (m->checked ? MF_CHECKED : 0);
      if (m->caption() == "-") {
        AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
      } else if (hasChildren) {
        HMENU sub = CreatePopupMenu();
        self(self, sub, m);
        AppendMenuW(into, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
      } else {
        // The command id carries the index in the full list, counting hidden items and separators
        // as well, so that an id minus kMenuBase finds its item in menuItems_.
        AppendMenuW(into, flags, kMenuBase + i, text.c_str());
      }
      // The item's name, for whoever drives the menu from outside.
      MENUITEMINFOW mi{};
      mi.cbSize = sizeof mi;
      mi.fMask = MIIM_DATA;
      mi.dwItemData = GlobalAddAtomW(utf8ToWide(m->name()).c_str());
      // The item has just been appended, so it is addressed by position as the last one.
      // Separators and submenus have no id of their own to be found by.
      SetMenuItemInfoW(into, static_cast<UINT>(GetMenuItemCount(into) - 1), TRUE, &mi);
    }
  };
  fill(fill, bar, nullptr);
  // The new bar is attached before the old one is destroyed, so the window never holds a dead menu
  // handle. SetMenu does not free the bar it replaces, so that has to be done here; DestroyMenu
  // takes the submenus with it.
  HMENU old = menu_;
  menu_ = bar;
  if (hwnd_) SetMenu(hwnd_, bar);
  if (old) DestroyMenu(old);
}

void FormWindow::syncItem(Item &it) {
  if (!it.hwnd) return;
  Control *c = it.control;
  if (!c) {
    setText(it, toWide(it.node->text, isVniFont(form_->font)));
    // A caption inside a container (a sheet, a tool bar) goes and greys with it.
    int vis = !it.within || it.within->effectivelyVisible();
    int en = !it.within || it.within->effectivelyEnabled();
    if (it.shown != vis) ShowWindow(it.hwnd, vis ? SW_SHOWNA : SW_HIDE), it.shown = vis;
    if (it.enabled != en) EnableWindow(it.hwnd, en), it.enabled = en;
    return;
  }
  // A control the layout does not place stays hidden; a group's items and a
  // navigator's buttons go with their control.
  const Item *owner = it.sub >= 0 ? itemOfControl(c) : &it;
  bool vis = c->effectivelyVisible() && owner && owner->node != nullptr;
  if (it.type == Type::RadioItem) vis = vis && it.sub < static_cast<RadioGroup *>(c)->items().count();
  bool en = c->effectivelyEnabled();
  if (it.type == Type::NavButton) en = en && static_cast<DBNavigator *>(c)->applies(it.sub);
  if (static_cast<int>(vis) != it.shown) {
    ShowWindow(it.hwnd, vis ? SW_SHOWNA : SW_HIDE);
    if (it.spin) ShowWindow(it.spin, vis ? SW_SHOWNA : SW_HIDE);
    it.shown = vis;
  }
  if (static_cast<int>(en) != it.enabled) {
    EnableWindow(it.hwnd, en);
    if (it.spin) EnableWindow(it.spin, en);
    it.enabled = en;
  }
  if (!it.fontSet || !(it.font == shownFont(*c))) {
    it.font = shownFont(*c);
    it.fontSet = true;
    if (it.type != Type::NavButton) SendMessageW(it.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(it.font)), TRUE);
    it.text.clear();
    it.itemsText.clear();
    it.count = -1;
  }
  switch (it.type) {
    case Type::Label: {
      setText(it, shown(it, captionOf(c)));
      if (static_cast<int>(c->color) != it.state) it.state = static_cast<int>(c->color), InvalidateRect(it.hwnd, nullptr, TRUE);
      break;
    }
    case Type::Panel: case Type::Group: case Type::RadioGroup: case Type::Check: case Type::Radio: case Type::ToolButton:
    case Type::Button: case Type::Sheet:
      if (it.type != Type::Panel && it.type != Type::Sheet) setText(it, shown(it, captionOf(c)));
      if (auto *k = dynamic_cast<CheckBox *>(c); k && it.state != k->checked())
        it.state = k->checked(), SendMessageW(it.hwnd, BM_SETCHECK, k->checked() ? BST_CHECKED : BST_UNCHECKED, 0);
      if (auto *r = dynamic_cast<RadioButton *>(c); r && it.state != r->checked())
        it.state = r->checked(), SendMessageW(it.hwnd, BM_SETCHECK, r->checked() ? BST_CHECKED : BST_UNCHECKED, 0);
      if (auto *t = dynamic_cast<ToolButton *>(c); t && it.state != t->down())
        it.state = t->down(), SendMessageW(it.hwnd, BM_SETCHECK, t->down() ? BST_CHECKED : BST_UNCHECKED, 0);
      if (auto *b = dynamic_cast<Button *>(c); b && it.isDefault != b->isDefault)
        it.isDefault = b->isDefault, SendMessageW(it.hwnd, BM_SETSTYLE, b->isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
      break;
    case Type::RadioItem: {
      auto *g = static_cast<RadioGroup *>(c);
      if (it.sub < g->items().count()) setText(it, shown(it, g->items()[it.sub]));
      int on = g->itemIndex() == it.sub;
      if (it.state != on) it.state = on, SendMessageW(it.hwnd, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    }
    case Type::Edit: case Type::Memo: case Type::Spin: {
      std::string t = it.type == Type::Edit ? static_cast<Edit *>(c)->text()
                      : it.type == Type::Spin ? static_cast<SpinEdit *>(c)->text()
                                              : static_cast<Memo *>(c)->lines().text();
      if (it.type == Type::Memo) {
        std::string crlf;
        for (char ch : t) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        t = crlf;
      }
      std::wstring w = shown(it, t);
      if (windowText(it.hwnd) != w) {
        it.text = w;
        SetWindowTextW(it.hwnd, w.c_str());
        // The caret after the text while the user types in it; else the text shows from its start.
        bool typing = GetFocus() == it.hwnd;
        if (it.type != Type::Memo) SendMessageW(it.hwnd, EM_SETSEL, typing ? w.size() : 0, typing ? w.size() : 0);
      }
      break;
    }
    case Type::Combo: case Type::Drive: case Type::List: case Type::Dir: {
      bool combo = it.type == Type::Combo || it.type == Type::Drive;
      auto items = listItems(it);
      std::string all = joined(items);
      if (all != it.itemsText) {
        it.itemsText = all;
        SendMessageW(it.hwnd, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
        for (auto &s : items) {
          std::wstring w = shown(it, s);
          SendMessageW(it.hwnd, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
        }
        it.index = -2;
        if (auto *l = dynamic_cast<ListBox *>(c); l && l->columns > 0) {
          RECT rc{};
          GetClientRect(it.hwnd, &rc);
          SendMessageW(it.hwnd, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(std::max(20L, rc.right / l->columns)), 0);
        }
      }
      int index = -1;
      if (auto *k = dynamic_cast<ComboBox *>(c)) index = k->itemIndex();
      if (auto *l = dynamic_cast<ListBox *>(c)) index = l->itemIndex();
      if (auto *d = dynamic_cast<DriveComboBox *>(c)) index = driveIndex(*d);
      if (auto *d = dynamic_cast<DirectoryListBox *>(c)) folderLines(*d, &index), --index;  // the current folder
      if (auto *l = dynamic_cast<ListBox *>(c); l && l->multiSelect) {
        for (int i = 0; i < l->items().count(); ++i)
          if ((sendInt(it.hwnd, LB_GETSEL, static_cast<WPARAM>(i)) > 0) != l->selected(i))
            SendMessageW(it.hwnd, LB_SETSEL, l->selected(i), i);
      } else if (index != it.index) {
        it.index = index;
        SendMessageW(it.hwnd, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
      }
      if (auto *k = dynamic_cast<ComboBox *>(c); k && k->style != ComboStyle::DropDownList) {
        std::wstring w = shown(it, k->text());
        if (windowText(it.hwnd) != w) {
          SetWindowTextW(it.hwnd, w.c_str());
          // The caret after the text while the user types in the box (its edit has the focus).
          HWND f = GetFocus();
          if (f && (f == it.hwnd || GetParent(f) == it.hwnd)) {
            auto end = static_cast<WORD>(w.size());
            SendMessageW(it.hwnd, CB_SETEDITSEL, 0, MAKELPARAM(end, end));
          }
        }
      }
      break;
    }
    case Type::CheckList: case Type::ListView: {
      auto items = listItems(it);
      std::string all = joined(items);
      if (all != it.itemsText) {
        it.itemsText = all;
        ListView_DeleteAllItems(it.hwnd);
        int widest = 0;
        for (size_t i = 0; i < items.size(); ++i) {
          std::wstring w = shown(it, items[i]);
          LVITEMW li{};
          li.mask = LVIF_TEXT;
          li.iItem = static_cast<int>(i);
          li.pszText = w.data();
          if (auto *v = dynamic_cast<ListView *>(c)) {
            li.iImage = imageOf(it.hwnd, *v, i);
            if (li.iImage >= 0) li.mask |= LVIF_IMAGE;
          }
          ListView_InsertItem(it.hwnd, &li);
          widest = std::max(widest, ListView_GetStringWidth(it.hwnd, w.c_str()));
        }
        ListView_SetColumnWidth(it.hwnd, 0, widest + 30);
        it.index = -2;
        it.state = -2;
      }
      if (auto *k = dynamic_cast<CheckListBox *>(c)) {
        for (int i = 0; i < k->items().count(); ++i)
          if ((ListView_GetCheckState(it.hwnd, i) != 0) != k->checked(i)) ListView_SetCheckState(it.hwnd, i, k->checked(i));
      }
      int index = -1;
      if (auto *l = dynamic_cast<ListBox *>(c)) index = l->itemIndex();
      if (auto *v = dynamic_cast<ListView *>(c)) index = v->itemIndex();
      if (index != it.index) {
        it.index = index;
        ListView_SetItemState(it.hwnd, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        if (index >= 0) ListView_SetItemState(it.hwnd, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      }
      break;
    }
    case Type::Pages: {
      auto *p = static_cast<PageControl *>(c);
      std::string all;
      for (int i = 0; i < p->pageCount(); ++i) all += p->page(i).caption() + "\n";
      if (all != it.itemsText) {
        it.itemsText = all;
        TabCtrl_DeleteAllItems(it.hwnd);
        for (int i = 0; i < p->pageCount(); ++i) {
          std::wstring w = shown(it, p->page(i).caption());
          TCITEMW ti{};
          ti.mask = TCIF_TEXT;
          ti.pszText = w.data();
          TabCtrl_InsertItem(it.hwnd, i, &ti);
        }
        it.index = -2;
      }
      if (p->activePageIndex() != it.index) it.index = p->activePageIndex(), TabCtrl_SetCurSel(it.hwnd, it.index);
      break;
    }
    case Type::Grid: syncGrid(it); break;
    case Type::Image: {
      // A new picture is drawn anew.
      const std::string &pic = static_cast<Image *>(c)->picture;
      if (pic != it.itemsText) it.itemsText = pic, InvalidateRect(it.hwnd, nullptr, TRUE);
      break;
    }
    default: break;
  }
}

// Turns a WM_COMMAND notification into an action on the model. Layout texts have no control and
// are ignored.
void FormWindow::onCommand(Item &it, int code) {
  Control *c = it.control;
  if (!c) return;
  switch (it.type) {
    case Type::Button: case Type::Check: case Type::Radio: case Type::ToolButton:
      if (code == BN_CLICKED) c->act("click", "");
      break;
    case Type::RadioItem:
      if (code == BN_CLICKED) static_cast<RadioGroup *>(c)->userSelect(it.sub);
      break;
    case Type::NavButton:
      if (code == BN_CLICKED) static_cast<DBNavigator *>(c)->userMove(kNavButtons[it.sub]);
      break;
    case Type::Label:
      if (code == STN_CLICKED) c->act("click", "");
      else if (code == STN_DBLCLK) c->act("dblclick", "");
      break;
    case Type::Edit: case Type::Memo: case Type::Spin:
      if (code == EN_CHANGE) {
        std::wstring w = windowText(it.hwnd);
        // EN_CHANGE also arrives when syncItem sets the text. Only text that differs from the
        // cache was typed by the user and goes to the model.
        if (w != it.text) {
          it.text = w;
          c->userText(typed(it, w));
        }
      }
      break;
    case Type::Combo:
      if (code == CBN_EDITCHANGE) c->userText(typed(it, windowText(it.hwnd)));
      else if (code == CBN_SELCHANGE) {
        int i = sendInt(it.hwnd, CB_GETCURSEL);
        if (i >= 0) {
          // The box already shows this row, so the cache takes it over and syncItem has nothing to
          // send. If the model settles on another index, syncItem sees the difference and moves
          // the selection there.
          it.index = i;
          static_cast<ComboBox *>(c)->userSelect(i);
        }
      }
      break;
    case Type::Drive:
      if (code == CBN_SELCHANGE) {
        int i = sendInt(it.hwnd, CB_GETCURSEL);
        auto items = listItems(it);
        // Choosing the drive that is already current does nothing. The range check covers -1,
        // which means no selection, and a row the model no longer lists.
        if (i >= 0 && i < static_cast<int>(items.size()) && i != driveIndex(*static_cast<DriveComboBox *>(c)))
          c->set("Drive", items[static_cast<size_t>(i)]);
      }
      break;
    case Type::List:
      if (code == LBN_SELCHANGE) {
        auto *l = static_cast<ListBox *>(c);
        if (!l->multiSelect) {
          int i = sendInt(it.hwnd, LB_GETCURSEL);
          if (i >= 0) it.index = i, l->userSelect(i);
        } else {
          // LBN_SELCHANGE does not say which rows changed, so each is compared with the model. If
          // rows 1 and 3 were selected and the user extends the selection over 1 to 3, only row 2
          // is reported.
          for (int i = 0; i < l->items().count(); ++i) {
            bool on = sendInt(it.hwnd, LB_GETSEL, static_cast<WPARAM>(i)) > 0;
            if (on != l->selected(i)) l->userSetSelected(i, on);
          }
        }
      } else if (code == LBN_DBLCLK) {
        c->userDblClick();
      }
      break;
    case Type::Dir:
      // A single click only moves the highlight; the folder is opened on a double click.
      if (code == LBN_DBLCLK) {
        openFolderLine(*static_cast<DirectoryListBox *>(c), sendInt(it.hwnd, LB_GETCURSEL));
      }
      break;
    default: break;
  }
}

LRESULT FormWindow::onNotify(Item &it, NMHDR *nm) {
  Control *c = it.control;
  if (!c) return 0;
  // The grid is served before the syncing_ test, so gridNotify also receives notifications that
  // arrive during a sync.
  if (it.type == Type::Grid) return gridNotify(it, nm);
  // Filling a list view or setting its selection sends the same LVN_ITEMCHANGED as a click does.
  // Without this return the form's own updates would run as user actions.
  if (syncing_) return 0;
  LRESULT r = 0;
  bool acted = false;
  switch (it.type) {
    case Type::CheckList: case Type::ListView:
      if (nm->code == LVN_ITEMCHANGED) {
        auto *lv = reinterpret_cast<NMLISTVIEW *>(nm);
        if (lv->iItem < 0 || !(lv->uChanged & LVIF_STATE)) break;
        if (auto *k = dynamic_cast<CheckListBox *>(c)) {
          // The check box state is the state image number in bits 12 to 15, where 1 is unchecked
          // and 2 is checked: 0x2000 shifted right by 12 gives 2. An old number of 0 means the
          // item had no box yet, so the change that first gives it one is not reported as a click.
          bool was = ((lv->uOldState & LVIS_STATEIMAGEMASK) >> 12) == 2;
          bool now = ((lv->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
          if ((lv->uOldState & LVIS_STATEIMAGEMASK) && was != now && now != k->checked(lv->iItem))
            k->userCheck(lv->iItem, now), acted = true;
        }
        // Moving from row 2 to row 5 sends one notice for the row that loses the selection and one
        // for the row that gains it. Only the gain counts, so the model hears of the move once.
        if ((lv->uNewState & LVIS_SELECTED) && !(lv->uOldState & LVIS_SELECTED)) {
          it.index = lv->iItem;
          if (auto *l = dynamic_cast<ListBox *>(c); l && l->itemIndex() != lv->iItem) l->userSelect(lv->iItem);
          if (auto *v = dynamic_cast<ListView *>(c); v && v->itemIndex() != lv->iItem) v->userSelect(lv->iItem);
          acted = true;
        }
      } else if (nm->code == NM_DBLCLK) {
        c->userDblClick();
        acted = true;
      }
      break;
    case Type::Spin:
      if (nm->code == UDN_DELTAPOS) {
        auto *ud = reinterpret_cast<NMUPDOWN *>(nm);
        c->act(ud->iDelta > 0 ? "up" : "down", "");
        acted = true;
        // TRUE stops the up-down control from moving its own position. The model alone holds the
        // value, and the edit shows the result after the sync below.
        r = TRUE;
      }
      break;
    case Type::Pages:
      if (nm->code == TCN_SELCHANGE) {
        static_cast<PageControl *>(c)->userSelect(TabCtrl_GetCurSel(it.hwnd));
        // The tab control has already switched to the clicked tab. Dropping the cached index makes
        // the sync select the model's active page again, so the tab goes back if the model stayed
        // on its old page.
        it.index = -2;
        acted = true;
      }
      break;
    default: break;
  }
  // One sync after the action brings all that it changed in the model to the windows.
  // Notifications that led to no action skip it.
  if (acted) sync();
  return r;
}

}  // namespace land::ui::win32
