// The parcel files of the editor's "File" menu: the text pair (".tx1" with
// the records in view, ".tx2" with the sheet areas), and the binary pair of
// table files (".cd1" the parcel table, ".cd2" the sheet area table), of
// which the first can be opened again.
#include <iterator>
#include <string>

#include "base/file_io.h"
#include "base/strings.h"
#include "base/vntext.h"
#include "frame/file_failure.h"
#include "parcel_register/TFqlThua.h"
#include "parcel_register/companions.h"
#include "parcel_register/register_walk.h"

namespace land::parcel_register {

namespace {

constexpr const char *kCrLf = "\r\n";

// The fields of a parcel text line, in column order, and the header.
constexpr int kTextFields[] = {fSotam, fTs, fSoct, fDt, fLrd, fLkt, fHolot, fTen, fSn, fDg, fTo, fKp, fDc, fGc};
constexpr const char *kTextHeader =
    "sotam\ttoso\tsothua\tdientich\tloaird\tloaikt\tholot\tten\tsonha\tduong\tto\tkhupho\tdiachi\tghichu";

// Appends the fields as text (numbers in general format, empty values as
// nothing), TAB between them, and the line end.
void appendLine(std::string &out, const table::Table &t, const int *fields, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (i) out.push_back('\t');
    if (t.fieldDef(fields[i]).type == table::FieldType::String) out.append(t.text(fields[i]));
    else out.append(t.asString(fields[i]));
  }
  out.append(kCrLf);
}

std::string parcelText(TFqlThua &f) {
  auto &t = f.cds1;
  DetachedGrid detached(f);
  std::string out;
  if (t.isEmpty()) return out;
  out.reserve(static_cast<size_t>(t.recordCount()) * 96);
  out.append(kTextHeader).append(kCrLf);
  for (t.first(); !t.eof(); t.next()) appendLine(out, t, kTextFields, std::size(kTextFields));
  return out;
}

std::string sheetText(table::Table &s) {
  static constexpr int kSheetFields[] = {fToso, fDtBao, fDtCong, fHieu};
  std::string out;
  if (s.isEmpty()) return out;
  for (s.first(); !s.eof(); s.next()) appendLine(out, s, kSheetFields, std::size(kSheetFields));
  return out;
}

// Asks for the name of a file pair with the register's save dialog; empty
// when the user cancels or chooses no name.
std::string askSaveName(TFqlThua &f, std::string_view title) {
  f.save1.title = std::string(title);
  f.save1.filter = "Text file (*.txt)|*.txt";
  f.save1.defaultExt.clear();
  f.save1.overwritePrompt = true;
  if (!ui::saveDialog(f.save1)) return {};
  return f.save1.fileName;
}

// Each pair is saved as one change: both files are written whole before
// either replaces an earlier one, so a failure never leaves a new file of a
// pair beside an old one.
void saveText(TFqlThua &f) {
  std::string name = askSaveName(f, TV3("Save ra file text, phần mở rộng (tx)"));
  if (name.empty()) return;
  f.cds1.setIndexName("IDtothua");
  f.cds_dtto.setIndexName("IDtoso");
  std::string why, failed;
  if (!base::writeFilePair(base::replaceExtension(name, "tx1"), parcelText(f), base::replaceExtension(name, "tx2"),
                           sheetText(f.cds_dtto), &why, &failed))
    ui::messageBox("Cannot create file \"" + failed + "\". " + why);
}

void saveBinary(TFqlThua &f) {
  std::string name = askSaveName(f, TV3("Save vào file nhị phân, phần mở rộng (cd)"));
  if (name.empty()) return;
  std::string error;
  if (!table::Table::savePair(f.cds1, base::replaceExtension(name, "cd1"), f.cds_dtto,
                              base::replaceExtension(name, "cd2"), &error))
    ui::messageBox(error);
}

void openBinary(TFqlThua &f) {
  f.Open1.title.clear();
  f.Open1.filter.clear();
  f.Open1.defaultExt = "cds";
  if (!ui::openDialog(f.Open1)) return;
  auto &t = f.cds1;
  DetachedGrid detached(f);
  // Only a parcel table file is taken (its fields matched by name; a file
  // without "Acad" is another table's). The file is read whole before it
  // replaces the records, so a refused file leaves the register, its view
  // and its pending changes as they were.
  // A binary pair whose save was cut short is put back as it was first.
  if (base::equalsIgnoreCase(base::replaceExtension(f.Open1.fileName, "cd1"), f.Open1.fileName))
    base::settleFilePair(f.Open1.fileName, base::replaceExtension(f.Open1.fileName, "cd2"));
  std::string error;
  if (!t.loadFromFile(f.Open1.fileName, &error, table::LoadFields::ByName, "Acad")) {
    frame::showFileFailure(base::FileAccess::Read, f.Open1.fileName, error);
    return;
  }
  f.singleLabel = false;
  ensureParcelIndexes(t);
  if (!t.isEmpty()) t.first();
}

void wireParcelFiles(TFqlThua &f) {
  f.Saveftext.onClick = [&f] { saveText(f); };
  f.Savefnhiphan.onClick = [&f] { saveBinary(f); };
  f.Openfnhiphan.onClick = [&f] { openBinary(f); };
}

[[maybe_unused]] const int g_parcelFiles = addCompanion(&wireParcelFiles);

}  // namespace

}  // namespace land::parcel_register
