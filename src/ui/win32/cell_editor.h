// The in-place editor of a grid cell: an edit, or a drop-down combo box
// offering the column's pick list (typing stays free, as in the list's
// edit line).
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace land::ui::win32 {

HWND createCellEditor(HWND parent, RECT cell, const std::wstring &text, const std::vector<std::wstring> &picks,
                      HINSTANCE instance);

// Whether h is the cell editor or a window inside it (a combo box's edit).
bool inCellEditor(HWND editor, HWND h);

}  // namespace land::ui::win32
