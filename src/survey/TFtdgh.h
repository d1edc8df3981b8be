// Limit windows: axis-parallel rectangles with a note, kept in a table file
// whose name is fixed when the form is created.
#pragma once

#include <string>
#include <string_view>

#include "table/table.h"
#include "ui/ui.h"

namespace land::survey {

class TFtdgh : public ui::Form {
 public:
  TFtdgh();

  enum { fX1 = 0, fY1, fX2, fY2, fGc };

  table::Table cds_tdgh;
  // The file the table is kept in; empty: kept in memory only.
  std::string fileName;

  // Loads the table from file and remembers it. A missing file starts an
  // empty table that the first save creates; a file that cannot be read is
  // reported and is never overwritten (the table is kept in memory only).
  void open(const std::string &file);
  void save();
  void add(double x1, double y1, double x2, double y2, std::string_view note);
  bool contains(double x, double y);

  ui::DataSource ds_tdgh{*this, "ds_tdgh", &cds_tdgh};
  ui::DBGrid dbg_tdgh{*this, "dbg_tdgh"};
  ui::DBNavigator DBNavigator1{*this, "DBNavigator1"};
  ui::Button Button1{*this, "Button1", "Close"};
};

TFtdgh *tdghFormIfAny();
// Creates the form at its first use; file is remembered only then.
TFtdgh &tdghForm(const std::string &file);

}  // namespace land::survey
