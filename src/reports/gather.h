// What the reports gather from the parcel table before they write: the land
// type list, the sheet list and the area matrix, and for the statutory
// annexes the 45-code land type template with its code totals, category sums
// and sub-class sums.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/vntext.h"
#include "table/table.h"

namespace land::reports {

// Field numbers of the parcel table fields the reports read, looked up by name.
struct ParcelFields {
  explicit ParcelFields(const table::Table &t);
  int soql, sotam, ts, soct, dt, lrd, lkt, holot, ten, sn, dg, to, kp, dc, gc, dtsd, xdtl;
};

// Land type list, sheet list and area matrix of the records in view.
struct AreaMatrix {
  // The distinct non-empty land types in character order, then "Tổng cộng"
  // (the total column).
  std::vector<std::string> codes;
  // The distinct sheet numbers, ascending.
  std::vector<int> sheets;
  // cells[s][c]: one row per sheet and a last total row; one column per code,
  // the last being the row's total.
  std::vector<std::vector<double>> cells;

  std::size_t totalRow() const { return sheets.size(); }
  std::size_t totalCol() const { return codes.size() - 1; }
  double grandTotal() const { return cells[totalRow()][totalCol()]; }
};

// The land type template: 45 codes, compared byte for byte.
inline constexpr int kTemplateSize = 45;
extern const std::array<std::string_view, kTemplateSize> kLrdmau;
// Index of a code in the template, -1 when it is not there.
int templateIndex(std::string_view code);

// Per template code: its total, and its area per user category (dtsd 0-5).
// Per sub-class (xdtl 0-10): the area per user category; after gathering,
// column 5 holds the row's total.
struct TemplateSums {
  std::array<double, kTemplateSize> codeTotal{};
  std::array<std::array<double, 6>, kTemplateSize> category{};
  std::array<std::array<double, 6>, 11> subclass{};
  // A building land record ("XD") with sub-class 0 and user category 0 was
  // seen with a positive area: the classification was never set.
  bool unclassified = false;
  // Land types in the list that are not in the template and carry area.
  std::vector<std::string> outsideTemplate;

  // Sum of the code totals of template indexes lo..hi.
  double total(int lo, int hi) const;
  // Sum of the category sums of template indexes lo..hi for category cat.
  double categorySum(int lo, int hi, int cat) const;
};

// Builds the land type list (index IDlrd), then the sheet list and the area
// matrix in one walk in the order of index IDts, which stays current. With
// sums given, the same walk fills its category and sub-class sums.
AreaMatrix gatherAreas(table::Table &cds1, TemplateSums *sums = nullptr);

// The code totals: taken from the matrix's total row for every template code
// in the list (that matrix cell then set to 0); land types whose total-row
// cell is still not 0 are listed in sums.outsideTemplate.
void takeCodeTotals(AreaMatrix &m, TemplateSums &sums);

}  // namespace land::reports
