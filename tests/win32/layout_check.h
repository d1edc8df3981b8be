// Reads the rectangles of a form window's controls and tells what a person
// would see wrong: a control outside the window or the screen, siblings that
// overlap (a group box, panel or tool bar holds its controls), a caption wider
// than its control in the control's font, a grid column narrower than its title.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win32test {

std::vector<std::string> layoutProblems(HWND form);

}  // namespace win32test
