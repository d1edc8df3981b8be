// The font of landtool's forms: their captions and data are TCVN3 bytes, which
// a TCVN3 font shows as Vietnamese in the legacy text mode.
#pragma once

#include "ui/ui.h"

namespace land::batch_tools {

inline void useTcvn3Font(ui::Form &form) {
  const ui::Font font{"VK Sans Serif", 8, false};
  form.font = font;
  for (ui::Component *c : form.components())
    if (auto *k = dynamic_cast<ui::Control *>(c)) k->setFont(font);
}

}  // namespace land::batch_tools
