// Pieces every annex workbook shares: the run's workbooks and file names, the
// fonts, the table grid, and the signature block.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/vntext.h"
#include "reports/gather.h"
#include "reports/reports.h"
#include "reports/signatures.h"
#include "sheet/workbook.h"

namespace land::reports {

inline constexpr std::string_view kFont = ".VnTime";
inline constexpr std::string_view kFontCaps = ".VnTimeH";
inline constexpr std::uint32_t kBlack = 1;  // the colour value the annexes use for lines

// Column numbers by letter.
enum Col : int { A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N };

// The workbooks of one annex run. With a base name every workbook is named
// base + suffix (+ ".xlsx") and listed for the workspace, and written once
// it is filled (when the next is added, or by write() for the last), each
// replacing an earlier file of that name in one step. A workbook that cannot
// be written ends the run (sheet::Error): it goes back to its unnamed name
// and no later workbook is made. With unicode every workbook is written as
// Unicode (sheet::Workbook::setUnicode).
class AnnexBooks {
 public:
  explicit AnnexBooks(std::string base = {}, bool unicode = false) : base_(std::move(base)), unicode_(unicode) {}
  sheet::Workbook &add(std::string_view suffix);
  bool saving() const { return !base_.empty(); }
  const std::string &base() const { return base_; }
  const std::vector<std::string> &files() const { return files_; }
  // Writes the last workbook added (the others were written as the next came).
  void write();

 private:
  std::string base_;
  bool unicode_;
  std::vector<std::string> files_;
  sheet::Workbook *pending_ = nullptr;  // named, not yet written
  std::string pendingName_;             // its name before it was named
};

// Everything an annex writer reads.
struct AnnexInput {
  table::Table &cds1;
  const RegisterView &reg;
  AreaMatrix &matrix;
  const TemplateSums &sums;
  // Commune, district and province texts (defaults filled in).
  std::string commune, district, province;
};

// Which chairman's title a signature block ends with: 0 ward ("p"/"P"),
// 1 commune ("x"/"X"), 2 township ("t"/"T"), 3 any other first character.
int chairmanKind(std::string_view commune);

// The three signature rows in column A from row: the dates, the signers'
// titles (chosen by the commune text's first character), the signing notes.
void signatureBlock(sheet::Workbook &wb, int row, const SignatureTexts &texts, std::string_view commune);

// Rows 2 to 7 of the land statistics annexes (14, 15, 15b): the state motto,
// the title (bold when boldTitle) and the survey line merged over columns A
// to last and centred, the commune, district and province in column place of
// rows 3 to 5, the unit in row 7.
void statisticsHeading(sheet::Workbook &wb, const AnnexInput &in, int last, int place, std::string_view title,
                       bool boldTitle);

// The capitals font in each area, given as "A2:F2".
void capsFont(sheet::Workbook &wb, std::initializer_list<std::string_view> areas);

// The grid of a table: every border of head (the whole table with its
// heads) in colour 1; in body dashed inner borders, a thin outline and a
// continuous left rule on every cell.
void tableGrid(sheet::Workbook &wb, const sheet::Area &head, const sheet::Area &body);

// How an annex prints as its form: on A4, upright or across; the column
// heads (rows headFirst to headLast) repeated on every page; columns wide
// enough for their numbers, and for the texts of row wholeTexts (0: none) in
// the annex's fonts, and rows tall enough for their wrapped texts; the
// print area from A1 to the table's last column, or as far as the texts of
// the rows below the table reach in the annex's fonts, down to lastRow,
// scaled to the page width; and the rows from keep on (the signature block
// and what follows it) on one page with the table's last rows.
struct FormPrint {
  bool landscape = false;
  int headFirst = 0, headLast = 0;
  int lastCol = 0;
  int wholeTexts = 0;
  int keep = 0;
  int lastRow = 0;
};
void printAsForm(sheet::Workbook &wb, const FormPrint &form);

// The annexes.
void annex13a(AnnexInput &in, AnnexBooks &books, bool allSheets, const std::vector<int> &chosenSheets);
void annex12b(AnnexInput &in, AnnexBooks &books);
void annex13b(AnnexInput &in, AnnexBooks &books);
void annex14(AnnexInput &in, AnnexBooks &books);
void annex15(AnnexInput &in, AnnexBooks &books);
void annex15b(AnnexInput &in, AnnexBooks &books);

}  // namespace land::reports
