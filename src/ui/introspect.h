// Internal to the dialog layer: the listings a front end reads to draw a form
// without knowing it beforehand (docs/automation.md, "Introspection"). Every
// listing is one record a line (LF between, none after the last), its fields
// separated by TAB, with TAB, LF, CR and backslash inside a field written
// \t, \n, \r and \\.
#pragma once

#include <string>
#include <string_view>

#include "ui/ui.h"

namespace land::ui::detail {

// A field as the listings write it (the escapes above).
std::string listingField(std::string_view s);

// Forms: class, visible, modal, caption; oldest first.
std::string formsListing();
// Form.Members: name, kind, parent, caption, visible, enabled, font name,
// font size; the form's components in their order, then its tables.
std::string membersListing(const Form &f);
// Form.Menus: name, parent, depth, caption, shortcut, visible, enabled,
// checked; every menu item in menu order (an item, then its sub-items).
std::string menusListing(const Form &f);
// Member.Properties: name, access ("r" or "rw"), current value.
std::string propertiesListing(const Component &c);
std::string formPropertiesListing(const Form &f);
// Member.Actions: action, its argument ("" when it takes none).
std::string actionsListing(const Component &c);
std::string formActionsListing();
// Grid.ColumnDefs: field, title, width, display format, visible, read-only;
// every column of the grid (the defined ones, or one per field).
std::string columnsListing(const DBGrid &g);
// MenuItem.Items: the names of its sub-items, one a line.
std::string subItemsListing(const MenuItem &m);

}  // namespace land::ui::detail
