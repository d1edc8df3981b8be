// The display-font switch: a check box that switches the fonts of a dialog's
// grid and edit boxes between a TCVN3 font and a VNI font. Data untouched.
#include "ui/ui.h"

namespace land::ui {

void applyDisplayFont(bool tcvn3, const FontPair &pair, const std::vector<Control *> &controls) {
  const Font &f = tcvn3 ? pair.tcvn3 : pair.vni;
  for (Control *c : controls)
    if (c) c->setFont(f);
}

void bindDisplayFont(CheckBox &box, const FontPair &pair, std::vector<Control *> controls) {
  applyDisplayFont(box.checked(), pair, controls);
  Notify previous = std::move(box.onClick);
  box.onClick = [&box, pair, controls = std::move(controls), previous = std::move(previous)] {
    applyDisplayFont(box.checked(), pair, controls);
    if (previous) previous();
  };
}

}  // namespace land::ui
