// "Bổ sung dữ liệu tự do từ file text": fields of the parcel book read from
// the columns of a text file that the user names in TFQlThuaB3, matched to
// the records by old or official parcel number.
#include <limits>

#include "base/file_failure.h"
#include "base/numtext.h"
#include "base/split.h"
#include "base/vntext.h"
#include "frame/file_failure.h"
#include "parcel_book/TFQlThuaB1.h"
#include "parcel_book/book_common.h"
#include "parcel_book/book_forms.h"
#include "ui/service/dialogs.h"

namespace land::parcel_book {

using namespace land::table;

namespace {

// The field each column choice of TFQlThuaB3 fills (-1: the table has no
// such field; the column is read and not stored).
constexpr int kChoiceField[TFQlThuaB3::kColumns] = {hsb::Khu,  hsb::Soto,   hsb::socu,   hsb::Sopc, hsb::Soct,
                                                    hsb::Dtpl, hsb::Dtmoi,  hsb::Loaidt, hsb::Lrd,  -1};

}  // namespace

void TFQlThuaB1::freeImport() {
  if (cds_qlthuaB.isEmpty()) {
    ui::messageBox(TV3("Không có dữ liệu"));
    return;
  }
  // importForm() is used straight away, so the forms must exist by now.
  ensureBookForms();
  if (importForm()->showModal() != ui::mrOk) return;
  ui::FileDialog dlg;
  dlg.title = std::string(TVNI("Mở file text"));
  dlg.textCode = ui::TextCode::vni;
  dlg.filter = "Text file (*.txt)|*.txt|All file (*.*)|*.*";
  if (!ui::openDialog(dlg)) return;
  std::string report, error;
  if (!readFreeImport(dlg.fileName, &report, &error)) {
    frame::showFileFailure(base::FileAccess::Read, dlg.fileName, error);
    return;
  }
  if (!report.empty()) ui::messageBox(report);
}

// Returns false only when the file itself cannot be read. Problems with single lines are collected
// in report, and the lines that could be used stay applied.
bool TFQlThuaB1::readFreeImport(const std::string &path, std::string *report, std::string *error) {
  std::vector<std::string> lines;
  if (!readLines(path, lines, error)) return false;
  ensureBookForms();
  TFQlThuaB3 &choice = *importForm();
  struct Column {
    int field, column;
  };
  std::vector<Column> columns;
  // The form counts columns from 1 and base::field from 0, so column 3 on the form is stored as 2.
  for (int i = 0; i < TFQlThuaB3::kColumns; ++i)
    if (choice.cbs[i]->checked()) columns.push_back({kChoiceField[i], choice.uds[i]->value() - 1});
  const bool byOfficial = choice.RGLk.itemIndex() == 1;
  const int linkField = byOfficial ? hsb::Soct : hsb::socu;
  // 4 and 2 are the positions of Soct and socu in kChoiceField. The column number is taken even
  // when that choice is not ticked, because the link is needed in any case.
  const int linkColumn = choice.uds[byOfficial ? 4 : 2]->value() - 1;
  // With no separator chosen the index is negative and tab is used. Otherwise the position in the
  // radio group is itself the separator code, so the group's order must match the codes that
  // base::splitLine knows.
  const int kind = choice.RGTach.itemIndex() < 0 ? base::SepTab : choice.RGTach.itemIndex();

  Table &t = cds_qlthuaB;
  table::ControlsDetached detach(t);
  // findKey searches by the active index, so this must name the same field as linkField.
  t.setIndexName(byOfficial ? "IDsoct" : "IDsocu");
  std::string problems;
  auto problem = [&](size_t lineNo, std::string_view what) {
    problems += std::string(TV3("Dòng ")) + base::formatInt(static_cast<long long>(lineNo)) + ": " +
                std::string(what) + "\r";
  };
  for (size_t n = 0; n < lines.size(); ++n) {
    int count = base::splitLine(lines[n], kind);
    if (count == 0) continue;
    // Read the whole line first: a line with a column that cannot be read
    // changes nothing.
    struct Cell {
      int field;
      std::string text;
    };
    std::vector<Cell> cells;
    bool readable = true;
    for (const Column &c : columns) {
      // A line with 3 fields has indexes 0 to 2; a choice of column 5 looks for index 4 and
      // rejects the line.
      if (c.column >= count) {
        readable = false;
        break;
      }
      std::string text(base::field(c.column));
      if (c.field >= 0) {
        FieldType type = t.fieldDef(c.field).type;
        double d = 0;
        int v = 0;
        // Text fields accept anything and Double fields need a number. The rest must be integers
        // from -32768 to 32767, so 40000 in a sheet column rejects the whole line.
        if (type == FieldType::Double ? !base::isNumber(text, d)
            : type == FieldType::String
                ? false
                : (!base::readInteger(text, v) || v < std::numeric_limits<int16_t>::min() ||
                   v > std::numeric_limits<int16_t>::max())) {
          readable = false;
          break;
        }
      }
      cells.push_back({c.field, std::move(text)});
    }
    std::string link = readable ? std::string(base::field(linkColumn)) : std::string();
    if (!readable || link.empty()) {
      problem(n + 1, TV3("không đọc được dữ liệu"));
      continue;
    }
    // The cursor lands on one record, so a line changes a single record even when several share
    // the number.
    if (!t.findKey({Value(link)})) {
      problem(n + 1, std::string(TV3("không có thửa ")) + link);
      continue;
    }
    t.edit();
    for (const Cell &c : cells) {
      // The link field is the key of the active index and already holds the value that found the
      // record, so it is not written again.
      if (c.field < 0 || c.field == linkField) continue;
      FieldType type = t.fieldDef(c.field).type;
      if (type == FieldType::String) t.setString(c.field, c.text);
      else if (type == FieldType::Double) t.setDouble(c.field, base::numberOr(c.text, 0));
      else t.setInt(c.field, base::integerOf(c.text));
    }
    save();
  }
  if (report) *report = problems;
  return true;
}

}  // namespace land::parcel_book
