// TFnoidung38: content blocks and their flags, the default planning
// conditions, the district template buttons and the Enter path.
#include <algorithm>

#include "base/strings.h"
#include "catalogs/TFnoidung38.h"

namespace land::catalogs {

// Keeps flags in step with one button: down sets its bit, up clears that bit alone and leaves the
// others. The memo's text is not touched either way, so a block switched off and on again here
// still has what was typed.
void TFnoidung38::blockClicked(Block &b) {
  if (b.button.down()) {
    b.memo.setEnabled(true);
    flags |= b.bit;
  } else {
    b.memo.setEnabled(false);
    flags &= ~b.bit;
  }
}

// Rebuilds flags from the buttons, because switchOnBlock presses a button without setting its bit.
// It then overwrites the memo of each block that is down, typed text included; blocks that are up
// keep theirs.
void TFnoidung38::applySetdk() {
  flags = blocksDown();
  for (Block &b : blocks) {
    if (!b.button.down()) continue;
    if (CBsetdk.checked()) b.memo.setText(b.defaultText);
    else b.memo.clear();
  }
}

void TFnoidung38::checkSetdkQuietly() {
  quiet_ = true;
  CBsetdk.setChecked(true);
  quiet_ = false;
}

int TFnoidung38::blocksDown() const {
  int f = 0;
  for (const Block &b : blocks)
    if (b.button.down()) f |= b.bit;
  return f;
}

void TFnoidung38::showBlocks(int f) {
  for (Block &b : blocks) {
    bool on = (f & b.bit) != 0;
    b.button.setDown(on);
    b.memo.setEnabled(on);
    // Only an empty memo gets the default, so text already loaded survives, unlike in applySetdk.
    if (on && b.memo.lines().empty()) b.memo.setText(b.defaultText);
  }
}

void TFnoidung38::pressDistrict(int d) {
  (d == 7 ? Q7 : d == 12 ? Q12 : Q2).setDown(true);
}

int TFnoidung38::district() const { return Q7.down() ? 7 : Q12.down() ? 12 : 2; }

void TFnoidung38::switchOnBlock(int index) {
  Block &b = blocks[static_cast<std::size_t>(index)];
  b.button.setDown(true);
  b.memo.setEnabled(true);
  // A box that is already checked has no change to make, so applySetdk is called directly. Either
  // way the defaults go to each block that is down, not just to this one.
  if (CBsetdk.checked()) applySetdk();
  else CBsetdk.setChecked(true);  // its click applies the defaults
}

void TFnoidung38::enterPressed(ui::Control &c) {
  auto filled = [](const ui::Edit &e) { return !base::trim(e.text()).empty(); };
  if ((&c == &dtdat || &c == &dtsan) && filled(static_cast<ui::Edit &>(c))) {
    switchOnBlock(0);
  } else if (&c == &dtnha && filled(dtnha)) {
    dtsan.setText(dtnha.text());
    switchOnBlock(0);
  } else if ((&c == &dtdatplg || &c == &dtsanplg) && filled(static_cast<ui::Edit &>(c))) {
    switchOnBlock(1);
  } else if (&c == &dtnhaplg && filled(dtnhaplg)) {
    dtsanplg.setText(dtnhaplg.text());
    switchOnBlock(1);
  }
  // On to the next enabled field; after the last, back to the first.
  std::vector<ui::Control *> order = enterOrder();
  auto it = std::find(order.begin(), order.end(), &c);
  if (it == order.end()) return;
  std::size_t at = static_cast<std::size_t>(it - order.begin());
  // k stops at order.size(), so the last candidate is c itself and the loop ends even when no
  // other field takes the focus. With 30 fields and at = 29, k = 1 gives index 0.
  for (std::size_t k = 1; k <= order.size(); ++k) {
    ui::Control *next = order[(at + k) % order.size()];
    if (next->effectivelyEnabled() && next->effectivelyVisible() && next->setFocus()) return;
  }
}

}  // namespace land::catalogs
