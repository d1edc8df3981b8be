// The annexes organised by map sheet: 13a (the parcels of one sheet, one
// workbook per sheet), 12b (the area of each sheet) and 13b (parcels, last
// parcel number, owners and area per sheet).
#include <set>
#include <utility>

#include "base/numtext.h"
#include "reports/annex_common.h"

namespace land::reports {
namespace {

using sheet::Workbook;

// Writes the workbook of sheet ts by reading forward from the cursor. The caller must have placed
// cds1 on a record of that sheet in IDtothua order, because the loop stops at the first record of
// another sheet. The cursor is left on that record or at the end of the table.
void annex13aSheet(AnnexInput &in, AnnexBooks &books, const ParcelFields &f, int ts) {
  table::Table &t = in.cds1;
  Workbook &wb = books.add(std::string("_pl13a_To") + base::formatInt(ts));

  const double widths[] = {3.5, 6.0, 7.5, 6.5, 18.0, 30.0, 8.0};
  for (int c = A; c <= G; ++c) wb.setColumnWidth(c, widths[c - A]);

  wb.setText(1, G, TV3("Phụ lục 13a"));
  wb.range("A1", "G1").fontName(kFont).fontSize(10).hAlign(sheet::HAlign::Right);
  wb.setText(2, A, TV3("BảNG THốNG KÊ DIệN TíCH, LOạI ĐấT,"));
  wb.range("A2", "F2").merge();
  wb.setText(3, A, TV3("CHủ Sử DụNG THEO HIệN TRạNG"));
  wb.range("A3", "F3").merge();
  wb.range("A2", "F3").fontName(kFontCaps).fontSize(12);
  wb.setText(5, A, in.commune + ". " + in.district + ". " + in.province);
  wb.range("A5", "F5").merge().fontName(kFont).fontSize(12);
  wb.setText(7, A, std::string(TV3("Số HIệU MảNH BảN Đồ ĐịA CHíNH : ")) + base::formatInt(ts));
  wb.range("A7", "F7").merge().fontName(kFontCaps).fontSize(12);
  wb.range("A2", "F7").center();

  const std::string_view heads[] = {TV3("TT"),        TV3("Số thửa"),          TV3("Diện tích (m2)"),
                                    TV3("Loại đất"),  TV3("Họ tên chủ sử dụng"), TV3("Địa chỉ"),
                                    TV3("Ghi chú")};
  for (int c = A; c <= G; ++c) wb.setText(9, c, heads[c - A]);
  wb.range("A9", "G9").fontName(kFont).fontSize(12).hAlign(sheet::HAlign::Center);

  // The body's own formats (each cell's alone), given to a block of rows at
  // a time while their cells are fresh in memory; the grid, whose outline
  // depends on the whole table, comes once it is done.
  auto formatBody = [&wb](int first, int last) {
    wb.range(first, A, last, G).fontName(kFont).fontSize(10);
    wb.range(first, A, last, B).hAlign(sheet::HAlign::Center);
    wb.range(first, D, last, D).hAlign(sheet::HAlign::Center);
    wb.range(first, A, last, G).vAlign(sheet::VAlign::Center).wrap();
    wb.range(first, C, last, C).numberFormat("0.0");
  };
  constexpr int kBlockRows = 1024;
  // r is the next free row and unformatted the first row still without formats; both start just
  // below the heads in row 9.
  int r = 10, unformatted = 10;
  double gt = 0, tl = 0, parcels = 0;
  std::string owner;
  for (; !t.eof() && t.asInt(f.ts) == ts; t.next()) {
    int soct = t.asInt(f.soct);
    double dt = t.asDouble(f.dt);
    std::string_view lrd = t.text(f.lrd);
    if (soct > 0) {
      // The body starts in row 10, so r - 9 numbers the rows from 1.
      wb.setInt(r, A, r - 9);
      wb.setInt(r, B, soct);
      wb.setNumber(r, C, dt);
      wb.setText(r, D, lrd);
      std::string_view holot = t.text(f.holot), ten = t.text(f.ten);
      if (holot.empty()) {
        wb.setText(r, E, ten);
      } else {
        owner.assign(holot).append(" ").append(ten);
        wb.setText(r, E, owner);
      }
      // The address function is optional; without it column F stays blank.
      if (in.reg.address) wb.setText(r, F, in.reg.address());
      parcels += dt;
      // r has already moved on, so the difference is the number of rows written since the last
      // block. The first block closes when r reaches 1034 and covers rows 10 to 1033.
      if (++r - unformatted == kBlockRows) {
        formatBody(unformatted, r - 1);
        unformatted = r;
      }
    } else if (lrd == TV3("GT")) {
      gt += dt;
    } else if (lrd == TV3("TL")) {
      tl += dt;
    }
  }
  // Roads and canals without a parcel number are summed in rows of their own.
  for (auto [sum, code] : {std::pair{gt, TV3("GT")}, std::pair{tl, TV3("TL")}}) {
    // A sum of zero gets no row. Numbering runs on from the parcels: after five of them in rows 10
    // to 14, the first sum goes into row 15 as number 6.
    if (sum <= 0) continue;
    wb.setInt(r, A, r - 9);
    wb.setNumber(r, C, sum);
    wb.setText(r, D, code);
    ++r;
  }
  wb.setText(r, B, TV3("Tổng"));
  wb.setNumber(r, C, parcels + gt + tl);
  const int last = r;
  // Formats what the full blocks left over, together with the sum rows and the total; the total
  // row guarantees at least one row here.
  formatBody(unformatted, last);
  wb.range(9, A, 9, G).vAlign(sheet::VAlign::Center).wrap();
  tableGrid(wb, {9, A, last, G}, {10, A, last, G});

  signatureBlock(wb, last + 2, k13a, in.commune);
  // signatureBlock writes only texts, so its three rows get their font here.
  wb.range(last + 2, A, last + 4, A).fontName(kFont).fontSize(10);
  printAsForm(wb, {.headFirst = 9, .headLast = 9, .lastCol = G, .keep = last + 1, .lastRow = last + 4});
}

}  // namespace

// Both paths rely on IDtothua: it keeps the records of a sheet together, and findNearest looks up
// its key. Chosen sheets are written in the order of the list given.
void annex13a(AnnexInput &in, AnnexBooks &books, bool allSheets, const std::vector<int> &chosenSheets) {
  table::Table &t = in.cds1;
  const ParcelFields f(t);
  t.setIndexName("IDtothua");
  if (allSheets) {
    t.first();
    // There is no t.next() here because annex13aSheet reads past the whole sheet. The record under
    // the cursor belongs to ts, so each call consumes at least one and the loop ends.
    while (!t.eof()) {
      int ts = t.asInt(f.ts);
      if (ts <= 0) return;  // records without a sheet end the annex
      annex13aSheet(in, books, f, ts);
    }
    return;
  }
  for (int ts : chosenSheets) {
    if (ts <= 0) return;
    // The sheet's record with the smallest parcel number of 0 or more; a
    // sheet that has none gets no workbook.
    if (!t.findNearest({ts, 0}) || t.asInt(f.ts) != ts) continue;
    annex13aSheet(in, books, f, ts);
  }
}

// Takes its figures from the gathered matrix and never reads the table, so the index and cursor
// left by annex 13a do not matter.
void annex12b(AnnexInput &in, AnnexBooks &books) {
  Workbook &wb = books.add("_pl12b");
  const AreaMatrix &m = in.matrix;
  const double widths[] = {5, 22, 25, 27};
  for (int c = A; c <= D; ++c) wb.setColumnWidth(c, widths[c - A]);

  wb.setText(1, D, TV3("Phụ lục 12b"));
  wb.range("A1", "D1").fontName(kFont).fontSize(10).hAlign(sheet::HAlign::Right);
  wb.setText(2, A, TV3("CộNG HòA Xã HộI CHủ NGHĩA VIệT NAM"));
  wb.range("A2", "D2").merge();
  wb.setText(3, A, TV3("Độc lập - Tự do - Hạnh phúc"));
  wb.range("A3", "D3").merge();
  wb.setText(5, A, TV3("BảNG THốNG KÊ DIệN TíCH Tự NHIÊN"));
  wb.range("A5", "D5").merge();
  wb.setText(7, A, in.commune + ". " + in.district + ". " + in.province);
  wb.range("A7", "D7").merge();
  wb.range("A2", "D6").fontName(kFontCaps);
  // Row 3 lies inside the area just given the capitals font, so this call has to come after it.
  wb.range("A3", "D3").fontName(kFont);
  wb.range("A7", "D7").fontName(kFont);
  wb.range("A2", "D8").fontSize(12);

  const std::string_view heads[] = {TV3("STT"), TV3("Số hiệu mảnh bản đồ gốc"),
                                    TV3("Diện tích mảnh bản đồ (m2)"), TV3("Ghi chú")};
  for (int c = A; c <= D; ++c) wb.setText(9, c, heads[c - A]);

  int r = 10;
  // m.cells runs parallel to m.sheets: row s of the matrix holds the areas of sheet m.sheets[s],
  // with their total in totalCol().
  for (std::size_t s = 0; s < m.sheets.size(); ++s, ++r) {
    wb.setInt(r, A, r - 9);
    wb.setInt(r, B, m.sheets[s]);
    wb.setNumber(r, C, m.cells[s][m.totalCol()]);
  }
  // With three sheets in rows 10 to 12, the total is in row 13, the signature block in rows 15 to
  // 17, and printing ends at row 17.
  const int last = r;
  wb.setText(last, A, TV3("Tổng"));
  wb.setNumber(last, C, m.grandTotal());
  signatureBlock(wb, last + 2, k12b, in.commune);

  wb.range(9, A, last + 4, D).fontName(kFont).fontSize(12);
  // Stops at the total row: the signature texts below start in column A and run on to the right,
  // so they are not centred.
  wb.range(2, A, last, D).center();
  wb.range(10, C, last, C).numberFormat("0.0");
  tableGrid(wb, {9, A, last, D}, {10, A, last, D});
  // The heads in row 9 are not wrapped here, unlike in 13a and 13b, so wholeTexts has the columns
  // widened to fit them.
  printAsForm(wb, {.headFirst = 9, .headLast = 9, .lastCol = D, .wholeTexts = 9, .keep = last + 1, .lastRow = last + 4});
}

// Counts in a single pass, one group of records per sheet. The owner total adds up the sheets'
// counts, so an owner with land on two sheets is counted twice in it.
void annex13b(AnnexInput &in, AnnexBooks &books) {
  table::Table &t = in.cds1;
  const ParcelFields f(t);
  Workbook &wb = books.add("_pl13b");
  wb.setColumnWidth(A, 5);
  for (int c = B; c <= F; ++c) wb.setColumnWidth(c, 11);
  wb.setColumnWidth(G, 15);

  wb.setText(1, G, TV3("Phụ lục 13b"));
  wb.setText(2, A, TV3("THốNG KÊ DIệN TíCH ĐấT ĐAI"));
  wb.range("A2", "F2").merge();
  wb.setText(3, A, TV3("THEO HIệN TRạNG ĐO ĐạC ĐịA CHíNH"));
  wb.range("A3", "F3").merge();
  wb.range("A2", "G3").fontName(kFontCaps);
  wb.setText(5, A, in.commune + in.district + in.province);
  wb.range("A5", "F5").merge();
  wb.range("A2", "F5").center();
  wb.range("A1", "G1").fontName(kFont).fontSize(10);
  wb.range("A4", "G7").fontName(kFont);
  wb.range("A2", "G7").fontSize(12);

  const std::string_view heads[] = {TV3("TT"),           TV3("Số hiệu mảnh bản đồ"), TV3("Tổng số thửa"),
                                    TV3("Số thửa cuối"), TV3("Tổng số chủ sử dụng"), TV3("Diện tích (m2)"),
                                    TV3("Ghi chú")};
  for (int c = A; c <= G; ++c) wb.setText(7, c, heads[c - A]);
  wb.range("A7", "G7").wrap().center();

  // One row per sheet, walking the records in the order of (ts, ten).
  t.setIndexName("IDtoten");
  int r = 8;
  long long allParcels = 0, allOwners = 0;
  double allArea = 0;
  t.first();
  while (!t.eof()) {
    const int ts = t.asInt(f.ts);
    int parcels = 0, lastParcel = 0;
    double area = 0;
    // A set of name pairs counts an owner once per sheet however many parcels they hold; two
    // people with the same full name count as one.
    std::set<std::pair<std::string, std::string>> owners;
    for (; !t.eof() && t.asInt(f.ts) == ts; t.next()) {
      int soct = t.asInt(f.soct);
      if (soct > 0) ++parcels;
      // The records come in name order, so the highest number has to be searched for: parcels 7,
      // 12 and 3 give a count of 3 and a last parcel of 12.
      if (soct > lastParcel) lastParcel = soct;
      std::string_view ten = t.text(f.ten);
      if (!ten.empty()) owners.emplace(std::string(t.text(f.holot)), std::string(ten));
      // Every record adds its area, also one without a parcel number, which the parcel count
      // leaves out.
      area += t.asDouble(f.dt);
    }
    // The inner loop has already moved past this group, so skipping it here cannot stall the outer
    // loop.
    if (ts == 0) continue;  // records without a sheet are not counted
    wb.setInt(r, A, r - 7);
    wb.setInt(r, B, ts);
    wb.setInt(r, C, parcels);
    wb.setInt(r, D, lastParcel);
    wb.setInt(r, E, static_cast<long long>(owners.size()));
    wb.setNumber(r, F, area);
    allParcels += parcels;
    allOwners += static_cast<long long>(owners.size());
    allArea += area;
    ++r;
  }
  const int last = r;
  wb.setText(last, B, TV3("Tổng"));
  // Column D gets no total, since adding up last parcel numbers would mean nothing.
  wb.setInt(last, C, allParcels);
  wb.setInt(last, E, allOwners);
  wb.setNumber(last, F, allArea);

  wb.range(8, F, last, F).numberFormat("0.0");
  wb.range(7, A, last, E).center();
  wb.range(8, A, last, G).fontName(kFont).fontSize(12);
  tableGrid(wb, {7, A, last, G}, {8, A, last, G});

  signatureBlock(wb, last + 2, k13b, in.commune);
  wb.range(last + 2, A, last + 4, A).fontName(kFont).fontSize(10);
  // Keeping starts at the blank row under the total, so the signature block moves to a new page
  // together with the last table rows instead of being split.
  printAsForm(wb, {.headFirst = 7, .headLast = 7, .lastCol = G, .keep = last + 1, .lastRow = last + 4});
}

}  // namespace land::reports
