// The cell editor: the pick list drops down below the cell, as tall as
// about eight of its items.
#include "ui/win32/cell_editor.h"

namespace land::ui::win32 {

HWND createCellEditor(HWND parent, RECT rc, const std::wstring &text, const std::vector<std::wstring> &picks,
                      HINSTANCE instance) {
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  if (picks.empty())
    return CreateWindowExW(0, L"EDIT", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rc.left,
                           rc.top, w, h, parent, nullptr, instance, nullptr);
  HWND c = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                           rc.left, rc.top, w, h + h * 9, parent, nullptr, instance, nullptr);
  if (!c) return nullptr;
  for (const std::wstring &p : picks) SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.c_str()));
  SetWindowTextW(c, text.c_str());
  return c;
}

bool inCellEditor(HWND editor, HWND h) { return editor && h && (h == editor || IsChild(editor, h)); }

}  // namespace land::ui::win32
