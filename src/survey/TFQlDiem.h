// Point reload: old and new points, the line ends that hang on them and the
// line lengths, looked up by the host while it moves a drawing onto new
// coordinates, with an error list of every point that cannot be matched.
#pragma once

#include <string>
#include <string_view>

#include "table/table.h"
#include "ui/ui.h"

namespace land::survey {

class TFQlDiem : public ui::Form {
 public:
  TFQlDiem();

  // Field numbers.
  enum { fVSoql = 0, fVX, fVY };                                  // CDS2
  enum { fESoql = 0, fEHand };                                    // cds3
  enum { fCHand = 0, fS1, fS2, fSaiso };                          // CDS_Canh
  enum { fSh1 = 0, fX1, fY1, fX2, fY2, fDxy, fLoai, fPHand };     // CDS_Diem
  enum { fLX1 = 0, fLY1, fLX2, fLY2 };                            // CDS_Khulinetrung
  enum { fDAcad = 0, fDShdiem };                                  // cds_qldiemdh

  table::Table CDS2;
  table::Table cds3;
  table::Table CDS_Canh;
  table::Table CDS_Diem;
  table::Table CDS_Khulinetrung;
  table::Table cds_qldiemdh;

  int vertexCounter = 0;  // numbers of CDS2, the first vertex is 1
  int mode = 0;           // automatic messages only in mode 0
  int result = 0;         // dialog result, kept between showings

  // ---- setting up ----
  void start(int newMode);  // QlDiem_CreateForm
  void addError(std::string_view text);
  void clearErrors();

  // ---- pushing data in ----
  int addLineEnd(double x, double y, std::string_view handle);
  void addPoint(double x, double y, std::string_view number, std::string_view handle, bool isNew, int kind);
  void addOldLength(double length, std::string_view handle);
  void setNewLength(double length, std::string_view handle);
  std::string walkNewLength(double length, bool write, bool next);
  void addNumberHandle(std::string_view handle, int number);

  // ---- asking for results ----
  int pointPosition(double *x, double *y, std::string_view number, bool isNew);
  std::string pointHandle(std::string_view number);
  std::string handleAt(double x, double y, bool isNew);
  bool newFromOld(double x, double y, double *x2, double *y2);
  int vertexWalk(double *x, double *y, bool next);
  std::string linesAt(double x, double y);
  std::string nextOfKind(double *x1, double *y1, double *x2, double *y2, int kind, bool next);
  double largestLengthError();
  int repeatedLine(int checkMode, double x1, double y1, double x2, double y2);
  std::string numberHandle(int number);
  std::string numberHandleWalk(bool next);

  // ---- dialog commands ----
  void showGrids(bool on);
  void computeDisplacements();
  void roundToCentimetres();
  void saveTable();
  void reloadTable();
  // Reloads CDS_Diem from a table file; on failure the table keeps its
  // records and its five indexes. True when loaded.
  bool reloadTableFrom(const std::string &file, std::string *error);
  void exportText();
  bool writeText(const std::string &file, std::string *error);
  void definePointIndexes();

  // ---- dialog ----
  ui::Label Label1;
  ui::Label Label2;
  ui::Label Label3;
  ui::DataSource ds1{*this, "ds1"};
  ui::DataSource ds4{*this, "ds4"};
  ui::DBGrid DBGrid3{*this, "DBGrid3"};
  ui::DBGrid DBGrid1{*this, "DBGrid1"};
  ui::RichEdit RE_baoloi{*this, "RE_baoloi"};
  ui::CheckBox cb1;
  ui::Edit Edit1{*this, "Edit1"};
  ui::Button Button1;
  ui::Button BOk;
  ui::Button BDd;
  ui::Button XoaDL;
  ui::Button BCl;

  ui::MainMenu MainMenu1{*this, "MainMenu1"};
  ui::MenuItem Sapxep1;
  ui::MenuItem Theosaisocanh1;
  ui::MenuItem Theosohieudiem1;
  ui::MenuItem Theotoadocu1;
  ui::MenuItem Theotoadomoi1;
  ui::MenuItem Theosaisodiem1;
  ui::MenuItem Theocapdiem1;
  ui::MenuItem Tinhsaisodiem1;
  ui::MenuItem Chucnangkhac1;
  ui::MenuItem Savebangtoado1;
  ui::MenuItem Doclaifile1;
  ui::MenuItem Saverafiletext1;
  ui::MenuItem Doidonvi1;

  // The save dialog keeps what a command set on it (title, extension).
  ui::FileDialog SaveDialog1;
  ui::FileDialog OpenDialog1;

 private:
  void buildDialog();
  void buildMenu();
  void emptyReloadTables();
  bool findNumber(std::string_view number);  // "IDSH1"
  // Runs body with the point grid detached, then attaches it again when
  // "Hiển thị dữ liệu" is ticked.
  template <class F>
  void withPointGridDetached(F &&body);
};

TFQlDiem &qlDiemForm();
TFQlDiem *qlDiemFormIfAny();

}  // namespace land::survey
