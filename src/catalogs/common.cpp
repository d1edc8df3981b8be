/*
 * Turns text into a list of lines and lists of lines into files, with splitTextLines doing the
 * work for readTextLines once the whole file is in memory.
 */
#include "catalogs/common.h"

#include "base/file_failure.h"
#include "base/file_io.h"
#include "frame/file_failure.h"

namespace land::catalogs {

std::vector<std::string> splitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0, i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      // Steps over the CR of a CR LF pair, so the pair ends one line. "a\r\nb" gives two lines,
      // while "a\n\nb" gives three, the middle one empty.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool readTextLines(const std::string &path, std::vector<std::string> &lines, std::string *error) {
  lines.clear();
  std::string data;
  if (!base::readFile(path, data, error)) return false;
  lines = splitTextLines(data);
  return true;
}

bool writeTextLines(const std::string &path, const std::vector<std::string> &lines) {
  std::string data;
  for (const std::string &l : lines) {
    data += l;
    data += "\r\n";
  }
  std::string error;
  if (!base::writeFileAtomic(path, data, &error)) {
    frame::showFileFailure(base::FileAccess::Write, path, error);
    return false;
  }
  return true;
}

}  // namespace land::catalogs
