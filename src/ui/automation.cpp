// The automation interface: paths Form.Member[.Property] over live forms,
// their controls, menu items and tables, the pending answers of input and
// file dialogs, and the roots other layers register ("Excel").
#include <exception>
#include <initializer_list>
#include <map>

#include "landui.h"
#include "table/table.h"
#include "ui/act.h"
#include "ui/introspect.h"

namespace land::ui {

using detail::is;
using detail::toText;

namespace {

// A function-local static is built on first use, so a root can be registered even while other
// units are still initialising their own statics.
std::vector<std::pair<std::string, AutomationRoot>> &roots() {
  static std::vector<std::pair<std::string, AutomationRoot>> r;
  return r;
}

// The pointer goes into the vector, so use it at once: a later registerRoot that adds an entry may
// move the elements.
const AutomationRoot *findRoot(std::string_view name) {
  for (auto &[n, r] : roots())
    if (sameText(n, name)) return &r;
  return nullptr;
}

// Splits "a.b.c" into "a" and "b.c".
std::pair<std::string_view, std::string_view> head(std::string_view path) {
  // Only the first dot splits: "Main.Grid.Rows" gives "Main" and "Grid.Rows". Both parts are views
  // into the path and live no longer than it does.
  size_t dot = path.find('.');
  if (dot == std::string_view::npos) return {path, {}};
  return {path.substr(0, dot), path.substr(dot + 1)};
}

// The table's own properties are tried before its fields, so a field named "State" or "Filter" is
// hidden by the property. Nullopt means that neither a property nor a field has this name.
std::optional<std::string> tableGet(table::Table &t, std::string_view prop) {
  if (is(prop, "RecordCount")) return toText(t.recordCount());
  if (is(prop, "TotalCount")) return toText(t.totalCount());
  if (is(prop, "Filter")) return t.filter();
  if (is(prop, "Filtered")) return toText(t.filtered());
  if (is(prop, "IndexName")) return t.indexName();
  if (is(prop, "RecNo")) return toText(t.recNo());
  if (is(prop, "Eof")) return toText(t.eof());
  if (is(prop, "Bof")) return toText(t.bof());
  if (is(prop, "IsEmpty")) return toText(t.isEmpty());
  if (is(prop, "State"))
    return std::string(t.state() == table::State::Browse ? "Browse" : t.state() == table::State::Edit ? "Edit" : "Insert");
  if (is(prop, "Fields")) {
    std::string r;
    for (auto &f : t.fieldDefs()) r += (r.empty() ? "" : "\n") + f.name;
    return r;
  }
  if (is(prop, "Line")) return t.isEmpty() ? std::string() : t.recordLine('\t');
  int f = t.findField(prop);
  if (f < 0) return std::nullopt;
  // Browsing an empty table has no record to read, so the field reads as empty text. During an
  // edit or insert the values are still read from the table.
  if (t.isEmpty() && t.state() == table::State::Browse) return std::string();
  return t.asString(f);
}

// A table's Properties and Actions listings (the fields as properties of
// their own, after the table's).
std::string tableListing(table::Table &t, std::string_view what) {
  std::string r;
  // Appends one row: tabs between the fields and a line break before every row but the first. The
  // separate flag keeps the tab even after an empty first field.
  auto add = [&](std::initializer_list<std::string_view> fields) {
    if (!r.empty()) r += '\n';
    bool first = true;
    for (std::string_view f : fields) {
      if (!first) r += '\t';
      first = false;
      r += detail::listingField(f);
    }
  };
  if (is(what, "Actions")) {
    for (const char *a : {"first", "prior", "next", "last"}) add({a, ""});
    return r;
  }
  for (const char *p : {"RecordCount", "TotalCount", "Filter", "Filtered", "IndexName", "RecNo", "Eof", "Bof", "IsEmpty",
                        "State", "Fields", "Line"})
    add({p, is(p, "RecNo") ? "rw" : "r", tableGet(t, p).value_or("")});
  for (const auto &f : t.fieldDefs()) add({f.name, "r", tableGet(t, f.name).value_or("")});
  return r;
}

// RecNo is the one writable name; fields are refused here. Text that is not a number fails before
// the table is touched.
bool tableSet(table::Table &t, std::string_view prop, std::string_view value) {
  if (is(prop, "RecNo")) {
    auto n = parseInt(value);
    return n && t.setRecNo(*n);
  }
  return false;
}

// The result tells whether the verb was known, not whether the cursor moved: "next" on the last
// record still returns true.
bool tableDo(table::Table &t, std::string_view action) {
  if (is(action, "first")) t.first();
  else if (is(action, "prior")) t.prior();
  else if (is(action, "next")) t.next();
  else if (is(action, "last")) t.last();
  else return false;
  return true;
}

// The property a bare "Form.Member" reads.
std::optional<std::string> defaultGet(const Component &c) {
  // The first property the component knows wins. A check box answers Caption before Checked is
  // reached, so its tick has to be read with an explicit ".Checked".
  for (const char *p : {"Text", "Caption", "Checked", "ItemIndex", "Enabled"})
    if (auto v = c.get(p)) return v;
  return std::nullopt;
}

}  // namespace

// A name already registered gets its callbacks replaced instead of a second entry, which findRoot
// would never reach because it stops at the first match.
void registerRoot(std::string_view name, AutomationRoot root) {
  for (auto &[n, r] : roots())
    if (sameText(n, name)) {
      r = std::move(root);
      return;
    }
  roots().emplace_back(std::string(name), std::move(root));
}

std::optional<std::string> automationGet(std::string_view path) {
  auto [root, rest] = head(path);
  if (const AutomationRoot *r = findRoot(root)) return r->get ? r->get(rest) : std::nullopt;
  if (is(root, "InputBox")) {
    const std::string *p = pendingInput();
    if (is(rest, "Text") && p) return *p;
    return std::nullopt;
  }
  if (is(root, "FileDialog")) {
    const std::string *p = pendingFileName();
    if (is(rest, "FileName") && p) return *p;
    const TextCode *code = pendingFileTextCode();
    if (is(rest, "TextCode") && code) return std::string(*code == TextCode::vni ? "vni" : "tcvn3");
    return std::nullopt;
  }
  Form *f = findForm(root);
  if (!f) {
    if (is(root, "Forms") && rest.empty()) return detail::formsListing();
    return std::nullopt;
  }
  if (rest.empty()) return f->get("Caption");
  auto [member, prop] = head(rest);
  if (Component *c = f->find(member)) {
    if (prop.empty()) return defaultGet(*c);
    if (is(prop, "Properties")) return detail::propertiesListing(*c);
    if (is(prop, "Actions")) return detail::actionsListing(*c);
    return c->get(prop);
  }
  if (table::Table *t = f->findTable(member)) {
    if (is(prop, "Properties") || is(prop, "Actions")) return tableListing(*t, prop);
    return tableGet(*t, prop);
  }
  if (is(rest, "Members")) return detail::membersListing(*f);
  if (is(rest, "Menus")) return detail::menusListing(*f);
  if (is(rest, "Properties")) return detail::formPropertiesListing(*f);
  if (is(rest, "Actions")) return detail::formActionsListing();
  return f->get(rest);
}

bool automationSet(std::string_view path, std::string_view value) {
  auto [root, rest] = head(path);
  if (const AutomationRoot *r = findRoot(root)) return r->set && r->set(rest, value);
  if (is(root, "InputBox")) return is(rest, "Text") && setPendingInput(value);
  if (is(root, "FileDialog")) return is(rest, "FileName") && setPendingFileName(value);
  Form *f = findForm(root);
  if (!f || rest.empty()) return false;
  auto [member, prop] = head(rest);
  // A bare member is written through "Text", while reading one goes through the list in
  // defaultGet, so the two can address different properties.
  if (Component *c = f->find(member)) return c->set(prop.empty() ? std::string_view("Text") : prop, value);
  if (table::Table *t = f->findTable(member)) return tableSet(*t, prop, value);
  return f->set(rest, value);
}

bool automationDo(std::string_view path, std::string_view action) {
  auto [root, rest] = head(path);
  if (const AutomationRoot *r = findRoot(root)) return r->act && r->act(rest, action);
  Form *f = findForm(root);
  if (!f) return false;
  size_t sp = action.find(' ');
  // Without a space sp is npos, and substr then takes the whole action as the verb. "cellclick 2"
  // splits into the verb "cellclick" and the argument "2".
  std::string_view verb = action.substr(0, sp);
  std::string_view arg = sp == std::string_view::npos ? std::string_view() : action.substr(sp + 1);
  if (rest.empty()) return f->act(verb, arg);
  auto [member, prop] = head(rest);
  // Actions belong to a form or a member, so a path that goes on to a property is refused.
  if (!prop.empty()) return false;
  if (Component *c = f->find(member)) return c->act(verb, arg);
  if (table::Table *t = f->findTable(member)) return tableDo(*t, verb);
  return false;
}

}  // namespace land::ui

namespace {
std::string g_getResult;  // the text LandUi_Get hands out, valid until the next call
}

LAND_BEGIN_DECLS

LANDAPI const char *LANDCALL LandUi_Get(const char *path) {
  try {
    // Idle work runs first, so the lookup sees its results.
    land::ui::runIdle();
    auto v = land::ui::automationGet(path ? path : "");
    if (!v) return nullptr;
    // The caller gets only a pointer, so the text has to outlive this call. Null means the path
    // gave no value, whereas an empty string is a value.
    g_getResult = std::move(*v);
    return g_getResult.c_str();
  } catch (...) {
    // No exception may cross the C interface; a failure looks the same to the caller as an unknown
    // path.
    return nullptr;
  }
}

LANDAPI int LANDCALL LandUi_Set(const char *path, const char *value) {
  try {
    land::ui::runIdle();
    return land::ui::automationSet(path ? path : "", value ? value : "") ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

LANDAPI int LANDCALL LandUi_Do(const char *path, const char *action) {
  try {
    land::ui::runIdle();
    return land::ui::automationDo(path ? path : "", action ? action : "") ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

LAND_END_DECLS
