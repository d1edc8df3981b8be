// The command catalogue: table, dialog and saving.
#include "batch_tools/TFdslenh.h"

#include "batch_tools/form_font.h"

#include "base/file_failure.h"
#include "base/file_io.h"
#include "base/vntext.h"
#include "frame/file_failure.h"
#include "frame/forms.h"
#include "ui/layout.h"

namespace land::batch_tools {

using namespace land::table;

namespace {

// Created by ensureDslenhForm, which hands the file over in g_pendingFile.
land::frame::FormRef<TFdslenh> g_dslenh(land::frame::Slot::Unreleased);
std::string g_pendingFile;

}  // namespace

TFdslenh *dslenhForm() { return g_dslenh.get(); }

TFdslenh &ensureDslenhForm(const char *file) {
  if (TFdslenh *f = g_dslenh.get()) return *f;
  g_pendingFile = file ? std::string(file) : std::string();
  TFdslenh &f = g_dslenh.ensure();
  g_pendingFile.clear();
  return f;
}

TFdslenh::TFdslenh(std::string file)
    : Form("TFdslenh", "Fdslenh"),
      cds_cmd("cds_cmd", {stringField("cmd", 30).label(std::string(TV3("Tên lệnh"))), stringField("lop", 10).label(std::string(TV3("Lớp"))),
                          memoField("ghichu").label("GC"), blobField("hinh").label(std::string(TV3("Hình")))}),
      file_(file.empty() ? g_pendingFile : std::move(file)) {
  useTcvn3Font(*this);
  addTable("cds_cmd", cds_cmd);
  if (!file_.empty() && base::fileExists(file_)) {
    // Only a command catalogue is taken (its fields matched by name, a file
    // without "cmd" is another table's); anything else is reported and
    // leaves the catalogue empty and editable. A missing file is a new
    // catalogue.
    std::string error;
    fileIsOurs_ = cds_cmd.loadFromFile(file_, &error, LoadFields::ByName, "cmd");
    if (!fileIsOurs_) frame::showFileFailure(base::FileAccess::Read, file_, error);
  }
  // Defined after the load (a table file carries no index; one of version
  // 1.0 may, and has them replaced).
  cds_cmd.addIndex("IDlenh", "cmd");
  cds_cmd.addIndex("IDloplenh", "lop;cmd");
  cds_cmd.setIndexName("IDloplenh");
  cds_cmd.first();

  DBGrid1.setDataSource(&DS_cmd);
  DBGrid1.addColumn("lop", TV3("Lớp"));
  DBGrid1.addColumn("cmd", TV3("Tên lệnh"));
  DBGrid1.addColumn("ghichu", "GC");
  DBGrid1.addColumn("hinh", TV3("Hình"));
  DBNavigator1.setDataSource(&DS_cmd);
  TBlenh.setCaption(TV3(" Sắp xếp theo lệnh "));
  TBlop.setCaption(TV3("Sắp xếp theo lớp"));
  for (ui::ToolButton *b : {&TBlenh, &TBlop}) {
    b->style = ui::ToolButtonStyle::Check;
    b->grouped = true;
  }
  TBlop.setDown(true);
  TBsave.setCaption(TV3("Save dữ liệu"));
  btRun.setCaption("Run");
  btRun.modalResult = ui::mrOk;
  btClose.setCaption("Close");
  btClose.modalResult = ui::mrCancel;
  btClose.cancel = true;

  TBlenh.onClick = [this] { cds_cmd.setIndexName("IDlenh"); };
  TBlop.onClick = [this] { cds_cmd.setIndexName("IDloplenh"); };
  TBsave.onClick = [this] { save(); };
  DS_cmd.onDataChange = [this] { showRecord(); };
  DBMemo1.onChange = [this] { memoEdited(); };
  showRecord();
}

TFdslenh::~TFdslenh() = default;

void TFdslenh::showRecord() {
  if (syncing_) return;
  syncing_ = true;
  const bool has = !cds_cmd.isEmpty() || cds_cmd.state() == State::Insert;
  DBMemo1.setText(has ? std::string(cds_cmd.text("ghichu")) : std::string());
  dbi1.picture = has ? std::string(cds_cmd.text("hinh")) : std::string();
  syncing_ = false;
}

void TFdslenh::memoEdited() {
  if (syncing_) return;
  if (cds_cmd.isEmpty() && cds_cmd.state() == State::Browse) return;
  syncing_ = true;
  // The memo shows its lines with a line break after the last one; the note
  // keeps the text without that final break.
  std::string t = DBMemo1.text();
  if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
  const bool browsing = cds_cmd.state() == State::Browse;
  try {
    if (browsing) cds_cmd.edit();
    cds_cmd.setString("ghichu", t);
    if (browsing) cds_cmd.post();
  } catch (...) {
    syncing_ = false;
    throw;
  }
  syncing_ = false;
}

bool TFdslenh::save() {
  if (file_.empty()) {
    ui::FileDialog dlg;
    dlg.title = std::string(TV3("Save dữ liệu"));
    dlg.filter = std::string(TV3("Danh sách lệnh")) + "|*.cds|*.*|*.*";
    dlg.defaultExt = "cds";
    dlg.overwritePrompt = true;
    if (!ui::saveDialog(dlg) || dlg.fileName.empty()) return false;
    file_ = dlg.fileName;
    fileIsOurs_ = true;  // the save dialog asked before replacing a file
  }
  // A file this catalogue neither read nor wrote (one that could not be
  // read, or one made since) is replaced only when the user says so.
  if (!fileIsOurs_ && base::fileExists(file_)) {
    std::string q = std::string(TV3("File ")) + file_ +
                    std::string(TV3(" chưa được đọc vào danh sách lệnh.\r\nBạn có muốn ghi đè lên file này không?"));
    if (ui::messageBox(q, TV3("Thông báo"), ui::MB_YESNO | ui::MB_DEFBUTTON2) != ui::ID_YES) return false;
  }
  std::string error;
  if (cds_cmd.saveToFile(file_, &error)) {
    fileIsOurs_ = true;
    return true;
  }
  frame::showFileFailure(base::FileAccess::Write, file_, error);
  return false;
}

std::string TFdslenh::currentCommand() const {
  if (cds_cmd.isEmpty()) return {};
  return std::string(cds_cmd.text("cmd"));
}

}  // namespace land::batch_tools

namespace land::batch_tools {
namespace {
// The tool bar and the navigator on top, the command list beside the
// command's picture, its note under them, and Run / Close at the bottom right.
using namespace ui::layout;
Node formLayout() {
  Node root = col(row(box("ToolBar1", row(ctl("TBlenh"), ctl("TBlop"), space(4), ctl("TBsave")).spaced(2)),
                      space().grows(), ctl("DBNavigator1"))
                      .spaced(kGroupGap),
                  row(ctl("DBGrid1", 260, 130).grows().fills(), ctl("dbi1", 130, 110)).grows(2),
                  ctl("DBMemo1", 0, 50).fills().grows(), buttons(ctl("btRun"), ctl("btClose")));
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFdslenh", formLayout(), true);
}  // namespace
}  // namespace land::batch_tools
