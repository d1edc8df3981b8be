// TFQlDiem: what the host pushes in: line ends, old and new points, line
// lengths and number-handle pairs.
#include <cmath>
#include <cstdint>
#include <string>

#include "base/numtext.h"
#include "base/vntext.h"
#include "survey/common.h"
#include "survey/TFQlDiem.h"
#include "ui/service/dialogs.h"

namespace land::survey {

using namespace land::table;

bool TFQlDiem::findNumber(std::string_view number) {
  CDS_Diem.setIndexName("IDSH1");
  return find1(CDS_Diem, number);
}

int TFQlDiem::addLineEnd(double x, double y, std::string_view handle) {
  CDS2.setIndexName("IDXY");
  int soql;
  if (find2(CDS2, x, y)) {
    soql = CDS2.asInt(fVSoql);
  } else {
    // As in the line store: a number past the integer range is refused, and
    // the line end with it.
    if (vertexCounter == INT32_MAX) {
      ui::messageBox("'" + std::to_string(int64_t(vertexCounter) + 1) + "' is not a valid integer value",
                     TV3("Thông báo"), ui::MB_OK);
      return 0;
    }
    soql = ++vertexCounter;
    CDS2.append();
    CDS2.setInt(fVSoql, soql);
    CDS2.setDouble(fVX, x);
    CDS2.setDouble(fVY, y);
    CDS2.post();
  }
  int position = CDS2.recNo();
  cds3.append();
  cds3.setInt(fESoql, soql);
  cds3.setString(fEHand, handle);
  cds3.post();
  return position;
}

void TFQlDiem::addPoint(double x, double y, std::string_view number, std::string_view handle, bool isNew,
                        int kind) {
  Table &t = CDS_Diem;
  auto setOld = [&] {
    t.setString(fSh1, number);
    t.setString(fPHand, handle);
    t.setDouble(fX1, x);
    t.setDouble(fY1, y);
  };
  if (isNew) {
    if (findNumber(number)) {
      t.edit();
    } else {
      t.append();
      t.setString(fSh1, number);
      kind = 0;  // only the new position is known
    }
    t.setDouble(fX2, x);
    t.setDouble(fY2, y);
    t.setInt(fLoai, kind);
    t.post();
    return;
  }
  if (kind == 1) {
    bool found = findNumber(number);
    found ? t.edit() : t.append();
    setOld();
    t.setInt(fLoai, found ? 1 : -1);
    t.post();
    return;
  }
  // Old points of other kinds: a repeated position or number is reported
  // and the point is not stored, unless a new point waits for it.
  t.setIndexName("IDX1Y1");
  bool samePlace = find2(t, x, y);
  if (samePlace && mode == 0) {
    std::string msg(TV3("Điểm "));
    msg += number;
    msg += TV3(" trùng tọa độ điểm ");
    msg += t.text(fSh1);
    addError(msg);
  }
  bool sameNumber = findNumber(number);
  if (sameNumber && mode == 0) {
    std::string msg(TV3("Điểm "));
    msg += number;
    msg += TV3(" trùng số hiệu");
    addError(msg);
  }
  if (!samePlace && !sameNumber) {
    t.append();
  } else if (!samePlace && t.asInt(fLoai) == 0) {
    t.edit();
  } else {
    return;
  }
  setOld();
  t.setInt(fLoai, kind);
  t.post();
}

void TFQlDiem::addOldLength(double length, std::string_view handle) {
  CDS_Canh.append();
  CDS_Canh.setString(fCHand, handle);
  CDS_Canh.setDouble(fS1, length);
  CDS_Canh.post();
}

// The new length and its error (|S2 - S1| to centimetres, halves to even)
// into the current line.
static void storeNewLength(Table &t, double length) {
  t.edit();
  t.setDouble(TFQlDiem::fS2, length);
  t.setDouble(TFQlDiem::fSaiso, base::roundTo(std::fabs(length - t.asDouble(TFQlDiem::fS1)), 2));
  t.post();
}

void TFQlDiem::setNewLength(double length, std::string_view handle) {
  CDS_Canh.setIndexName("IDhand");
  if (find1(CDS_Canh, handle)) storeNewLength(CDS_Canh, length);
}

std::string TFQlDiem::walkNewLength(double length, bool write, bool next) {
  Table &t = CDS_Canh;
  if (t.isEmpty()) return {};
  if (!next) {
    t.setIndexName("IDhand");
    t.first();
  } else if (t.eof()) {
    return {};
  }
  if (!write) return std::string(t.text(fCHand));
  storeNewLength(t, length);
  t.next();
  return " ";
}

void TFQlDiem::addNumberHandle(std::string_view handle, int number) {
  cds_qldiemdh.appendRecord({handle, number});
}

}  // namespace land::survey
