// Every form the window front end shows from the register, its reports and
// the frame has a layout that places each of its controls once and names no
// control the form lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "frame/TFabt.h"
#include "frame/TFtbloi.h"
#include "parcel_register/TFQlThua2.h"
#include "parcel_register/TFcachcandoidt.h"
#include "parcel_register/TFqlThua.h"
#include "parcel_register/TFthaythechuoi.h"
#include "reports/TFQlThuaA2.h"
#include "reports/TFbgbieu.h"
#include "ui/layout.h"

namespace land {
namespace {

using Maker = std::function<std::unique_ptr<ui::Form>()>;

template <class F>
Maker make() {
  return [] { return std::unique_ptr<ui::Form>(std::make_unique<F>()); };
}

TEST(FormLayouts, PlaceEveryControlOfTheirFormOnce) {
  const Maker makers[] = {make<parcel_register::TFqlThua>(),  make<parcel_register::TFQlThua2>(),
                          make<parcel_register::TFthaythechuoi>(), make<parcel_register::TFcachcandoidt>(),
                          make<reports::TFbgbieu>(),          make<reports::TFQlThuaA2>(),
                          make<frame::TFtbloi>(),             make<frame::TFabt>()};
  for (const Maker &m : makers) {
    auto form = m();
    SCOPED_TRACE(form->className());
    const ui::layout::FormLayout *l = ui::layout::findLayout(form->className());
    ASSERT_NE(l, nullptr);
    std::vector<std::string> placed = ui::layout::controlNames(l->root);
    for (const std::string &name : placed) {
      EXPECT_NE(form->findAs<ui::Control>(name), nullptr) << name << " is no control of the form";
      EXPECT_EQ(std::count(placed.begin(), placed.end(), name), 1) << name << " placed twice";
    }
    for (ui::Component *c : form->components()) {
      if (dynamic_cast<ui::Control *>(c)) {
        EXPECT_NE(std::find(placed.begin(), placed.end(), c->name()), placed.end()) << c->name() << " has no place";
      }
    }
  }
}

}  // namespace
}  // namespace land
