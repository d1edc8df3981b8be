// Texts between the model's 8-bit bytes and the controls' UTF-16, in the two
// display modes: the legacy-font mode shows each byte as its Windows-1252
// character in the font the form names (the legacy Vietnamese fonts map
// their glyphs through those code points); the Unicode mode converts TCVN3
// or VNI to Unicode for the system's dialog font, and typed text back.
#pragma once

#include <string>
#include <string_view>

#include "ui/ui.h"

namespace land::ui::win32 {

enum class TextMode { Legacy, Unicode };

// The mode in use: the setting (LANDUI_TEXT=legacy|unicode, or
// Display.TextMode through the automation interface) or, by default, legacy
// when the legacy fonts are installed.
TextMode textMode();
// "auto" returns to the default. False for an unknown value.
bool setTextMode(std::string_view mode);

// The encoding of the bytes a control shows: VNI in a VNI font, else TCVN3.
bool isVniFont(const Font &f);

// Bytes as shown (mode and encoding applied), and typed text back.
std::wstring toWide(std::string_view bytes, bool vni);
std::string fromWide(std::wstring_view text, bool vni);
// Plain conversions.
std::wstring utf8ToWide(std::string_view s);
std::string wideToUtf8(std::wstring_view s);
// File names: the host's ANSI code page.
std::wstring ansiToWide(std::string_view s);
std::string wideToAnsi(std::wstring_view s);

// Whether a font family is installed.
bool fontInstalled(std::wstring_view family);

}  // namespace land::ui::win32
