// The new-map parcel table: one record per parcel label of a new map, pushed
// and read back by the drawing host as TAB-separated record lines, and the
// dialog that shows it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/table.h"
#include "ui/ui.h"

namespace land::batch_tools {

// Fields of cds_bmoi, in table order.
namespace bmoi {
enum : int { Acad, Soql, Khu, Soto, Socu, Sopc, Soct, Dtpl, Dtmoi, Loaidt, Lrd, Kt, Mahoten, Madvhc, Count };
}

class TFhsbMoi : public ui::Form {
 public:
  TFhsbMoi();
  ~TFhsbMoi() override;

  table::Table cds_bmoi;
  // Companion tables of the dialog (owners, administrative units, sheet
  // totals); no export fills them.
  table::Table cds_Hoten;
  table::Table cds_Dvhc;
  table::Table cds_Dtto;

  int counter = 0;  // highest Soql pushed or given since QlBMoi_CreateForm

  ui::DataSource DS_Bmoi{*this, "DS_Bmoi", &cds_bmoi};
  ui::DataSource DS_Hoten{*this, "DS_Hoten", &cds_Hoten};
  ui::DataSource DS_Dvhc{*this, "DS_Dvhc", &cds_Dvhc};
  ui::DataSource DS_Dtto{*this, "DS_Dtto", &cds_Dtto};
  ui::DBGrid DBG_Hoten{*this, "DBG_Hoten"};
  ui::DBGrid DBG_Dvhc{*this, "DBG_Dvhc"};
  ui::DBGrid DBG_Dtto{*this, "DBG_Dtto"};
  ui::DBGrid DBG_Bmoi{*this, "DBG_Bmoi"};
  ui::Button BOK{*this, "BOK", "OK"};
  ui::Button BCancel{*this, "BCancel", "Cancel"};
  ui::MainMenu MainMenu1{*this, "MainMenu1"};

  void reset();  // QlBMoi_CreateForm
  void pushLine(std::string_view line);
  std::string recordLine() const;

 private:
  void buildDialog();
  std::vector<std::unique_ptr<ui::MenuItem>> menu_;
};

TFhsbMoi *hsbMoiForm();  // null before it is created
TFhsbMoi &ensureHsbMoiForm();

}  // namespace land::batch_tools
