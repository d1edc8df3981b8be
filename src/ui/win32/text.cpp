/*
 * Converts between byte strings and UTF-16 through the Windows code page functions, choosing the
 * route by a process-wide text mode. An explicit choice wins over the mode found from the
 * installed fonts. toWide and fromWide ask for the mode on each call, so a text has to go back
 * under the mode and encoding it was shown with, or its bytes change.
 */
#include "ui/win32/text.h"

#include <cstdlib>
#include <optional>

#include "base/vntext.h"

#include <windows.h>

namespace land::ui::win32 {

namespace {

std::optional<TextMode> &chosen() {
  // The environment is read once, at the first call. After that setTextMode writes over the value,
  // and its "auto" clears a choice that came from the environment too.
  static std::optional<TextMode> mode = [] () -> std::optional<TextMode> {
    const char *env = std::getenv("LANDUI_TEXT");
    if (env && sameText(env, "legacy")) return TextMode::Legacy;
    if (env && sameText(env, "unicode")) return TextMode::Unicode;
    return std::nullopt;
  }();
  return mode;
}

std::wstring convert(UINT cp, std::string_view s) {
  if (s.empty()) return {};
  // The first call only counts, the second fills a buffer of exactly that size; the length is
  // passed, so no terminator is counted.
  int n = MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string convertBack(UINT cp, std::wstring_view w) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(cp, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(cp, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

int CALLBACK foundFont(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found) {
  *reinterpret_cast<bool *>(found) = true;
  // Zero ends the enumeration, since one match is enough.
  return 0;
}

}  // namespace

bool fontInstalled(std::wstring_view family) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  // Cut to leave room for the terminating null, which the zeroed structure supplies.
  size_t n = std::min(family.size(), static_cast<size_t>(LF_FACESIZE - 1));
  family.copy(lf.lfFaceName, n);
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &lf, foundFont, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

TextMode textMode() {
  if (chosen()) return *chosen();
  // The fonts the forms name: the TCVN3 and the VNI families.
  static const bool legacy = fontInstalled(L".VnTime") || fontInstalled(L"VK Sans Serif") ||
                             fontInstalled(L"VNI-Times");
  return legacy ? TextMode::Legacy : TextMode::Unicode;
}

bool setTextMode(std::string_view mode) {
  if (sameText(mode, "legacy")) chosen() = TextMode::Legacy;
  else if (sameText(mode, "unicode")) chosen() = TextMode::Unicode;
  else if (sameText(mode, "auto")) chosen().reset();
  else return false;
  return true;
}

bool isVniFont(const Font &f) { return f.name.size() >= 3 && sameText(std::string_view(f.name).substr(0, 3), "VNI"); }

std::wstring utf8ToWide(std::string_view s) { return convert(CP_UTF8, s); }
std::string wideToUtf8(std::wstring_view s) { return convertBack(CP_UTF8, s); }
std::wstring ansiToWide(std::string_view s) { return convert(CP_ACP, s); }
std::string wideToAnsi(std::wstring_view s) { return convertBack(CP_ACP, s); }

std::wstring toWide(std::string_view bytes, bool vni) {
  if (textMode() == TextMode::Legacy) return convert(1252, bytes);
  return utf8ToWide(vni ? base::vniToUtf8(bytes) : base::tcvn3ToUtf8(bytes));
}

std::string fromWide(std::wstring_view text, bool vni) {
  if (textMode() == TextMode::Legacy) return convertBack(1252, text);
  std::string utf8 = wideToUtf8(text);
  return vni ? base::toVni(utf8) : base::toTcvn3(utf8);
}

}  // namespace land::ui::win32
