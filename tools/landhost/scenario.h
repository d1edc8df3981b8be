// The scenario runner: reads a scenario file and runs it against the loaded
// libraries (docs/landhost.md describes the format).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exports/library.h"
#include "exports/table.h"

namespace landhost {

struct Library {
  std::string name;  // "landreg", "landtool"
  std::string path;
  std::shared_ptr<landexports::SharedLibrary> handle;  // loaded as the host loads it
  landexports::Ui ui;  // its automation interface (a member stays null when absent)
  void *sym(const std::string &export_name) const;  // null when absent
};

// Runs the scenario in file; returns the number of failed expectations, or
// -1 when the file cannot be read or parsed (the reason printed on stderr).
int runScenario(const std::string &file, std::vector<Library> &libs);

}  // namespace landhost
