// Small helpers shared by the catalog dialogs: line lists of text files and
// file error messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/service/dialogs.h"

namespace land::catalogs {

// The lines of a text: CR LF, a lone CR or a lone LF end a line; a final line
// end adds no empty line.
std::vector<std::string> splitTextLines(std::string_view text);
// The lines of a file; false when it cannot be read (lines then empty).
bool readTextLines(const std::string &path, std::vector<std::string> &lines);
// Writes every line followed by CR LF, atomically. On failure shows the
// system's reason and returns false (an earlier file stays as it was).
bool writeTextLines(const std::string &path, const std::vector<std::string> &lines);

// Shows a file error: the path and the system's reason, OK button.
void showFileError(const std::string &path, const std::string &reason);

}  // namespace land::catalogs
