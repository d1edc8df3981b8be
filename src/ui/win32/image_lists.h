// List views with pictures: a form's registered picture list (ui/images.h)
// becomes the list view's image list, the items shown as large icons.
#pragma once

#include "ui/ui.h"

#include <windows.h>

namespace land::ui::win32 {

// Gives the list view the pictures of its list, drawn at twice their size at
// 96 dpi, and shows it as icons; false (nothing changed) when the form
// registered none.
bool attachImages(HWND listView, const Form &form, const ListView &view, int dpi);

// The picture of item i of a list view with pictures; -1 for none.
int imageOf(HWND listView, const ListView &view, size_t i);

}  // namespace land::ui::win32
