// The reports without a statutory layout: the area summary by sheet and land
// type (text file or workbook), the table copy and the chosen-column list.

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/file_io.h"
#include "base/numtext.h"
#include "base/vntext.h"
#include "reports/detach.h"
#include "reports/TFQlThuaA2.h"
#include "reports/gather.h"
#include "reports/reports.h"
#include "sheet/workbook.h"
#include "port/port.h"

namespace land::reports {

void reportNonFiniteAreas(table::Table &cds1) {
  if (sheet::excel().takeNonFiniteValues() == 0) return;
  Detached detached(cds1);
  const ParcelFields f(cds1);
  const double limit = std::numeric_limits<double>::max() / std::max(1, cds1.recordCount());
  std::string named;
  const std::string index = cds1.indexName();
  cds1.setIndexName("IDtothua");
  for (cds1.first(); !cds1.eof(); cds1.next()) {
    const double dt = cds1.asDouble(f.dt);
    if (std::isfinite(dt) && std::fabs(dt) <= limit) continue;
    named.append(TV3("\rTờ "));
    base::appendInt(named, cds1.asInt(f.ts));
    named.append(TV3(" thửa "));
    base::appendInt(named, cds1.asInt(f.soct));
  }
  cds1.setIndexName(index);
  if (!named.empty())
    ui::messageBox(std::string(TV3("Diện tích của các thửa sau không hữu hạn hoặc quá lớn để cộng, "
                                   "ô nào không có giá trị hữu hạn để trống:")) + named);
}

void finishSpreadsheets() {
  try {
    sheet::excel().finishCommand();
  } catch (const sheet::Error &e) {
    ui::messageBox(e.what());
  }
}

namespace {

// A save dialog that asks before an existing file is replaced; "No" shows the
// dialog again. False when the user cancels or chooses no name.
bool chooseFileToWrite(ui::FileDialog &dlg) {
  for (;;) {
    if (!ui::saveDialog(dlg) || dlg.fileName.empty()) return false;
    if (port::kindOf(dlg.fileName) == port::FileKind::None) return true;
    std::string text = dlg.fileName + " already exists.\r\nDo you want to replace it?";
    if (ui::messageBox(text, "Confirm Save As", ui::MB_YESNO | ui::MB_DEFBUTTON2) == ui::ID_YES) return true;
  }
}

// Text form: a line of land types, one line per sheet and the total line;
// every value followed by a TAB, areas with one decimal, lines ending CR LF.
void summaryText(const AreaMatrix &m, ui::FileDialog *save1, bool unicode) {
  ui::FileDialog own;
  ui::FileDialog &dlg = save1 ? *save1 : own;
  dlg.filter = "Text file (*.txt)|*.txt";
  dlg.defaultExt = "cds";
  if (!chooseFileToWrite(dlg)) return;

  std::string text(TV3("Tờ số"));
  text += '\t';
  for (const std::string &code : m.codes) text += code + '\t';
  text += "\r\n";
  for (std::size_t s = 0; s <= m.sheets.size(); ++s) {
    if (s < m.sheets.size())
      base::appendInt(text, m.sheets[s]);
    else
      text += TV3("Tổng");
    text += '\t';
    for (double v : m.cells[s]) {
      base::appendFixed(text, v, 1);
      text += '\t';
    }
    text += "\r\n";
  }
  // UTF-8 with its byte-order mark, by which editors and spreadsheet imports
  // on Windows tell it from an 8-bit file.
  if (unicode) text = "\xEF\xBB\xBF" + base::toUnicode(text, base::vn::Enc::tcvn3);
  std::string why;
  if (!base::writeFileAtomic(dlg.fileName, text, &why))
    ui::messageBox("Cannot write the file " + dlg.fileName + ": " + why);
}

// Workbook form: the same table, with only the areas above 0 written.
void summaryWorkbook(const AreaMatrix &m, bool unicode) {
  sheet::Workbook &wb = sheet::excel().add();
  wb.setUnicode(unicode);
  wb.setText(1, 1, TV3("Tờ số"));
  for (std::size_t c = 0; c < m.codes.size(); ++c) wb.setText(1, static_cast<int>(c) + 2, m.codes[c]);
  for (std::size_t s = 0; s <= m.sheets.size(); ++s) {
    int row = static_cast<int>(s) + 2;
    if (s < m.sheets.size())
      wb.setInt(row, 1, m.sheets[s]);
    else
      wb.setText(row, 1, TV3("Tổng"));
    for (std::size_t c = 0; c < m.cells[s].size(); ++c)
      if (m.cells[s][c] > 0) wb.setNumber(row, static_cast<int>(c) + 2, m.cells[s][c]);
  }
}

// A field's value into a cell with its own type; a null or empty field
// leaves the cell empty.
void putField(sheet::Workbook &wb, int row, int col, const table::Table &t, int field) {
  if (t.isNull(field)) return;
  switch (t.fieldDef(field).type) {
    case table::FieldType::Int16:
    case table::FieldType::Int32:
    case table::FieldType::AutoInc:
      wb.setInt(row, col, t.asInt(field));
      break;
    case table::FieldType::Double:
      wb.setNumber(row, col, t.asDouble(field));
      break;
    default: {
      std::string_view s = t.text(field);
      if (!s.empty()) wb.setText(row, col, s);
    }
  }
}

}  // namespace

void areaSummary(RegisterView reg, int target, bool unicode) {
  table::Table &cds1 = reg.cds1;
  // Nothing to sum: said as the annex run says it, and nothing is written.
  if (cds1.isEmpty()) {
    ui::messageBox(TV3("Bạn chưa có dữ liệu"));
    return;
  }
  {
    Detached detached(cds1);
    AreaMatrix m = gatherAreas(cds1);
    if (target == 0) {
      summaryText(m, reg.save1, unicode);
      return;
    }
    summaryWorkbook(m, unicode);
  }
  reportNonFiniteAreas(cds1);
  finishSpreadsheets();
}

void tableCopy(RegisterView reg) {
  table::Table &cds1 = reg.cds1;
  if (cds1.isEmpty()) return;
  sheet::Workbook &wb = sheet::excel().add();
  {
    Detached detached(cds1);
    cds1.setIndexName("IDtothua");
    const char *heads[] = {"sotam", "toso", "sothua", "dientich", "loaird", "loaikt", "holot",
                           "ten",   "sonha", "duong", "to",       "khupho", "diachi", "ghichu"};
    const char *fields[] = {"sotam", "ts", "soct", "dt", "lrd", "lkt", "holot",
                            "ten",   "sn", "dg",   "to", "kp",  "dc",  "gc"};
    int field[14];
    for (int c = 0; c < 14; ++c) {
      wb.setText(1, c + 1, heads[c]);
      field[c] = cds1.fieldIndex(fields[c]);
    }
    // The house number goes in as text ("012" stays "012"), as every text does.
    int row = 2;
    for (cds1.first(); !cds1.eof(); cds1.next(), ++row)
      for (int c = 0; c < 14; ++c) putField(wb, row, c + 1, cds1, field[c]);
  }
  reportNonFiniteAreas(cds1);
  finishSpreadsheets();
}

void chosenColumnList(RegisterView reg) {
  TFQlThuaA2 &dlg = qlThuaA2();
  if (dlg.showModal() != ui::mrOk) return;
  auto &choice = keptColumnChoice();
  for (int i = 0; i < TFQlThuaA2::kItems; ++i) choice[i] = dlg.clb1.checked(i);

  table::Table &cds1 = reg.cds1;
  if (cds1.isEmpty()) return;
  sheet::Workbook &wb = sheet::excel().add();
  wb.setUnicode(dlg.cb_unicode.checked());

  const std::string_view titles[TFQlThuaA2::kItems] = {
      TV3("Số tạm"), TV3("Số tờ"),  TV3("Số thửa"),    TV3("Diện tích"), TV3("Loại rđ"),   TV3("Loại kt"),
      TV3("Họ lót"), TV3("Tên"),    TV3("Họ và Tên"),  TV3("Số nhà"),    TV3("Đường"),     TV3("Tổ"),
      TV3("Kp"),     TV3("Vị trí đất"), TV3("Địa chỉ"), TV3("Phân loại"), TV3("Đối tượng "), TV3("Ghi chú"),
      TV3("Số ql")};
  // The field of each item; items 8 (full name) and 13 (location) are composed.
  const char *fields[TFQlThuaA2::kItems] = {"sotam", "ts", "soct", "dt", "lrd",  "lkt",  "holot",
                                            "ten",   nullptr, "sn", "dg", "to",  "kp",   nullptr,
                                            "dc",    "xdtl", "dtsd", "gc", "soql"};
  std::vector<int> items, field;
  for (int i = 0; i < TFQlThuaA2::kItems; ++i)
    if (choice[i]) {
      items.push_back(i);
      field.push_back(fields[i] ? cds1.fieldIndex(fields[i]) : -1);
      wb.setText(1, static_cast<int>(items.size()), titles[i]);
    }

  {
    Detached detached(cds1);
    cds1.setIndexName("IDtothua");
    int row = 2;
    for (cds1.first(); !cds1.eof(); cds1.next(), ++row)
      for (std::size_t k = 0; k < items.size(); ++k) {
        int col = static_cast<int>(k) + 1;
        if (field[k] >= 0) {
          putField(wb, row, col, cds1, field[k]);
          continue;
        }
        const auto &compose = items[k] == 8 ? reg.fullName : reg.location;
        std::string text = compose ? compose() : std::string();
        if (!text.empty()) wb.setText(row, col, text);
      }
  }
  reportNonFiniteAreas(cds1);
  finishSpreadsheets();
}

}  // namespace land::reports
