// The land class rows of annexes 14, 15 and 15b: a label and a code in
// columns A and B, the total in C and the user categories from a given column.
#pragma once

#include <string_view>

#include "reports/gather.h"
#include "sheet/workbook.h"

namespace land::reports {

struct ClassRow {
  enum Kind { Grand, Template, Subclass, Label };
  int row;
  std::string_view label;
  const char *code;
  Kind kind;
  // Template: the template indexes lo..hi summed. Subclass: sub-class lo.
  int lo, hi;
  // Categories 0..catLast are written (-1: none).
  int catLast;
};

// Writes the rows: label and code always; Grand rows the grand value (only
// when above 0 unless grandAlways); every other value only when above 0,
// user category k in column catCol + k.
template <std::size_t N>
void writeClassRows(sheet::Workbook &wb, const ClassRow (&rows)[N], const TemplateSums &sums, double grand,
                    int catCol, bool grandAlways = true) {
  auto put = [&wb](int r, int c, double v) {
    if (v > 0) wb.setNumber(r, c, v);
  };
  for (const ClassRow &row : rows) {
    wb.setText(row.row, 1, row.label);
    wb.setText(row.row, 2, row.code);
    switch (row.kind) {
      case ClassRow::Grand:
        if (grandAlways)
          wb.setNumber(row.row, 3, grand);
        else
          put(row.row, 3, grand);
        break;
      case ClassRow::Template:
        put(row.row, 3, sums.total(row.lo, row.hi));
        for (int k = 0; k <= row.catLast; ++k) put(row.row, catCol + k, sums.categorySum(row.lo, row.hi, k));
        break;
      case ClassRow::Subclass:
        put(row.row, 3, sums.subclass[row.lo][5]);
        for (int k = 0; k <= row.catLast; ++k) put(row.row, catCol + k, sums.subclass[row.lo][k]);
        break;
      case ClassRow::Label:
        break;
    }
  }
}

}  // namespace land::reports
