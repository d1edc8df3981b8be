// The parcel book exports of the built landreg, looked up by name, and a
// record line builder.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "support/lib.h"

namespace booktest {

struct BookApi {
  landtest::Lib &lib = landtest::landreg();
  int (*CreateForm)() = lib.fn<int()>("QlThuaB_CreateForm");
  int (*ShowForm)() = lib.fn<int()>("QlThuaB_ShowForm");
  int (*AcadToDp)(const char *) = lib.fn<int(const char *)>("QlThuaB_AcadToDp");
  const char *(*DpToAcad)() = lib.fn<const char *()>("QlThuaB_DpToAcad");
  const char *(*LayDlThua)(int) = lib.fn<const char *(int)>("QlThuaB_LayDlThua");
  const char *(*TimNhan)(int) = lib.fn<const char *(int)>("QlThuaB_TimNhan");
  int (*IndexFirst)(const char *, const char *) = lib.fn<int(const char *, const char *)>("QlThuaB_IndexFirst");
  const char *(*HandVaNext)(int, int) = lib.fn<const char *(int, int)>("QlThuaB_HandVaNext");
  int (*SopcGtTlMax)(const char *) = lib.fn<int(const char *)>("QlThuaB_SopcGtTlMax");
  int (*SopcMax)(int, const char *, const char *) = lib.fn<int(int, const char *, const char *)>("QlThuaB_SopcMax");
  const char *(*CnSDL)(const char *, int, int, const char *, double, const char *) =
      lib.fn<const char *(const char *, int, int, const char *, double, const char *)>("QlThuaB_CnSDL");
  const char *(*KtCapnhatThua)(int, int *) = lib.fn<const char *(int, int *)>("QlThuaB_KtCapnhatThua");
  void (*locdulieutuCAD)(const char *) = lib.fn<void(const char *)>("QlThuaB_locdulieutuCAD");
  void (*ThaythedltuCAD)(const char *, const char *) = lib.fn<void(const char *, const char *)>("QlThuaB_ThaythedltuCAD");
  int (*khubang1)() = lib.fn<int()>("QlThuaB_khubang1");
  const char *(*BinhsaiDientich)(int, double, double) = lib.fn<const char *(int, double, double)>("QlThuaB_BinhsaiDientich");
  void (*FreeFormBd1)() = lib.fn<void()>("FreeFormBd1");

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
