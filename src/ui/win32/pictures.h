// Pictures of image controls: the bitmaps a table keeps in a picture field.
#pragma once

#include <string>

#include <windows.h>

namespace land::ui::win32 {

// Draws the picture's bytes into r: a Windows bitmap (a file's bytes, "BM"
// first) scaled to fit with its proportions kept, centred on the window's
// colour; anything else leaves the empty frame. False when nothing was drawn.
bool drawPicture(HDC dc, const RECT &r, const std::string &bytes);

}  // namespace land::ui::win32
