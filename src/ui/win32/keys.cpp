// Keys and clicks of a form window, routed through the model before the
// native control sees them: the form's key preview, Tab order, default and
// cancel buttons, menu shortcuts and the controls' key handlers act exactly
// as for the automation interface's key action; what the model leaves to
// the control (typing, caret moves) the native control then does.
#include <algorithm>

#include "table/table.h"
#include "ui/win32/text.h"
#include "ui/win32/window.h"
// After the model's headers (window.h): it brings <windows.h>.
#include "ui/win32/cell_editor.h"
#include "ui/win32/folders.h"

namespace land::ui::win32 {

namespace {

ShiftState shiftState() {
  ShiftState s = ssNone;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

bool gridMove(int vk) {
  return vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT || vk == VK_HOME || vk == VK_END ||
         vk == VK_LEFT || vk == VK_RIGHT;
}

}  // namespace

bool FormWindow::preTranslate(MSG &m) {
  if (!form_ || !owns(m.hwnd)) return false;
  if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
    int vk = static_cast<int>(m.wParam);
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) return false;
    if (inCellEditor(cellEdit_, m.hwnd)) {
      if (vk == VK_RETURN || vk == VK_TAB) return endCellEdit(true), true;
      if (vk == VK_ESCAPE) return endCellEdit(false), true;
      return false;
    }
    Item *it = itemOf(m.hwnd);
    Control *c = it ? it->control : nullptr;
    if (!c || !c->canFocus()) c = form_->activeControl();
    if (!c) return false;
    bool passed = false;
    ShiftState sh = shiftState();
    bool done = c->userKey(vk, sh, &passed);
    sync();
    if (!done || !passed) return true;
    // The model moved the table's cursor; the grid follows it in sync.
    if (it && it->type == Type::Grid && gridMove(vk)) return true;
    // The model checked the next radio item, moved or pressed a tool bar's or
    // navigator's hot button: the buttons themselves must not act on the key too.
    bool arrow = vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN;
    if (dynamic_cast<RadioGroup *>(c) && arrow) return true;
    if ((dynamic_cast<ToolBar *>(c) || dynamic_cast<DBNavigator *>(c)) &&
        (arrow || vk == VK_SPACE || vk == VK_RETURN))
      return true;
    // Enter in a folder list opens the chosen folder, as a double click does.
    if (it && it->type == Type::Dir && vk == VK_RETURN) {
      openFolderLine(*static_cast<DirectoryListBox *>(c), static_cast<int>(SendMessageW(it->hwnd, LB_GETCURSEL, 0, 0)));
      sync();
      return true;
    }
    if (it && it->type == Type::Grid && vk == VK_F2) {
      auto *g = static_cast<DBGrid *>(it->control);
      if (g->table() && !g->table()->isEmpty()) beginCellEdit(*it, g->table()->recNo() - 1, g->selectedIndex());
      return true;
    }
    // Enter, Escape and Tab that came through belong to the control (a memo's new line).
    return false;
  }
  if (m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_LBUTTONDBLCLK) {
    if (cellEdit_ && !inCellEditor(cellEdit_, m.hwnd)) endCellEdit(true);
    Item *it = itemOf(m.hwnd);
    if (it && it->control && it->control->canFocus() && !it->control->focused() && it->type != Type::RadioItem) {
      // The click moves the focus first; a control that keeps it keeps the click too.
      if (!it->control->userFocus()) {
        sync();
        return true;
      }
      sync();
    }
  }
  return false;
}

}  // namespace land::ui::win32
