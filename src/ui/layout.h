// Declarative layouts of forms: rows, columns, boxes and stretch, in dialog
// units (DLU: 1/4 of the dialog font's average character width across, 1/8
// of its height down). Each form's folder describes its form's layout beside
// its controls and registers it under the form's class name; a front end
// turns it into rectangles (arrange) with the sizes its fonts give.
//
//   col(row(text(TV3("Tờ")), ctl("Ets", 30)), buttons(ctl("BOK"), ctl("BCancel")))
//
// Every helper takes its children by value and appends them to the node it
// returns, and every modifier returns the node itself by value: a layout
// holds no reference to a temporary and no initializer-list array, so its
// lifetime is plain to every compiler and sanitizer. A form builds its layout
// in a function (a named node) and registers what it returns.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace land::ui::layout {

// Margins and spacing of a well-made dialog.
inline constexpr int kMargin = 7;     // from the dialog's edges to its content
inline constexpr int kGap = 4;        // between related controls
inline constexpr int kGroupGap = 7;   // between groups

enum class Kind {
  Row,      // children left to right
  Column,   // children top to bottom
  Control,  // a member of the form; with items, a container (group box, panel, tool bar) holding them as a column
  Text,     // a caption of the layout itself (a field's label)
  Space,    // empty room
};

enum class Align { Start, Center, End };

struct Node {
  Kind kind = Kind::Column;
  std::string name;    // Control: the member's name
  std::string text;    // Text: its 8-bit bytes, in the form's encoding
  int width = 0;       // DLU; 0: the natural size
  int height = 0;
  int grow = 0;        // share of the free room along the parent's direction
  bool fill = false;   // takes the whole cross size of its parent
  bool collapse = false;  // a hidden control takes no room
  int gap = kGap;      // Row / Column: between children
  Align align = Align::Start;  // Row / Column: where the children sit when nothing grows
  bool stack = false;  // a container whose items lie on top of each other (a page control's sheets)
  std::vector<Node> items;

  Node grows(int share = 1) && { grow = share; return std::move(*this); }
  Node fills() && { fill = true; return std::move(*this); }
  Node collapses() && { collapse = true; return std::move(*this); }
  Node spaced(int g) && { gap = g; return std::move(*this); }
  Node size(int w, int h) && { width = w; height = h; return std::move(*this); }
  // Appends a child; returns this node.
  Node &add(Node child) {
    items.push_back(std::move(child));
    return *this;
  }
};

// The empty nodes the helpers below fill.
Node emptyRow();
Node emptyColumn();
Node emptyBox(std::string_view name);

template <class... Items>
concept Nodes = (std::same_as<Items, Node> && ...);

// Children left to right / top to bottom (gap: .spaced()).
template <class... Items>
  requires Nodes<Items...>
Node row(Items... items) {
  Node n = emptyRow();
  (n.add(std::move(items)), ...);
  return n;
}
template <class... Items>
  requires Nodes<Items...>
Node col(Items... items) {
  Node n = emptyColumn();
  (n.add(std::move(items)), ...);
  return n;
}
Node ctl(std::string_view name, int width = 0, int height = 0);
// A container control (group box, panel, tool bar) with its content.
template <class... Items>
  requires Nodes<Items...>
Node box(std::string_view name, Items... content) {
  Node n = emptyBox(name);
  (n.add(std::move(content)), ...);
  return n;
}
Node text(std::string_view bytes, int width = 0);
Node space(int width = 0, int height = 0);
// A page control with its sheets (each a box): the sheets share one place,
// as large as the largest, so the window keeps its size from page to page.
template <class... Items>
  requires Nodes<Items...>
Node pages(std::string_view name, Items... sheets) {
  Node n = emptyBox(name);
  n.gap = 0;
  n.stack = true;
  (n.add(std::move(sheets)), ...);
  return n;
}
// Commit buttons: a row at the right end of its parent.
template <class... Items>
  requires Nodes<Items...>
Node buttons(Items... items) {
  Node n = emptyRow();
  n.align = Align::End;
  (n.add(std::move(items)), ...);
  return n;
}
// A field: its label above its box.
Node field(std::string_view label, Node box);

// A form's layout: its root is laid out inside the margins of the client area.
struct FormLayout {
  std::string formClass;
  Node root;
  bool resizable = false;  // the window may be sized (grids and lists then grow)
};
// Registers a layout (at load, from the form's folder); returns true. A class
// keeps its first layout.
bool registerLayout(std::string_view formClass, Node root, bool resizable = false);
const FormLayout *findLayout(std::string_view formClass);
const std::vector<FormLayout> &layouts();

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect &) const = default;
};
struct Size {
  int w = 0, h = 0;
};
struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// What a front end tells the arrangement about each node.
struct Metrics {
  // Natural size of a leaf (a control without items, or a text), in DLU.
  std::function<Size(const Node &)> natural;
  // Room a container control keeps around its content (a group box's caption).
  std::function<Insets(const Node &)> insets;
  // Whether a control shows (collapsed nodes of hidden controls take no room).
  std::function<bool(const Node &)> visible;
};

// A placed node: controls and texts, in DLU, relative to the client area.
struct Placed {
  const Node *node;
  Rect rect;
  const Node *container;  // the nearest enclosing container control, or null
};

// The size the root needs, margins included.
Size naturalSize(const Node &root, const Metrics &m);
// Places the root in a client area of the given size (at least its natural
// size); every control and text node gets a rectangle, in layout order.
std::vector<Placed> arrange(const Node &root, Size client, const Metrics &m);

// The names of the controls a layout places.
std::vector<std::string> controlNames(const Node &root);
// The same in tab order: as the layout reads (rows top to bottom, left to
// right within a row, a container's or column's controls together), the
// controls of commit-button rows (buttons()) last.
std::vector<std::string> tabOrderNames(const Node &root);

}  // namespace land::ui::layout
