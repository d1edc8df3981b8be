/*
 * Adds up parcel areas by sheet and land type in two walks of the table, so that the second
 * already knows every column. The first, in land type order, lists the codes; the second, in sheet
 * order, closes one matrix row at each change of sheet and can fill the category and sub-class
 * sums on the way. takeCodeTotals must follow on the same matrix and run once: it moves the
 * template codes' totals out of the total row, and a fresh TemplateSums::total gives 0 until then.
 */
#include "reports/gather.h"

#include <algorithm>
#include <map>

namespace land::reports {

ParcelFields::ParcelFields(const table::Table &t)
    : soql(t.fieldIndex("soql")), sotam(t.fieldIndex("sotam")), ts(t.fieldIndex("ts")),
      soct(t.fieldIndex("soct")), dt(t.fieldIndex("dt")), lrd(t.fieldIndex("lrd")),
      lkt(t.fieldIndex("lkt")), holot(t.fieldIndex("holot")), ten(t.fieldIndex("ten")),
      sn(t.fieldIndex("sn")), dg(t.fieldIndex("dg")), to(t.fieldIndex("to")), kp(t.fieldIndex("kp")),
      dc(t.fieldIndex("dc")), gc(t.fieldIndex("gc")), dtsd(t.fieldIndex("dtsd")),
      xdtl(t.fieldIndex("xdtl")) {}

// Callers sum ranges of positions, so total(0, 2) is 3L + 2L + 1L; inserting or moving a code
// shifts the ranges behind it.
const std::array<std::string_view, kTemplateSize> kLrdmau = {
    TV3("3L"),     TV3("2L"),     TV3("1L"),     TV3("Mạ"),    TV3("L/n"),    TV3("ĐRM/n"),
    TV3("ĐM"),     TV3("Rau"),    TV3("Cói"),    TV3("HN.k"),  TV3("Vườn"),   TV3("CN"),
    TV3("Q"),      TV3("LN.k"),   TV3("Ư.LN"),   TV3("Cỏ.t"),  TV3("Cỏ.tn"),  TV3("Ao.c"),
    TV3("Ao.t"),   TV3("Ao.k"),   TV3("R.Tn.S"), TV3("R.Tn.P"), TV3("R.Tn.Đ"), TV3("R.T.S"),
    TV3("R.T.P"),  TV3("R.T.Đ"),  TV3("Ư.R"),    TV3("XD"),    TV3("GT"),     TV3("TL"),
    TV3("DT"),     TV3("AN/QP"),  TV3("KT.KS"),  TV3("VLXD"),  TV3("Muối"),   TV3("NĐ"),
    TV3("CDK"),    TV3("T"),      TV3("T.V"),    TV3("Hg/b"),  TV3("Hg/đn"),  TV3("MN/hg"),
    TV3("Sg"),     TV3("N/đá"),   TV3("Khác"),
};

int templateIndex(std::string_view code) {
  for (int i = 0; i < kTemplateSize; ++i)
    if (kLrdmau[i] == code) return i;
  return -1;
}

double TemplateSums::total(int lo, int hi) const {
  double s = 0;
  for (int i = lo; i <= hi; ++i) s += codeTotal[i];
  return s;
}

// Both ends count, and lo above hi gives 0. The six categories together can stay below total(lo,
// hi), because an area with dtsd outside 0 to 5 reaches only the code total.
double TemplateSums::categorySum(int lo, int hi, int cat) const {
  double s = 0;
  for (int i = lo; i <= hi; ++i) s += category[i][cat];
  return s;
}

namespace {
// Land types are kept as texts of at most 15 characters.
std::string_view landType(std::string_view lrd) { return lrd.substr(0, 15); }
}  // namespace

AreaMatrix gatherAreas(table::Table &cds1, TemplateSums *sums) {
  const ParcelFields f(cds1);
  AreaMatrix m;

  // Land type list in the order of IDlrd.
  cds1.setIndexName("IDlrd");
  for (cds1.first(); !cds1.eof(); cds1.next()) {
    std::string_view code = landType(cds1.text(f.lrd));
    // Comparing with the last code alone is enough because the index brings equal types together.
    if (!code.empty() && (m.codes.empty() || m.codes.back() != code)) m.codes.emplace_back(code);
  }
  m.codes.emplace_back(TV3("Tổng cộng"));
  std::map<std::string, std::size_t, std::less<>> column;
  for (std::size_t i = 0; i + 1 < m.codes.size(); ++i) column.emplace(m.codes[i], i);

  // Sheet list, matrix, and the template sums, in the order of IDts.
  cds1.setIndexName("IDts");
  std::vector<double> row(m.codes.size(), 0.0);
  bool inSheet = false;
  int sheet = 0;
  for (cds1.first(); !cds1.eof(); cds1.next()) {
    int ts = cds1.asInt(f.ts);
    // inSheet marks the first record, since 0 may be a real ts. A sheet without any land type
    // still gets its row of zeros, which keeps cells and sheets in step.
    if (!inSheet || ts != sheet) {
      if (inSheet) m.cells.push_back(row);
      std::fill(row.begin(), row.end(), 0.0);
      m.sheets.push_back(ts);
      sheet = ts;
      inSheet = true;
    }
    std::string_view code = landType(cds1.text(f.lrd));
    if (code.empty()) continue;
    double dt = cds1.asDouble(f.dt);
    auto it = column.find(code);
    if (it != column.end()) row[it->second] += dt;
    if (!sums) continue;
    int dtsd = cds1.asInt(f.dtsd);
    if (dtsd < 0 || dtsd > 5) continue;  // no such user category
    int i = templateIndex(code);
    if (i >= 0) sums->category[i][dtsd] += dt;
    int xdtl = cds1.asInt(f.xdtl);
    // The ranges also keep xdtl inside the 11 rows. TL with xdtl 3 counts in its template category
    // but in no sub-class.
    if ((code == TV3("XD") && xdtl >= 0 && xdtl <= 7) || (code == TV3("TL") && xdtl >= 8 && xdtl <= 10))
      sums->subclass[xdtl][dtsd] += dt;
  }
  if (inSheet) m.cells.push_back(row);

  // Total row: each code column summed over the sheets; the total column of
  // every row the sum of its code columns.
  std::vector<double> total(m.codes.size(), 0.0);
  for (const auto &r : m.cells)
    for (std::size_t c = 0; c + 1 < r.size(); ++c) total[c] += r[c];
  m.cells.push_back(total);
  for (auto &r : m.cells) {
    double s = 0;
    for (std::size_t c = 0; c + 1 < r.size(); ++c) s += r[c];
    r.back() = s;
  }

  if (sums) {
    sums->unclassified = sums->subclass[0][0] > 0;
    // Category 5 is added before its cell is overwritten: 10, 0, 5, 0, 0, 2 leaves 17 in column 5.
    for (auto &r : sums->subclass) {
      double s = 0;
      for (double v : r) s += v;
      r[5] = s;
    }
  }
  return m;
}

// Both loops over the columns stop before the total column, so grandTotal() keeps its value.
void takeCodeTotals(AreaMatrix &m, TemplateSums &sums) {
  auto &total = m.cells[m.totalRow()];
  for (int i = 0; i < kTemplateSize; ++i) {
    sums.codeTotal[i] = 0;
    for (std::size_t c = 0; c < m.totalCol(); ++c)
      if (m.codes[c] == kLrdmau[i]) {
        sums.codeTotal[i] = total[c];
        total[c] = 0;
      }
  }
  sums.outsideTemplate.clear();
  for (std::size_t c = 0; c < m.totalCol(); ++c)
    if (total[c] != 0) sums.outsideTemplate.push_back(m.codes[c]);
}

}  // namespace land::reports
