// The arrangement of declarative layouts, with fixed sizes for every leaf:
// controls 50 x 14 DLU unless the node says otherwise, texts 4 DLU a byte.
#include <gtest/gtest.h>

#include <map>

#include "ui/layout.h"

namespace land::ui::layout {
namespace {

// Tests hide a control by setting its name in hidden. The map is read when a layout is computed,
// so a change takes effect at the next naturalSize or arrange.
struct Fixture {
  std::map<std::string, bool> hidden;
  // The visible callback keeps a pointer to this fixture, so the fixture must outlive the metrics
  // it returns.
  Metrics metrics() {
    Metrics m;
    m.natural = [](const Node &n) -> Size {
      if (n.kind == Kind::Text) return {static_cast<int>(n.text.size()) * 4, 8};
      return {50, 14};
    };
    // A name that begins with "Group" gets a frame of 7 at the left and 11 at the top; other
    // containers, such as the pages Small and Big, get none.
    m.insets = [](const Node &n) { return n.name.rfind("Group", 0) == 0 ? Insets{7, 11, 7, 7} : Insets{}; };
    // Looking up a name that is not in the map adds it as false, so controls are visible unless a
    // test says otherwise.
    m.visible = [this](const Node &n) { return !hidden[n.name]; };
    return m;
  }
};

std::map<std::string, Rect> byName(const std::vector<Placed> &placed) {
  std::map<std::string, Rect> r;
  // Text nodes are keyed by their text with a prefix. When two nodes share a key, the later one
  // replaces the earlier.
  for (const Placed &p : placed) r[p.node->kind == Kind::Text ? "text:" + p.node->text : p.node->name] = p.rect;
  return r;
}

TEST(Layout, RowsAndColumnsPlaceTheirChildrenWithGapsInsideTheMargins) {
  Fixture f;
  Node root = col(row(text("Name"), ctl("E", 80)).spaced(3), ctl("Memo", 0, 40), buttons(ctl("OK"), ctl("Cancel")));
  Size s = naturalSize(root, f.metrics());
  // 7 + max(16 + 3 + 80, 50, 104) + 7; 7 + 14 + 4 + 40 + 4 + 14 + 7.
  EXPECT_EQ(s.w, 7 + 104 + 7);
  EXPECT_EQ(s.h, 7 + 14 + 4 + 40 + 4 + 14 + 7);
  auto r = byName(arrange(root, s, f.metrics()));
  EXPECT_EQ(r["text:Name"], (Rect{7, 7 + 3, 16, 8}));  // centred on the box's line
  EXPECT_EQ(r["E"], (Rect{7 + 16 + 3, 7, 80, 14}));
  EXPECT_EQ(r["Memo"], (Rect{7, 25, 50, 40}));
  EXPECT_EQ(r["OK"], (Rect{7 + 104 - 104, 69, 50, 14}));
  EXPECT_EQ(r["Cancel"], (Rect{7 + 54, 69, 50, 14}));
}

TEST(Layout, FreeRoomGoesToWhatGrowsAndButtonsStayAtTheRight) {
  Fixture f;
  Node root = col(row(ctl("A"), ctl("B").grows(2), ctl("C").grows(1)), ctl("Grid", 100, 50).grows().fills(),
                  buttons(ctl("OK")));
  Size need = naturalSize(root, f.metrics());
  auto r = byName(arrange(root, {need.w + 30, need.h + 20}, f.metrics()));
  EXPECT_EQ(r["A"].w, 50);
  EXPECT_EQ(r["B"].w, 50 + 20);
  EXPECT_EQ(r["C"].w, 50 + 10);
  EXPECT_EQ(r["C"].x + r["C"].w, need.w + 30 - 7);
  EXPECT_EQ(r["Grid"].w, need.w + 30 - 14);  // fills the column's width
  EXPECT_EQ(r["Grid"].h, 50 + 20);           // and takes the free height
  EXPECT_EQ(r["OK"].x + r["OK"].w, need.w + 30 - 7);
  EXPECT_EQ(r["OK"].y + r["OK"].h, need.h + 20 - 7);
}

TEST(Layout, ContainersKeepTheirInsetsAndHiddenCollapsingControlsTakeNoRoom) {
  Fixture f;
  Node root = row(box("Group1", ctl("X"), ctl("Y")), ctl("Side").collapses(), ctl("Last"));
  auto r = byName(arrange(root, naturalSize(root, f.metrics()), f.metrics()));
  EXPECT_EQ(r["Group1"], (Rect{7, 7, 7 + 50 + 7, 11 + 14 + 4 + 14 + 7}));
  EXPECT_EQ(r["X"], (Rect{14, 18, 50, 14}));
  EXPECT_EQ(r["Y"], (Rect{14, 36, 50, 14}));
  EXPECT_EQ(r["Side"].x, r["Group1"].x + r["Group1"].w + 4);

  f.hidden["Side"] = true;
  Size s = naturalSize(root, f.metrics());
  auto h = byName(arrange(root, s, f.metrics()));
  EXPECT_EQ(h.count("Side"), 0u);
  EXPECT_EQ(h["Last"].x, r["Side"].x);
  EXPECT_EQ(s.w, 7 + 64 + 4 + 50 + 7);
}

TEST(Layout, ThePagesOfAPageControlShareThePlaceOfTheLargest) {
  Fixture f;
  f.hidden["Small"] = true;  // the page not shown still counts
  Node root =
      col(pages("Pages", box("Small", ctl("A", 50, 60)), box("Big", ctl("B", 120, 14), ctl("C"))), buttons(ctl("OK")));
  Size s = naturalSize(root, f.metrics());
  EXPECT_EQ(s.w, 7 + 120 + 7);
  EXPECT_EQ(s.h, 7 + 60 + 4 + 14 + 7);
  auto r = byName(arrange(root, {s.w + 20, s.h + 10}, f.metrics()));
  EXPECT_EQ(r["Small"], r["Big"]);
  EXPECT_EQ(r["Small"], r["Pages"]);
  EXPECT_EQ(r["A"], (Rect{7, 7, 50, 60}));
  EXPECT_EQ(r["B"], (Rect{7, 7, 120, 14}));
  EXPECT_EQ(r["C"], (Rect{7, 7 + 14 + 4, 50, 14}));
}

TEST(Layout, AClassKeepsItsFirstLayout) {
  registerLayout("TLayoutTestForm", col(ctl("First")));
  registerLayout("TLayoutTestForm", col(ctl("Second")));
  const FormLayout *l = findLayout("tlayouttestform");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(controlNames(l->root), std::vector<std::string>{"First"});
  EXPECT_EQ(findLayout("TNoSuchForm"), nullptr);
}

}  // namespace
}  // namespace land::ui::layout
