// The report commands of the parcel editor: the annex run (statutory annexes
// 13a, 12b, 13b, 14, 15, 15b as workbooks), the area summary by sheet and
// land type (text file or workbook), the table copy to a workbook and the
// chosen-column list. They read only the records in the parcel table's
// current view, detach the table's bound controls while they walk it, and
// leave it on the index they last used.
//
// The parcel register calls createForms() from its CreateForm export and the
// commands from its menu items; this module knows nothing else of the
// register: what it needs comes in a RegisterView.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/vntext.h"
#include "table/table.h"
#include "ui/service/dialogs.h"

namespace land::reports {

// What the commands need from the parcel register.
struct RegisterView {
  // The parcel table cds1 (its fields and indexes as the register defines them).
  table::Table &cds1;
  // Texts composed from cds1's current record: the owner's full name, the
  // parcel's location text and the owner's address text.
  std::function<std::string()> fullName;
  std::function<std::string()> location;
  std::function<std::string()> address;
  // The register's save dialog (the text form of the area summary uses it,
  // keeping its title). Null: a dialog of this module's own.
  ui::FileDialog *save1 = nullptr;
};

// The caption of the choice that writes a report in Unicode, for machines
// without the 8-bit Vietnamese fonts (a check box of TFbgbieu and TFQlThuaA2).
inline constexpr std::string_view kUnicodeCaption = TV3("Unicode (cho máy không có phông chữ TCVN3, VNI)");

// Creates the report dialogs TFbgbieu and TFQlThuaA2 on the first call; on
// every call puts the commune, district and province names into the boxes
// Epx, Eqh and Ett of TFbgbieu.
void createForms(std::string_view px, std::string_view qh, std::string_view tt);

// Menu item Lapbang: the annex run ("Lập các bảng biểu và Save file dạng Excel").
void annexRun(RegisterView reg);

// The area summary by sheet and land type (the form's tonghopdt1): target 0
// writes the text file (menu item tonghopdt), 1 a workbook (thdtvaoExcel).
// With unicode the text file is UTF-8 (with a byte-order mark) and the
// workbook is written as Unicode; otherwise both hold the TCVN3 bytes.
void areaSummary(RegisterView reg, int target, bool unicode = false);
inline void areaSummaryText(RegisterView reg, bool unicode = false) { areaSummary(reg, 0, unicode); }
inline void areaSummaryExcel(RegisterView reg, bool unicode = false) { areaSummary(reg, 1, unicode); }

// Menu item SavetoExcel1: the records in view copied to a workbook.
void tableCopy(RegisterView reg);

// Menu item Lapdstheoyeucau: a list of the columns chosen in TFQlThuaA2 (in
// Unicode when its box cb_unicode is checked). The confirmed choice is kept
// until the register is released (FreeFormBd1).
void chosenColumnList(RegisterView reg);

}  // namespace land::reports
