// Survey measurement data: per station and direction the point observed,
// the measured angle and side, beside the angle and side computed from the
// drawing, with their deviations and two text files for adjustment.
#pragma once

#include <string>
#include <string_view>

#include "table/table.h"
#include "ui/ui.h"

namespace land::survey {

class TFsolieu : public ui::Form {
 public:
  TFsolieu();

  enum { fAcad = 0, fHg, fTr, fD, fGoc, fCanh };          // cds_sl
  enum { fCAcad = 0, fCGoc, fCCanh, fGocsai, fCanhsai };  // cds_gcphan

  table::Table cds_sl;
  table::Table cds_gcphan;
  int result = 0;        // 0, 1 or 2, kept between showings
  bool showing = false;  // the grid synchronisation runs only while shown

  void emptyTables();
  // One measurement line; stored when it has at least four fields.
  void readMeasurement(std::string_view handle, std::string_view line);
  void storeComputed(std::string_view handle, double angle, double side);
  // The acad of the current measurement (n: 0 first, >= 0 then next).
  std::string walkHandle(int n);

  // Texts of the two files, in the current order of cds_sl.
  std::string measurementText();
  std::string combinedText();
  void saveMeasurements();
  void saveCombined();
  void computeDeviations();

  ui::DataSource ds_sl{*this, "ds_sl", &cds_sl};
  ui::DataSource ds_gcphan{*this, "ds_gcphan", &cds_gcphan};
  ui::DBGrid DBGrid1{*this, "DBGrid1"};
  ui::DBGrid DBGrid2{*this, "DBGrid2"};
  ui::MainMenu MainMenu1{*this, "MainMenu1"};
  ui::MenuItem File1;
  ui::MenuItem Savedulieudo1;
  ui::MenuItem Savecahai1;
  ui::MenuItem Timdiem1;
  ui::MenuItem Timgoccanh1;
  ui::MenuItem Tinhdolech1;
  ui::MenuItem Thoat1;

 private:
  void syncComputed();
  void closeWith(int r);
  // Save dialog for a DTA file; the chosen name, or "" when cancelled.
  std::string askFile();
  void writeFile(const std::string &file, const std::string &text);
};

TFsolieu &solieuForm();

}  // namespace land::survey
