// TFQlLine: adding, updating and removing lines, snap search, line counts and
// handle lists of the vertices.
#include <cmath>
#include <cstdint>
#include <string>

#include "base/vntext.h"
#include "frame/tolerances.h"
#include "survey/common.h"
#include "survey/TFQlLine.h"
#include "ui/service/dialogs.h"

namespace land::survey {

using namespace land::table;

// Stores boundary lines as pairs of vertex numbers and keeps the vertices shared between them. A
// new line first passes newVerticesFit, then gets a vertex for each end, and its own record comes
// last. Updating or removing a line also deletes an end vertex that no other line uses. Every
// search selects an index and moves the table's single cursor, so values are copied out before the
// next search and a record is found again just before it is deleted.
void TFQlLine::emptyStore() {
  CDS_QlDinh.emptyTable();
  CDS_QlLine.emptyTable();
}

bool TFQlLine::findVertex(int vertex) {
  CDS_QlDinh.setIndexName("IDVitri");
  return find1(CDS_QlDinh, vertex);
}

bool TFQlLine::findLine(std::string_view handle) {
  CDS_QlLine.setIndexName("IDHand");
  return find1(CDS_QlLine, handle);
}

// A hit leaves the cursor on the vertex; a miss leaves the output argument as the caller set it.
bool TFQlLine::vertexAt(double x, double y, int &vertex) {
  CDS_QlDinh.setIndexName("IDPointX");
  if (!find2(CDS_QlDinh, x, y)) return false;
  vertex = CDS_QlDinh.asInt(fVitri);
  return true;
}

int TFQlLine::findOrAddVertex(double x, double y) {
  int v = 0;
  if (vertexAt(x, y, v)) return v;
  // The counter must be below INT32_MAX here. addLine ensures that by calling newVerticesFit
  // first.
  int n = ++vertexCounter();
  Table &t = CDS_QlDinh;
  t.append();
  t.setInt(fVitri, n);
  t.setDouble(fX, x);
  t.setDouble(fY, y);
  t.post();
  return n;
}

bool TFQlLine::newVerticesFit(double x1, double y1, double x2, double y2, int gone1, int gone2) {
  // A loaded file may hold vertex numbers up to the top of the range: the
  // numbers of new vertices must fit, or the line is refused as a whole.
  auto needsNew = [&](double x, double y) {
    int v = 0;
    // A vertex that goes away with the old line counts as new, because addLine will not find it
    // any more and must number it again.
    return !vertexAt(x, y, v) || (v != 0 && (v == gone1 || v == gone2));
  };
  // Summed in 64 bits so that the check itself cannot overflow. With the counter at 2147483646,
  // one new end gives 2147483647 and fits; two give 2147483648 and are refused.
  const int64_t next = int64_t(vertexCounter()) + (needsNew(x1, y1) ? 1 : 0) + (needsNew(x2, y2) ? 1 : 0);
  if (next <= INT32_MAX) return true;
  ui::messageBox("'" + std::to_string(next) + "' is not a valid integer value", TV3("Thông báo"), ui::MB_OK);
  return false;
}

void TFQlLine::addLine(double x1, double y1, double x2, double y2, std::string_view handle) {
  if (!newVerticesFit(x1, y1, x2, y2)) return;
  int v1 = findOrAddVertex(x1, y1);
  int v2 = findOrAddVertex(x2, y2);
  if (v1 == v2) return;  // both ends at one vertex: no line
  Table &t = CDS_QlLine;
  t.append();
  t.setInt(fVt1, v1);
  t.setString(fHand, handle);
  t.setInt(fVt2, v2);
  t.post();
}

int TFQlLine::snapVertex(double x, double y) {
  constexpr double s = 0.01;
  // The point itself comes first, then its four neighbours along the axes, then the corners, and
  // the first hit wins. For (5, 7) the order starts (5, 7), (5, 7.01), (5, 6.99), (5.01, 7).
  const double xs[9] = {x, x, x, x + s, x - s, x - s, x - s, x + s, x + s};
  const double ys[9] = {y, y + s, y - s, y, y, y + s, y - s, y + s, y - s};
  CDS_QlDinh.setIndexName("IDPointX");
  for (int i = 0; i < 9; ++i)
    if (find2(CDS_QlDinh, xs[i], ys[i])) return CDS_QlDinh.asInt(fVitri);
  return -1;
}

int TFQlLine::linesAt(int vertex, int limit) {
  int n = CDS_QlLine.countKey("IDVt1", {vertex});
  // A result at or above limit means "at least that many": with limit 2 and three lines starting
  // here, 3 is returned and the lines ending here are not counted.
  if (limit > 0 && n >= limit) return n;
  return n + CDS_QlLine.countKey("IDVt2", {vertex});
}

static void appendHandlesOn(Table &t, const char *index, int field, int vertex, std::string &out) {
  t.setIndexName(index);
  if (!find1(t, vertex)) return;
  while (true) {
    out += t.text(TFQlLine::fHand);
    out += ';';
    t.next();
    // Lines with the same vertex number are neighbours in this index, so the first different
    // number ends the list.
    if (t.eof() || t.asInt(field) != vertex) break;
  }
}

void TFQlLine::appendHandleList(int vertex, std::string &out) {
  appendHandlesOn(CDS_QlLine, "IDVt1", fVt1, vertex, out);
  appendHandlesOn(CDS_QlLine, "IDVt2", fVt2, vertex, out);
}

std::string TFQlLine::handleList(int vertex) {
  std::string s;
  appendHandleList(vertex, s);
  return s;
}

bool TFQlLine::lineEndHandles(std::string_view handle, bool second, std::string &out) {
  if (!findLine(handle)) return false;
  // The vertex number is read before the list walk moves the line cursor. The list includes the
  // handle of the line itself.
  appendHandleList(CDS_QlLine.asInt(second ? fVt2 : fVt1), out);
  return true;
}

bool TFQlLine::endMoved(int vertex, double x, double y) {
  if (!findVertex(vertex)) return true;
  double dx = x - CDS_QlDinh.asDouble(fX), dy = y - CDS_QlDinh.asDouble(fY);
  return std::sqrt(dx * dx + dy * dy) > frame::distanceTolerance();
}

bool TFQlLine::onlyOneLineAt(int vertex) { return findVertex(vertex) && linesAt(vertex, 2) <= 1; }

int TFQlLine::updateLine(double x1, double y1, double x2, double y2, std::string_view handle) {
  if (!findLine(handle)) {
    addLine(x1, y1, x2, y2, handle);
    return 1;
  }
  int v1 = CDS_QlLine.asInt(fVt1), v2 = CDS_QlLine.asInt(fVt2);
  bool moved1 = endMoved(v1, x1, y1);
  bool moved2 = endMoved(v2, x2, y2);
  if (!moved1 && !moved2) return 0;
  // Decided while the old line is still stored, so a count of 1 is that line alone.
  const bool drop1 = moved1 && onlyOneLineAt(v1), drop2 = moved2 && onlyOneLineAt(v2);
  // The line at its new place must be possible before the old one goes: a
  // refused line leaves the store as it was.
  if (!newVerticesFit(x1, y1, x2, y2, drop1 ? v1 : 0, drop2 ? v2 : 0)) return 0;
  // The checks above have moved the vertex cursor, so each vertex is looked up again before
  // deletion.
  if (drop1 && findVertex(v1)) CDS_QlDinh.deleteRecord();
  if (drop2 && findVertex(v2)) CDS_QlDinh.deleteRecord();
  // The old record must go before addLine, or the handle would be stored twice.
  if (findLine(handle)) CDS_QlLine.deleteRecord();
  addLine(x1, y1, x2, y2, handle);
  // 10 is also the answer when both ends moved.
  return moved1 ? 10 : 11;
}

void TFQlLine::removeLine(std::string_view handle) {
  if (!findLine(handle)) return;
  int ends[2] = {CDS_QlLine.asInt(fVt1), CDS_QlLine.asInt(fVt2)};
  // The line itself is still counted here: 1 means nothing else uses the vertex, while a vertex
  // shared by three lines stays.
  for (int v : ends)
    if (findVertex(v) && linesAt(v, 2) == 1) CDS_QlDinh.deleteRecord();
  if (findLine(handle)) CDS_QlLine.deleteRecord();
}

}  // namespace land::survey
