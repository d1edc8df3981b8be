// TFKhungbd: template files ("*.mau", the object table in the table file
// format) and the save prompt.
#include "base/file_failure.h"
#include "base/vntext.h"
#include "catalogs/common.h"
#include "catalogs/TFKhungbd.h"
#include "frame/file_failure.h"

namespace land::catalogs {
namespace {

constexpr const char *kFilter = "File (*.mau)|*.mau";

}  // namespace

bool TFKhungbd::writeObjects(const std::string &path) {
  std::string error;
  if (cds1.saveToFile(path, &error)) return true;
  frame::showFileFailure(base::FileAccess::Write, path, error);
  return false;
}

bool TFKhungbd::savePrompt() {
  if (!dirty_) return true;
  int answer = ui::messageBox("Co Save du lieu khong?", caption(), ui::MB_YESNOCANCEL);
  if (answer == ui::ID_CANCEL) return false;
  if (answer == ui::ID_YES) {
    if (fileName_.empty()) {
      ui::FileDialog dlg;
      dlg.title = std::string(TV3("Save vào file nhị phân"));
      dlg.filter = kFilter;
      dlg.defaultExt = "mau";
      dlg.overwritePrompt = true;
      if (!ui::saveDialog(dlg)) return false;
      fileName_ = dlg.fileName;
    }
    // A failed write keeps the mark and stops, so nothing unsaved is dropped.
    if (!writeObjects(fileName_)) return false;
  }
  dirty_ = false;
  return true;
}

void TFKhungbd::saveTemplateFile() {
  ui::FileDialog dlg;
  dlg.title = std::string(TV3("Save vào file nhị phân"));
  dlg.filter = kFilter;
  dlg.defaultExt = "mau";
  dlg.overwritePrompt = true;
  if (!ui::saveDialog(dlg)) return;
  writeObjects(dlg.fileName);
}

void TFKhungbd::rebuildTemplates() {
  cds1.setIndexName("IDmauloaitc");
  for (cds1.first(); !cds1.eof(); cds1.next()) {
    std::string mau(cds1.text("mau"));
    if (!cdsMau.lookup("mau", {table::Value(mau)}, "mau").isNull()) continue;
    cdsMau.appendRecord({table::Value(mau), table::Value(std::string(cds1.text("Ghichu")))});
  }
}

void TFKhungbd::openTemplateFile() {
  if (!savePrompt()) return;
  tracking_ = false;
  ui::FileDialog dlg;
  dlg.filter = kFilter;
  dlg.defaultExt = "mau";
  if (!ui::openDialog(dlg)) {
    tracking_ = true;
    return;
  }
  // Detach the grid and the master link while the file is loaded.
  DS1.setEnabled(false);
  linked_ = false;
  cds1.cancelRange();
  std::string error;
  bool loaded = cds1.loadFromFile(dlg.fileName, &error, table::LoadFields::ByName, "mau");
  if (loaded) {
    rebuildTemplates();
    cds1.setIndexName("IDmauloaitc");
    TB_SXtheoloaivadong.setDown(true);
    cdsMau.setIndexName("IDmau");
    cdsMau.first();
    fileName_ = dlg.fileName;
  }
  linked_ = true;
  applyMasterLink();
  DS1.setEnabled(true);
  tracking_ = true;
  // A file that cannot be read, or is another table's, leaves the tables as they were.
  if (!loaded) frame::showFileFailure(base::FileAccess::Read, dlg.fileName, error);
}

}  // namespace land::catalogs
