// Declarative form layouts: the registry and the arrangement into rectangles.
#include "ui/layout.h"

#include <algorithm>

#include "ui/ui.h"

namespace land::ui::layout {

namespace {

// Being a local static, the list is built on first use, so a registration that runs before main
// finds it ready.
std::vector<FormLayout> &registry() {
  static std::vector<FormLayout> list;
  return list;
}

// Groups fill the cross direction of their parent. Without it a row inside a column would get just
// its natural width, leaving no room for its alignment or its growing items to use.
Node group(Kind k) {
  Node n;
  n.kind = k;
  n.fill = true;
  return n;
}

// A control without items is a leaf, measured by the metrics rather than from its contents.
bool isContainer(const Node &n) { return n.kind == Kind::Control && !n.items.empty(); }

// Works in two directions: natural() measures from the leaves up, then place() hands rectangles
// down, measuring again at each level. The metrics are held by reference and `out` points at the
// nodes, so both must outlive their use. Metrics::visible and Metrics::insets may be unset, but
// Metrics::natural is needed as soon as the tree has a text or a leaf control.
struct Arranger {
  const Metrics &m;
  std::vector<Placed> out;

  // Only a control marked collapse gives up its place when invisible; others keep theirs. A row or
  // column goes when all its items have gone, but a space in it counts as showing and keeps it,
  // and one with no items at all shows.
  bool shows(const Node &n) const {
    if (n.kind == Kind::Control && n.collapse && m.visible) return m.visible(n);
    if (n.kind == Kind::Row || n.kind == Kind::Column) {
      for (const Node &c : n.items)
        if (shows(c)) return true;
      return n.items.empty();
    }
    return true;
  }

  Size natural(const Node &n) const {
    Size s;
    switch (n.kind) {
      // A space is exactly the size it was given, so zero counts here and no override applies.
      case Kind::Space: s = {n.width, n.height}; return s;
      case Kind::Text: s = m.natural(n); break;
      case Kind::Control:
        if (isContainer(n)) {
          // A container's items flow as a column unless they are stacked sheets; the insets for
          // its border are added around them.
          Size inner = n.stack ? stacked(n.items) : flow(n.items, false, n.gap);
          Insets in = m.insets ? m.insets(n) : Insets{};
          s = {inner.w + in.left + in.right, inner.h + in.top + in.bottom};
          if (m.natural) {
            Size own = m.natural(n);  // a group box's caption wants its width
            s.w = std::max(s.w, own.w);
          }
        } else {
          s = m.natural(n);
        }
        break;
      case Kind::Row: return withOverride(n, flow(n.items, true, n.gap));
      case Kind::Column: return withOverride(n, flow(n.items, false, n.gap));
    }
    return withOverride(n, s);
  }

  // Zero means not set. A set side replaces the measured one even when smaller: a text measuring
  // 80 by 13 with width 200 becomes 200 by 13.
  static Size withOverride(const Node &n, Size s) {
    if (n.width > 0) s.w = n.width;
    if (n.height > 0) s.h = n.height;
    return s;
  }

  // Every sheet counts, shown or not: the place is the largest of them.
  Size stacked(const std::vector<Node> &items) const {
    Size s;
    for (const Node &c : items) {
      Size k = natural(c);
      s = {std::max(s.w, k.w), std::max(s.h, k.h)};
    }
    return s;
  }

  Size flow(const std::vector<Node> &items, bool across, int gap) const {
    Size s;
    int shown = 0;
    for (const Node &c : items) {
      if (!shows(c)) continue;
      Size k = natural(c);
      if (across) {
        s.w += k.w;
        s.h = std::max(s.h, k.h);
      } else {
        s.h += k.h;
        s.w = std::max(s.w, k.w);
      }
      ++shown;
    }
    // Gaps count only between items that show: widths 50, 60 and 70 with the middle one collapsed
    // and a gap of 6 give 50 + 70 + 6 = 126.
    if (shown > 1) (across ? s.w : s.h) += gap * (shown - 1);
    return s;
  }

  // `container` is the nearest enclosing control, null at the top. Rows and columns pass it on
  // unchanged and leave no record of their own. A control is recorded before its contents, so
  // parents precede children in the result.
  void place(const Node &n, Rect r, const Node *container) {
    switch (n.kind) {
      case Kind::Space: return;
      case Kind::Text: out.push_back({&n, r, container}); return;
      case Kind::Control:
        if (!shows(n)) return;
        out.push_back({&n, r, container});
        if (isContainer(n)) {
          Insets in = m.insets ? m.insets(n) : Insets{};
          Rect inner{r.x + in.left, r.y + in.top, r.w - in.left - in.right, r.h - in.top - in.bottom};
          // Sheets share one place, so each gets the whole inner rectangle.
          if (n.stack)
            for (const Node &c : n.items) place(c, inner, &n);
          else
            placeFlow(n.items, false, n.gap, Align::Start, inner, &n);
        }
        return;
      case Kind::Row: placeFlow(n.items, true, n.gap, n.align, r, container); return;
      case Kind::Column: placeFlow(n.items, false, n.gap, n.align, r, container); return;
    }
  }

