// Natural sizes of the controls for the layout, in dialog units: the sizes
// of a well-made dialog, widened to the caption in the font used.
#include <algorithm>

#include "ui/win32/text.h"
#include "ui/win32/window.h"

namespace land::ui::win32 {

// Finds the node's own item by address; items with sub >= 0 are parts of a control and are
// skipped. A text node is measured in the dialog font, and a node without an item or control keeps
// the size the layout gives it.
layout::Size FormWindow::measure(const layout::Node &n) {
  if (n.kind == layout::Kind::Text) return {textWidthDlu(toWide(n.text, isVniFont(form_->font)), dialogFont_), 8};
  Item *it = nullptr;
  for (auto &p : items_)
    if (p->node == &n && p->sub < 0) it = p.get();
  if (!it || !it->control) return {n.width, n.height};
  Control *c = it->control;
  HFONT f = fontFor(shownFont(*c));
  // Measures the text in the encoding and font it is shown with, so the result depends on the text
  // mode.
  auto width = [&](std::string_view bytes) { return textWidthDlu(shown(*it, bytes), f); };
  auto caption = [&]() -> std::string {
    if (auto *l = dynamic_cast<Label *>(c)) return l->caption();
    if (auto *p = dynamic_cast<Panel *>(c)) return p->caption();
    if (auto *b = dynamic_cast<Button *>(c)) return b->caption();
    if (auto *k = dynamic_cast<CheckBox *>(c)) return k->caption();
    if (auto *r = dynamic_cast<RadioButton *>(c)) return r->caption();
    if (auto *g = dynamic_cast<RadioGroup *>(c)) return g->caption();
    if (auto *t = dynamic_cast<ToolButton *>(c)) return t->caption();
    return {};
  };
  // Stays 0 for controls without a caption, as textWidthDlu gives 0 for empty text.
  int tw = width(caption());
  switch (it->type) {
    case Type::Label: return {std::max(tw, 8), 8};
    case Type::Button: return {std::max(50, tw + 10), 14};
    case Type::ToolButton: return {std::max(16, tw + 10), 14};
    case Type::Check: case Type::Radio: return {tw + 14, 10};
    case Type::Edit: case Type::Spin: case Type::Combo: case Type::Drive: return {50, 14};
    case Type::Memo: return {200, 60};
    case Type::List: case Type::Dir: case Type::CheckList: case Type::ListView: return {80, 50};
    case Type::Grid: return {200, 80};
    case Type::Navigator: return {140, 14};
    case Type::Image: return {100, 60};
    case Type::Group: return {tw + 14, 0};
    case Type::RadioGroup: {
      auto *g = static_cast<RadioGroup *>(c);
      int cols = std::max(1, g->columns);
      int count = g->items().count();
      // Rounds up: 5 items in 2 columns need (5 + 1) / 2 = 3 rows, so the height is 11 + 36 - 2 +
      // 7 = 52. With a widest text of 40 an item takes 54 and the group 2 * 54 + 4 + 14 = 126;
      // applyLayout divides the width by the same numbers.
      int rows = std::max(1, (count + cols - 1) / cols);
      int item = 0;
      for (const std::string &s : g->items()) item = std::max(item, width(s) + 14);
      return {std::max(tw + 14, cols * item + 4 * (cols - 1) + 14), 11 + rows * 12 - 2 + 7};
    }
    case Type::Pages: return {200, 100};
    default: return {n.width, n.height};
  }
}

}  // namespace land::ui::win32
