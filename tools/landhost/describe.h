// landhost --describe: opens every dialog of both libraries through the
// exports and menu items that open them, answering them through the
// automation interface, and writes what it found as Markdown (docs/dialogs.md).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exports/table.h"
#include "scenario.h"

namespace landhost {

// The exports of both libraries (a member stays null when its library is not loaded).
struct Exports {
  landexports::Landreg reg;
  landexports::Landtool tool;
};

// One way the host opens a dialog: the export call, and what comes first.
struct Opening {
  std::string library;  // "landreg" or "landtool"
  std::string call;     // as the page shows it: "QlThuaB_ShowForm()"
  std::string before;   // what the host did first, "" when nothing
  // Prepares and opens; the code the export returned (nullopt for a void export).
  std::function<std::optional<int>(const Exports &)> open;
  // Undoes what the opening left (a splash window still shown), or null.
  std::function<void(const Exports &)> after = nullptr;
};

// Every opening of both libraries, in the order the page lists them.
std::vector<Opening> openings(const std::string &scratch);

// Walks every dialog and writes the page to out ("-": standard output).
// Returns 0, or 2 when the page cannot be written or a library is missing.
int describe(std::vector<Library> &libs, const std::string &out);

}  // namespace landhost
