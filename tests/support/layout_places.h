// The check every form's layout passes: it places each control of the form
// exactly once and names no control the form lacks, and Tab visits the form's
// tab stops in the layout's order (as it reads, the commit buttons last).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ui/layout.h"
#include "ui/ui.h"

namespace landtest {

namespace ui = land::ui;

inline void expectEveryControlPlacedOnce(ui::Form &form) {
  SCOPED_TRACE(form.className());
  const ui::layout::FormLayout *l = ui::layout::findLayout(form.className());
  ASSERT_NE(l, nullptr) << form.className() << " has no layout";
  std::vector<std::string> placed = ui::layout::controlNames(l->root);
  for (const std::string &name : placed) {
    EXPECT_NE(form.findAs<ui::Control>(name), nullptr) << name << " is no control of the form";
    EXPECT_EQ(std::count(placed.begin(), placed.end(), name), 1) << name << " placed twice";
  }
  for (ui::Component *c : form.components()) {
    if (dynamic_cast<ui::Control *>(c)) {
      EXPECT_NE(std::find(placed.begin(), placed.end(), c->name()), placed.end()) << c->name() << " has no place";
    }
  }
  std::vector<std::string> order = ui::layout::tabOrderNames(l->root), tabs;
  for (ui::Control *c : form.tabOrderControls()) tabs.push_back(c->name());
  auto at = order.begin();
  for (const std::string &name : tabs) {
    auto next = std::find(at, order.end(), name);
    EXPECT_NE(next, order.end()) << name << " out of the layout's tab order";
    if (next != order.end()) at = next + 1;
  }
}

// The same check for each form class given, each made on its own.
template <class... Forms>
void expectLayoutsOf() {
  auto one = [](auto made) { expectEveryControlPlacedOnce(*made); };
  (one(std::make_unique<Forms>()), ...);
}

}  // namespace landtest
