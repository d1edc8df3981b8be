// Small helpers shared by the catalog dialogs: line lists of text files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/service/dialogs.h"

namespace land::catalogs {

// The lines of a text: CR LF, a lone CR or a lone LF end a line; a final line
// end adds no empty line.
std::vector<std::string> splitTextLines(std::string_view text);
// The lines of a file; false when it cannot be read (lines then empty, and
// error the system's reason).
bool readTextLines(const std::string &path, std::vector<std::string> &lines, std::string *error = nullptr);
// Writes every line followed by CR LF, atomically. On failure shows the
// file's write failure and returns false (an earlier file stays as it was).
bool writeTextLines(const std::string &path, const std::vector<std::string> &lines);

}  // namespace land::catalogs
