// TFQlDiem: what the host asks for while it moves the drawing: positions of
// points and vertices, handles, points of one kind, the duplicate line check.
#include "base/vntext.h"
#include "survey/common.h"
#include "survey/TFQlDiem.h"

namespace land::survey {

using namespace land::table;
using frame::put;

// Gives the record's position in number order, since findNumber selects that index, or -1 with x
// and y untouched. A number that is unknown and a point that lacks the wanted position get
// different messages, both only in mode 0.
int TFQlDiem::pointPosition(double *x, double *y, std::string_view number, bool isNew) {
  Table &t = CDS_Diem;
  std::string_view missing;
  if (!findNumber(number)) {
    missing = isNew ? TV3("Không tìm được điểm mới ") : TV3("Không tìm được điểm ");
  } else {
    int loai = t.asInt(fLoai);
    // A negative kind has no new position and kind 0 has no old one, so a point of kind -1 answers
    // only when isNew is false.
    if (isNew && loai >= 0) {
      put(x, t.asDouble(fX2));
      put(y, t.asDouble(fY2));
      return t.recNo();
    }
    if (!isNew && loai != 0) {
      put(x, t.asDouble(fX1));
      put(y, t.asDouble(fY1));
      return t.recNo();
    }
    missing = isNew ? TV3("Không tìm được tọa độ mới của điểm ") : TV3("Không tìm được tọa độ của điểm ");
  }
  if (mode == 0) addError(std::string(missing) + std::string(number));
  return -1;
}

// Empty for an unknown number, and also for a point known only from its new position, because
// addPoint stores no handle for it.
std::string TFQlDiem::pointHandle(std::string_view number) {
  return findNumber(number) ? std::string(CDS_Diem.text(fPHand)) : std::string();
}

// Even when searched by new position, the handle is the one stored with the old point.
std::string TFQlDiem::handleAt(double x, double y, bool isNew) {
  CDS_Diem.setIndexName(isNew ? "IDX2Y2" : "IDX1Y1");
  return find2(CDS_Diem, x, y) ? std::string(CDS_Diem.text(fPHand)) : std::string();
}

// Kinds of 0 and below are refused because they do not have both positions.
bool TFQlDiem::newFromOld(double x, double y, double *x2, double *y2) {
  CDS_Diem.setIndexName("IDX1Y1");
  if (!find2(CDS_Diem, x, y) || CDS_Diem.asInt(fLoai) <= 0) return false;
  put(x2, CDS_Diem.asDouble(fX2));
  put(y2, CDS_Diem.asDouble(fY2));
  return true;
}

// Reads the current vertex and then steps on, so the cursor already stands on the following one
// when the call returns. Returns 1 when an old point lies at the vertex, 0 when none does and -1
// at the end. linesAt moves the same cursor and must not be called between two steps.
int TFQlDiem::vertexWalk(double *x, double *y, bool next) {
  Table &t = CDS2;
  if (!next) {
    t.setIndexName("IDXY");
    t.first();
  }
  if (t.isEmpty() || t.eof()) return -1;
  double vx = t.asDouble(fVX), vy = t.asDouble(fVY);
  put(x, vx);
  put(y, vy);
  CDS_Diem.setIndexName("IDX1Y1");
  int r = find2(CDS_Diem, vx, vy) ? 1 : 0;
  t.next();
  return r;
}

// The position gives the vertex number, and that number gives the line ends in cds3. Handles 2A
// and 3F come back as "2A,3F,", with a comma after the last one too.
std::string TFQlDiem::linesAt(double x, double y) {
  CDS2.setIndexName("IDXY");
  if (!find2(CDS2, x, y)) return {};
  int soql = CDS2.asInt(fVSoql);
  std::string out;
  cds3.setIndexName("IDSOQL");
  if (!find1(cds3, soql)) return out;
  while (true) {
    out += cds3.text(fEHand);
    out += ',';
    cds3.next();
    // The index keeps equal vertex numbers together, so the first different number ends the list.
    if (cds3.eof() || cds3.asInt(fESoql) != soql) break;
  }
  return out;
}

// A first call tests the first record; later calls step before testing, so the last answer is not
// repeated. Lookups such as pointPosition change this table's index and cursor and would upset a
// walk under way.
std::string TFQlDiem::nextOfKind(double *x1, double *y1, double *x2, double *y2, int kind, bool next) {
  Table &t = CDS_Diem;
  if (t.isEmpty()) return {};
  bool found = false;
  if (!next) {
    t.setIndexName("IDloai");
    t.first();
    found = t.asInt(fLoai) == kind;
  }
  while (!found) {
    t.next();
    if (t.eof()) return {};
    found = t.asInt(fLoai) == kind;
  }
  put(x1, t.asDouble(fX1));
  put(y1, t.asDouble(fY1));
  put(x2, t.asDouble(fX2));
  put(y2, t.asDouble(fY2));
  return std::string(t.text(fPHand));
}

double TFQlDiem::largestLengthError() {
  CDS_Canh.setIndexName("IDsaiso");
  CDS_Canh.last();
  return CDS_Canh.isEmpty() ? 0.0 : CDS_Canh.asDouble(fSaiso);
}

// A checkMode of -1 starts a new check by forgetting the lines seen so far.
int TFQlDiem::repeatedLine(int checkMode, double x1, double y1, double x2, double y2) {
  Table &t = CDS_Khulinetrung;
  if (checkMode == -1) {
    t.emptyTable();
    return -1;
  }
  t.setIndexName("IDX1Y1X2Y2");
  // Direction does not matter: after (0, 0)-(5, 0) is stored, (5, 0)-(0, 0) returns 1 and is not
  // stored again.
  if (t.findKey({x1, y1, x2, y2}) || t.findKey({x2, y2, x1, y1})) return 1;
  t.appendRecord({x1, y1, x2, y2});
  return 0;
}

std::string TFQlDiem::numberHandle(int number) {
  cds_qldiemdh.setIndexName("IDshdiem");
  return find1(cds_qldiemdh, number) ? std::string(cds_qldiemdh.text(fDAcad)) : std::string();
}

// Unlike vertexWalk this steps before it reads, so a walk must begin with next false. numberHandle
// moves the same cursor.
std::string TFQlDiem::numberHandleWalk(bool next) {
  Table &t = cds_qldiemdh;
  if (t.isEmpty()) return {};
  if (!next) {
    t.setIndexName("IDshdiem");
    t.first();
  } else {
    t.next();
    if (t.eof()) return {};
  }
  return std::string(t.text(fDAcad));
}

}  // namespace land::survey
