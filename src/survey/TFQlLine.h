// The line store: two-point boundary lines as a topology of numbered vertices
// (each distinct end point once) and lines referring to their two vertices,
// with snap searches, handle lists, dangling vertices, gap clusters and table
// files. The same form carries the region side table.
#pragma once

#include <string>
#include <string_view>

#include "table/table.h"
#include "ui/ui.h"

namespace land::survey {

class TFQlLine : public ui::Form {
 public:
  TFQlLine();

  // Field numbers.
  enum { fVitri = 0, fX, fY };          // CDS_QlDinh
  enum { fVt1 = 0, fHand, fVt2 };       // CDS_QlLine
  enum { fAcad = 0, fDem };             // cds_taovung1
  static constexpr int kHandSize = 8;

  table::Table CDS_QlDinh;
  table::Table CDS_QlLine;
  table::Table cds_taovung1;

  // ---- topology ----
  void emptyStore();  // both tables (the vertex counter is the caller's)
  void addLine(double x1, double y1, double x2, double y2, std::string_view handle);
  // 1 added, 0 unchanged, 10 first end moved, 11 only the second moved.
  int updateLine(double x1, double y1, double x2, double y2, std::string_view handle);
  void removeLine(std::string_view handle);
  // Vertex found by the snap search, or -1.
  int snapVertex(double x, double y);
  // The vertex at exactly (x, y), if any.
  bool vertexAt(double x, double y, int &vertex);
  // Number of lines at a vertex, counting up to limit (0: all).
  int linesAt(int vertex, int limit = 0);
  // The handle of every line at the vertex, each followed by ";".
  void appendHandleList(int vertex, std::string &out);
  std::string handleList(int vertex);
  // Handle list of the first or second vertex of the line with handle.
  bool lineEndHandles(std::string_view handle, bool second, std::string &out);

  // ---- walks ----
  // The vertex walk in number order: false past the end.
  bool vertexWalk(bool next, double *x, double *y, std::string &handles);
  // The next dangling vertex in X order.
  bool nextDangling(bool next, double *x, double *y);
  int countDangling();
  // The next gap cluster's handle lists ("" when none).
  std::string nextGapCluster(bool next, int axis, double tolerance, double *x, double *y);

  // ---- files ----
  void saveFiles(const std::string &lineFile, const std::string &vertexFile);
  void loadFiles(const std::string &lineFile, const std::string &vertexFile);
  // After a load: the vertex counter continues above every number in use.
  void counterAfterLoad();

  // ---- region sides ----
  void regionStart();
  void regionAdd(std::string_view handle, int side);
  int regionDem(std::string_view handle);
  // Handle of a line with the lowest dem; dem = -1 on an empty table.
  std::string regionLowest(int &dem);

  // ---- dialog ----
  ui::DataSource DS_QlDinh{*this, "DS_QlDinh", &CDS_QlDinh};
  ui::DataSource DS_QlLine{*this, "DS_QlLine", &CDS_QlLine};
  ui::DBGrid DBG_QlPoint{*this, "DBG_QlPoint"};
  ui::DBGrid DBG_QlLine{*this, "DBG_QlLine"};
  ui::Edit ed{*this, "ed"};
  ui::Button Button1;
  ui::Button Button2;
  ui::Button Button3;
  ui::Button Button4;

 private:
  void buildDialog();
  void openFiles();
  bool findVertex(int vertex);   // "IDVitri"
  bool findLine(std::string_view handle);  // "IDHand"
  int findOrAddVertex(double x, double y);
  // An end of a stored line: moved when its vertex is gone or farther than
  // the distance tolerance from (x, y).
  bool endMoved(int vertex, double x, double y);
  // Whether at most one line uses the vertex (which then goes with it).
  bool onlyOneLineAt(int vertex);
  // Whether the vertices a line from (x1, y1) to (x2, y2) needs can be
  // numbered within the integer range, the vertices gone1 and gone2 (0: none)
  // counted as removed; false with the conversion message.
  bool newVerticesFit(double x1, double y1, double x2, double y2, int gone1 = 0, int gone2 = 0);
};

TFQlLine &qlLineForm();
TFQlLine *qlLineFormIfAny();

// The vertex counter: one per library, 0 at load.
int &vertexCounter();

}  // namespace land::survey
