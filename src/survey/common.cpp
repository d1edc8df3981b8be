/*
 * Selects indexes for key searches, defining them when needed, and moves tables to and from files,
 * turning a failed load or save into a message and a false result.
 */
#include "survey/common.h"

#include "base/file_failure.h"
#include "base/file_io.h"
#include "frame/file_failure.h"

namespace land::survey {

void useIndex(table::Table &t, const table::IndexDef &def) {
  // The check goes by name alone, so an index already present keeps its own definition even where
  // def differs.
  if (!t.hasIndex(def.name)) t.addIndex(def);
  t.setIndexName(def.name);
}

bool loadTableFile(table::Table &t, const std::string &path, std::string_view keyFields) {
  if (path.empty() || !base::fileExists(path)) return false;
  std::string error;
  if (t.loadFromFile(path, &error, table::LoadFields::ByName, keyFields)) return true;
  frame::showFileFailure(base::FileAccess::Read, path, error);
  return false;
}

bool saveTableFile(table::Table &t, const std::string &path) {
  if (path.empty()) return false;
  std::string error;
  if (t.saveToFile(path, &error)) return true;
  frame::showFileFailure(base::FileAccess::Write, path, error);
  return false;
}

}  // namespace land::survey
