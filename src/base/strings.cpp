/*
 * Trims, pads and edits byte strings, returning new text and leaving the input as it was. trimView
 * finds the bounds that trim copies and that trimCollapseTo filters into a caller's buffer;
 * trimCollapse supplies such a buffer from its own result string.
 */
#include "base/strings.h"

namespace land::base {

std::string trimLeft(std::string_view text) {
  std::size_t b = text.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(text.substr(b));
}

std::string trimRight(std::string_view text) {
  std::size_t e = text.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(text.substr(0, e + 1));
}

std::string_view trimView(std::string_view text) {
  std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = text.find_last_not_of(' ');
  return text.substr(b, e - b + 1);
}

std::string trim(std::string_view text) { return std::string(trimView(text)); }

std::size_t trimCollapseTo(std::string_view text, char *out) {
  std::string_view t = trimView(text);
  std::size_t n = 0;
  bool prevSpace = false;
  for (char c : t) {
    if (c == ' ') {
      // Only the first space of a run is written, so the output is never longer than the input.
      if (prevSpace) continue;
      prevSpace = true;
    } else {
      prevSpace = false;
    }
    out[n++] = c;
  }
  return n;
}

std::string trimCollapse(std::string_view text) {
  std::string r(text.size(), '\0');
  // The string starts at the full input length, the most that can be written, and is then cut to
  // the length returned.
  r.resize(trimCollapseTo(text, r.data()));
  return r;
}

std::string stripLeading(std::string_view text, char c) {
  std::size_t b = text.find_first_not_of(c);
  return b == std::string_view::npos ? std::string(1, c) : std::string(text.substr(b));
}

std::string padLeft(std::string_view text, std::size_t width, char c) {
  std::string r;
  if (text.size() < width) r.assign(width - text.size(), c);
  r.append(text);
  return r;
}

std::string spacesToZeros(std::string_view text) {
  std::string r(text);
  for (char &c : r)
    if (c == ' ') c = '0';
  return r;
}

std::string replaceExtension(std::string_view fileName, std::string_view ext) {
  std::size_t slash = fileName.find_last_of("\\/");
  std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::size_t dot = fileName.rfind('.');
  std::string r;
  // A dot before the name part belongs to a folder: in "a.b/to12" the dot is at 1 and the name
  // starts at 4, so ".cd1" is appended, not put in place of "b/to12".
  if (dot != std::string_view::npos && dot >= nameStart)
    r.assign(fileName.substr(0, dot + 1));
  else
    r.assign(fileName).push_back('.');
  r.append(ext);
  return r;
}

}  // namespace land::base
