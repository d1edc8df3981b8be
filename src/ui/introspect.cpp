// The listings of the automation interface: live forms, a form's members and
// menus, a member's properties and actions, a grid's columns.
#include "ui/introspect.h"

#include <type_traits>
#include <vector>

#include "table/table.h"
#include "ui/act.h"

namespace land::ui::detail {

namespace {

// The name is the key handed to Component::get when the listing is written, so it has to be
// spelled as get knows it. The settable flag is only reported, as "rw" or "r"; nothing here
// enforces it.
struct Prop {
  const char *name;
  bool settable;
};
// The argument is a pattern for the reader, with <> around a required part and [] around an
// optional one; it is empty when the action takes none.
struct Action {
  const char *name;
  const char *argument;
};

// What each class adds to the classes it is built on. A later entry that
// names a property again replaces it (a label's Text cannot be set).
struct ClassEntry {
  // Tests the dynamic type, so an entry applies to its class and to whatever derives from it.
  bool (*isA)(const Component &);
  std::vector<Prop> props;
  std::vector<Action> actions;
};

// The Component entry matches without a cast, so whatever the component is, it lists at least
// Name, ClassName and Tag.
template <class T>
bool isA(const Component &c) {
  if constexpr (std::is_same_v<T, Component>) return true;
  else return dynamic_cast<const T *>(&c) != nullptr;
}

// The order of the entries matters: merge lets a later entry override an earlier one, so a base
// class has to stand before the classes derived from it. A class without an entry of its own still
// gets those of its bases. The table is built on the first call and shared from then on.
const std::vector<ClassEntry> &classEntries() {
  static const std::vector<ClassEntry> entries = {
      {isA<Component>, {{"Name", false}, {"ClassName", false}, {"Tag", false}}, {}},
      {isA<Control>,
       {{"Enabled", false}, {"Visible", false}, {"Showing", false}, {"Focused", true}, {"Font.Name", false},
        {"Font.Size", false}, {"Font.Bold", false}, {"Hint", false}},
       {{"click", ""}, {"dblclick", ""}, {"focus", ""}, {"enter", ""}, {"escape", ""}, {"tab", ""},
        {"key", "<code> [shift] [ctrl] [alt]"}}},
      {isA<Label>, {{"Caption", false}, {"Text", false}}, {}},
      {isA<Panel>, {{"Caption", false}}, {}},
      {isA<ToolBar>, {{"HotButton", false}}, {}},
      {isA<Edit>,
       {{"Text", true}, {"MaxLength", false}, {"ReadOnly", false}, {"SelectedAll", false}},
       {{"type", "<text>"}}},
      {isA<Memo>,
       {{"Text", true}, {"Lines", true}, {"Count", false}, {"ReadOnly", false}},
       {{"type", "<text>"}}},
      {isA<CheckBox>, {{"Checked", true}, {"Caption", false}}, {}},
      {isA<RadioButton>, {{"Checked", true}, {"Caption", false}}, {}},
      {isA<Button>, {{"Caption", false}, {"ModalResult", false}, {"Default", false}, {"Cancel", false}}, {}},
      {isA<ToolButton>, {{"Down", true}, {"Caption", false}, {"Grouped", false}, {"ImageIndex", false}}, {}},
      {isA<ComboBox>,
       {{"Text", true}, {"ItemIndex", true}, {"Items", false}, {"Count", false}, {"Sorted", false}},
       {{"type", "<text>"}}},
      {isA<ListBox>,
       {{"Items", false}, {"Count", false}, {"ItemIndex", true}, {"Text", true}, {"Selected", false},
        {"SelCount", false}, {"MultiSelect", false}},
       {{"selectall", ""}}},
      {isA<CheckListBox>, {{"Checked", false}, {"CheckedCount", false}}, {}},
      {isA<RadioGroup>,
       {{"ItemIndex", true}, {"Items", false}, {"Count", false}, {"Caption", false}, {"Columns", false},
        {"Text", true}},
       {}},
      {isA<SpinEdit>,
       {{"Text", true}, {"Value", true}, {"MinValue", false}, {"MaxValue", false}},
       {{"type", "<text>"}, {"up", ""}, {"down", ""}}},
      {isA<ListView>, {{"Items", false}, {"Count", false}, {"ItemIndex", true}, {"Text", false}}, {}},
      {isA<PageControl>,
       {{"ActivePageIndex", true}, {"ActivePage", true}, {"PageCount", false}, {"Pages", false}},
       {}},
      {isA<DriveComboBox>, {{"Drive", true}, {"Items", false}}, {}},
      {isA<DirectoryListBox>,
       {{"Directory", true}, {"Items", false}, {"Count", false}},
       {{"open", "<subdirectory>"}, {"up", ""}}},
      {isA<FileListBox>,
       {{"Directory", false}, {"Mask", false}, {"FileName", true}, {"SelectedFiles", false}},
       {}},
      {isA<DBGrid>,
       {{"Rows", false}, {"Columns", false}, {"ColumnDefs", false}, {"Fields", false}, {"SelectedField", true},
        {"SelectedIndex", true}, {"PickList", false}, {"Text", true}, {"RecNo", true}, {"RecordCount", false},
        {"ReadOnly", false}},
       {{"first", ""}, {"prior", ""}, {"next", ""}, {"last", ""}, {"cellclick", "[column]"},
        {"dblclick", "[column]"}, {"titleclick", "[column]"}}},
      {isA<DBNavigator>,
       {{"HotButton", false}},
       {{"first", ""}, {"prior", ""}, {"next", ""}, {"last", ""}, {"insert", ""}, {"delete", ""}, {"edit", ""},
        {"post", ""}, {"cancel", ""}, {"refresh", ""}}},
      {isA<MenuItem>,
       {{"Caption", false}, {"Enabled", false}, {"Visible", false}, {"Checked", false}, {"ShortCut", false},
        {"Count", false}, {"Items", false}},
       {{"click", ""}}},
      {isA<Timer>, {{"Enabled", false}, {"Interval", false}}, {{"fire", ""}}},
  };
  return entries;
}

// Adds the items of one entry to those gathered so far. A name already present is overwritten
// where it stands, so the listing keeps its order and shows a name once: after {"Text", true},
// merging {"Text", false} leaves a single Text in the same place, now read-only.
template <class Item>
void merge(std::vector<Item> &into, const std::vector<Item> &more) {
  for (const Item &m : more) {
    bool replaced = false;
    for (Item &i : into)
      if (sameText(i.name, m.name)) {
        i = m;
        replaced = true;
      }
    if (!replaced) into.push_back(m);
  }
}

// Collects from every matching entry in table order, so general properties come first and the last
// matching entry decides the access of a repeated name.
std::vector<Prop> propsOf(const Component &c) {
  std::vector<Prop> r;
  for (const ClassEntry &e : classEntries())
    if (e.isA(c)) merge(r, e.props);
  return r;
}

// Works as propsOf does. For a grid that is also a Control, "dblclick" keeps the place the Control
// entry gave it but takes the argument "[column]" from the grid's entry.
std::vector<Action> actionsOf(const Component &c) {
  std::vector<Action> r;
  for (const ClassEntry &e : classEntries())
    if (e.isA(c)) merge(r, e.actions);
  return r;
}

// Joins records with LF between them.
class Listing {
 public:
  // Each argument must convert to std::string_view. The fold over the comma runs left to right, so
  // the fields come out in argument order. An empty field still gets its TAB, so a reader can
  // count on the field positions: record("a", "", "b") writes a, two TABs, b.
  template <class... Fields>
  void record(const Fields &...fields) {
    // The LF goes before each record but the first, which leaves none after the last. A flag is
    // used because out_ can still be empty after a first record whose only field is empty.
    if (!first_) out_ += '\n';
    first_ = false;
    bool firstField = true;
    auto add = [&](std::string_view f) {
      if (!firstField) out_ += '\t';
      firstField = false;
      // Only the field's text is escaped, not the separators added around it, so a raw TAB or LF
      // in the result always separates.
      out_ += listingField(f);
    };
    (add(std::string_view(fields)), ...);
  }
  // Moves the text out, so it is called once, after the last record.
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
  bool first_ = true;
};

// A property the component does not have reads as empty text, just like one whose value is empty.
// This lets membersListing ask any component for Caption, Visible and Enabled.
std::string value(const Component &c, const char *prop) { return c.get(prop).value_or(std::string()); }

// The form's main menu, which the top items of its menu belong to.
const Component *mainMenuOf(const Form &f) {
  for (const Component *c : f.components())
    if (isA<MainMenu>(*c)) return c;
  return nullptr;
}

// Writes the items below one parent depth first, each followed at once by its own sub-items. A
// null parent picks the top items, which carry the main menu's name as parent, or an empty one
// when the form has no main menu. Each level scans all the form's components again, so siblings
// follow component order. With File holding Open and then Edit, the depths are 0, 1, 0.
void menuRecords(Listing &l, const Form &f, const MenuItem *parent, int depth) {
  const Component *bar = mainMenuOf(f);
  for (const Component *c : f.components()) {
    auto *m = dynamic_cast<const MenuItem *>(c);
    if (!m || m->parent() != parent) continue;
    std::string parentName = parent ? parent->name() : bar ? bar->name() : std::string();
    l.record(m->name(), parentName, toText(depth), m->caption(), m->shortCut, toText(m->visible), toText(m->enabled),
             toText(m->checked));
    menuRecords(l, f, m, depth + 1);
  }
}

}  // namespace

// The backslash is doubled so that the escapes can be undone without doubt: a real TAB becomes a
// backslash and a t, while those two characters in the text become two backslashes and a t.
std::string listingField(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (char ch : s) {
    switch (ch) {
      case '\t': r += "\\t"; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      case '\\': r += "\\\\"; break;
      default: r += ch;
    }
  }
  return r;
}

std::string formsListing() {
  Listing l;
  for (const Form *f : liveForms()) l.record(f->className(), toText(f->visible()), toText(f->modal()), f->caption());
  return l.take();
}

// Every record has the same eight fields, whatever the kind of member. A control without a parent
// gets an empty parent field, and a member that is neither a control nor a menu item leaves parent
// and font empty.
std::string membersListing(const Form &f) {
  Listing l;
  const Component *bar = mainMenuOf(f);
  for (const Component *c : f.components()) {
    std::string parent;
    std::string fontName, fontSize;
    if (auto *ctl = dynamic_cast<const Control *>(c)) {
      if (ctl->parent()) parent = ctl->parent()->name();
      fontName = ctl->font().name;
      fontSize = toText(ctl->font().size);
    } else if (auto *m = dynamic_cast<const MenuItem *>(c)) {
      parent = m->parent() ? m->parent()->name() : bar ? bar->name() : std::string();
    }
    l.record(c->name(), c->className(), parent, value(*c, "Caption"), value(*c, "Visible"), value(*c, "Enabled"),
             fontName, fontSize);
  }
  // Tables are kept apart from the components and have none of these properties; the six empty
  // fields bring the record up to eight.
  for (const auto &[name, table] : f.tables()) l.record(name, "Table", "", "", "", "", "", "");
  return l.take();
}

std::string menusListing(const Form &f) {
  Listing l;
  menuRecords(l, f, nullptr, 0);
  return l.take();
}

// The values are read while the listing is written, so it shows the component's state at the time
// of the call.
std::string propertiesListing(const Component &c) {
  Listing l;
  for (const Prop &p : propsOf(c)) l.record(p.name, p.settable ? "rw" : "r", value(c, p.name));
  return l.take();
}

// The form's properties are a fixed list rather than entries of the class table, and all are
// reported as read-only.
std::string formPropertiesListing(const Form &f) {
  Listing l;
  for (const char *p : {"Caption", "Visible", "Modal", "ModalResult", "ClassName", "StayOnTop", "ActiveControl",
                        "Font.Name", "Font.Size"})
    l.record(p, "r", f.get(p).value_or(std::string()));
  return l.take();
}

std::string actionsListing(const Component &c) {
  Listing l;
  for (const Action &a : actionsOf(c)) l.record(a.name, a.argument);
  return l.take();
}

// A fixed list like the form's properties, so it is the same for every form.
std::string formActionsListing() {
  Listing l;
  for (const Action &a : std::vector<Action>{{"close", ""},
                                             {"shortcut", "<text>"},
                                             {"key", "<code> [shift] [ctrl] [alt]"},
                                             {"enter", ""},
                                             {"escape", ""},
                                             {"tab", ""}})
    l.record(a.name, a.argument);
  return l.take();
}

std::string columnsListing(const DBGrid &g) {
  Listing l;
  // Defined columns win, hidden ones included, since visibility is a field of the record. Only a
  // grid without any falls back to shownColumns().
  std::vector<GridColumn> cols = g.columns.empty() ? g.shownColumns() : g.columns;
  for (const GridColumn &c : cols)
    l.record(c.field, c.title, toText(c.width), c.displayFormat, toText(c.visible), toText(c.readOnly));
  return l.take();
}

// Lists direct sub-items only; deeper ones appear when their own parent is asked. The names are
// joined as they are, without the escapes of listingField.
std::string subItemsListing(const MenuItem &m) {
  std::string r;
  for (const Component *c : m.form().components())
    if (auto *s = dynamic_cast<const MenuItem *>(c); s && s->parent() == &m) r += (r.empty() ? "" : "\n") + s->name();
  return r;
}

}  // namespace land::ui::detail
