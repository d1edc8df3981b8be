// The controls' hints as tool tips: one tool tip window per form, a tool for
// each control that has a hint (the pictures of tool bars explain themselves
// this way).
#include "ui/win32/text.h"
#include "ui/win32/window.h"

#include <commctrl.h>

namespace land::ui::win32 {

void FormWindow::createHints() {
  HWND tips = nullptr;
  for (auto &it : items_) {
    if (!it->hwnd || !it->control || it->sub >= 0 || it->control->hint.empty()) continue;
    if (!tips) {
      tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                             moduleInstance(), nullptr);
      if (!tips) return;
    }
    std::wstring text = shown(*it, it->control->hint);
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = hwnd_;
    ti.uId = reinterpret_cast<UINT_PTR>(it->hwnd);
    ti.lpszText = text.data();
    SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  }
}

}  // namespace land::ui::win32