  void placeFlow(const std::vector<Node> &items, bool across, int gap, Align align, Rect r, const Node *container) {
    std::vector<const Node *> shown;
    std::vector<Size> sizes;
    int used = 0, grow = 0;
    for (const Node &c : items) {
      if (!shows(c)) continue;
      shown.push_back(&c);
      sizes.push_back(natural(c));
      used += across ? sizes.back().w : sizes.back().h;
      grow += c.grow;
    }
    if (shown.empty()) return;
    used += gap * static_cast<int>(shown.size() - 1);
    int room = (across ? r.w : r.h) - used;
    int pos = across ? r.x : r.y;
    // Alignment only matters when nothing grows, as growing items use up the room. Two 75-wide
    // buttons with a gap of 6 in a row of 300 leave 144: End starts 144 in, Center 72. With
    // negative room the items start at the near edge and run past the far one.
    if (grow == 0 && room > 0) pos += align == Align::End ? room : align == Align::Center ? room / 2 : 0;
    int crossNatural = 0;
    for (const Size &s : sizes) crossNatural = std::max(crossNatural, across ? s.h : s.w);
    int given = 0, seen = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      const Node &c = *shown[i];
      Size s = sizes[i];
      int extra = 0;
      if (grow > 0 && room > 0 && c.grow > 0) {
        seen += c.grow;
        // Shares are taken from the running total so that rounding loses no pixel: a room of 100
        // over three items of grow 1 reaches 33, 66 and 100, giving 33, 33 and 34.
        int upTo = room * seen / grow;
        extra = upTo - given;
        given = upTo;
      }
      Rect k;
      if (across) {
        int h = c.fill ? r.h : std::min(s.h, r.h);
        // Small controls (labels, boxes, buttons) centre on the row's line.
        int line = std::min(crossNatural, r.h);
        // A label 13 high beside a box 21 high moves down (21 - 13) / 2 = 4. Items with a natural
        // height above 14 stay at the top of the row.
        int y = c.fill ? r.y : (s.h <= 14 ? r.y + (line - h) / 2 : r.y);
        k = {pos, y, s.w + extra, h};
        pos += k.w + gap;
      } else {
        int w = c.fill ? r.w : std::min(s.w, r.w);
        // The width is capped to the column, but the height is not, so a column that is too short
        // overflows downwards.
        k = {r.x, pos, w, s.h + extra};
        pos += k.h + gap;
      }
      place(c, k, container);
    }
  }
};

// Takes every control, a container before its contents, without asking whether it shows.
void collectNames(const Node &n, std::vector<std::string> &out) {
  if (n.kind == Kind::Control) out.push_back(n.name);
  for (const Node &c : n.items) collectNames(c, out);
}

// Reading order; the controls of a commit-button row (buttons()) go to `last`.
void collectTabOrder(const Node &n, bool commit, std::vector<std::string> &out, std::vector<std::string> &last) {
  // Once set, the flag holds for everything below the row, including controls in nested groups.
  commit = commit || (n.kind == Kind::Row && n.align == Align::End);
  if (n.kind == Kind::Control) (commit ? last : out).push_back(n.name);
  for (const Node &c : n.items) collectTabOrder(c, commit, out, last);
}

}  // namespace

// A width or height of 0 leaves that side to the metrics.
Node ctl(std::string_view name, int width, int height) {
  Node n;
  n.kind = Kind::Control;
  n.name = std::string(name);
  n.width = width;
  n.height = height;
  return n;
}

Node emptyBox(std::string_view name) { return ctl(name); }
Node emptyRow() { return group(Kind::Row); }
Node emptyColumn() { return group(Kind::Column); }

Node text(std::string_view bytes, int width) {
  Node n;
  n.kind = Kind::Text;
  n.text = std::string(bytes);
  n.width = width;
  return n;
}

Node space(int width, int height) {
  Node n;
  n.kind = Kind::Space;
  n.width = width;
  n.height = height;
  return n;
}

// Puts the label above its box: a label 13 high and a box 21 high make a field of 13 + 3 + 21 =
// 37.
Node field(std::string_view label, Node box) {
  Node n;
  n.kind = Kind::Column;
  n.gap = 3;
  n.fill = true;
  box.fill = true;  // the box takes the field's width
  n.items.push_back(text(label));
  n.items.push_back(std::move(box));
  return n;
}

// Returns true even when the class was already registered and the new layout is dropped, so the
// result does not tell the two apart.
bool registerLayout(std::string_view formClass, Node root, bool resizable) {
  // The first layout of a class stays: open windows point into it.
  for (FormLayout &l : registry())
    if (sameText(l.formClass, formClass)) return true;
  registry().push_back({std::string(formClass), std::move(root), resizable});
  return true;
}

const FormLayout *findLayout(std::string_view formClass) {
  for (const FormLayout &l : registry())
    if (sameText(l.formClass, formClass)) return &l;
  return nullptr;
}

const std::vector<FormLayout> &layouts() { return registry(); }

Size naturalSize(const Node &root, const Metrics &m) {
  Arranger a{m, {}};
  Size s = a.natural(root);
  return {s.w + 2 * kMargin, s.h + 2 * kMargin};
}

// A client area smaller than the natural size is raised to it first, so items are not squeezed and
// rectangles may reach beyond the given area. The result points into `root`, which must outlive
// it.
std::vector<Placed> arrange(const Node &root, Size client, const Metrics &m) {
  Arranger a{m, {}};
  Size need = naturalSize(root, m);
  client.w = std::max(client.w, need.w);
  client.h = std::max(client.h, need.h);
  a.place(root, {kMargin, kMargin, client.w - 2 * kMargin, client.h - 2 * kMargin}, nullptr);
  return std::move(a.out);
}

std::vector<std::string> controlNames(const Node &root) {
  std::vector<std::string> out;
  collectNames(root, out);
  return out;
}

// Commit buttons are tabbed to last, wherever their row stands in the tree.
std::vector<std::string> tabOrderNames(const Node &root) {
  std::vector<std::string> out, last;
  collectTabOrder(root, false, out, last);
  out.insert(out.end(), last.begin(), last.end());
  return out;
}

}  // namespace land::ui::layout
