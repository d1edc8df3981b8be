#include "survey/common.h"

#include "base/file_io.h"
#include "base/vntext.h"
#include "ui/service/dialogs.h"

namespace land::survey {

void useIndex(table::Table &t, const table::IndexDef &def) {
  if (!t.hasIndex(def.name)) t.addIndex(def);
  t.setIndexName(def.name);
}

namespace {
void report(std::string_view lead, const std::string &path, const std::string &reason) {
  std::string text(lead);
  text += path;
  if (!reason.empty()) {
    text += "\r";
    text += reason;
  }
  ui::messageBox(text, TV3("Thông báo"), ui::MB_OK);
}
}  // namespace

void reportUnreadable(const std::string &path, const std::string &reason) {
  report(TV3("Không đọc được file "), path, reason);
}

void reportUnwritable(const std::string &path, const std::string &reason) {
  report(TV3("Không ghi được file "), path, reason);
}

bool loadTableFile(table::Table &t, const std::string &path) {
  if (path.empty() || !base::fileExists(path)) return false;
  std::string error;
  if (t.loadFromFile(path, &error, table::LoadFields::RequireOwn)) return true;
  reportUnreadable(path, error);
  return false;
}

bool saveTableFile(table::Table &t, const std::string &path) {
  if (path.empty()) return false;
  std::string error;
  if (t.saveToFile(path, &error)) return true;
  reportUnwritable(path, error);
  return false;
}

}  // namespace land::survey
