// The exports of the built landreg for the parcel book tests, and a record
// line builder.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "support/lib.h"

namespace booktest {

// The exports of landreg as its headers declare them, and helpers over the parcel book.
struct BookApi : landexports::Landreg {
  landtest::Lib &lib = landtest::landreg();
  BookApi() : landexports::Landreg(landtest::landreg()) {}

  // A table property or the current record's field, through automation.
  std::string table(std::string_view what) const {
    return lib.get(("TFQlThuaB1.cds_qlthuaB." + std::string(what)).c_str());
  }
  int count() const { return std::stoi(table("RecordCount")); }
};

// The fields of a parcel book record, in record line order.
struct Rec {
  std::string acad = "";
  int soql = 0, khu = 1, soto = 5;
  std::string socu = "1";
  int sopc = 0;
  std::string soct = "";
  double dtpl = 100, dtmoi = 0;
  int loaidt = 1;
  std::string lrd = "LUC";
  int kt = 0;
  std::string px = "P1", qh = "Q1", tt = "T1", loaibd = "2008";
};

inline std::string num(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// The record line the library writes for r: every field followed by a TAB.
inline std::string line(const Rec &r) {
  std::string out;
  for (const std::string &f :
       {r.acad, std::to_string(r.soql), std::to_string(r.khu), std::to_string(r.soto), r.socu,
        std::to_string(r.sopc), r.soct, num(r.dtpl), num(r.dtmoi), std::to_string(r.loaidt), r.lrd,
        std::to_string(r.kt), r.px, r.qh, r.tt, r.loaibd})
    out += f + '\t';
  return out;
}

}  // namespace booktest
