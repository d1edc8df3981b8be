// The parcel register exports of the built landreg, looked up by name, and a
// builder of record lines.
#pragma once

#include <string>
#include <string_view>

#include "support/lib.h"

namespace regtest {

struct RegisterApi {
  landtest::Lib &lib = landtest::landreg();
  int (*CreateForm)(const char *, const char *, const char *) =
      lib.fn<int(const char *, const char *, const char *)>("QlThua_CreateForm");
  int (*DocDl1Thua)(int, const char *) = lib.fn<int(int, const char *)>("QlThua_DocDl1Thua");
  int (*CapnhatSDL)(int, int, const char *, const char *) =
      lib.fn<int(int, int, const char *, const char *)>("QlThua_CapnhatSDL");
  const char *(*XoaNhan)(const char *) = lib.fn<const char *(const char *)>("QlThua_XoaNhan");
  const char *(*LayDATA)(int) = lib.fn<const char *(int)>("QlThua_LayDATA");
  const char *(*LayDlThua)(int) = lib.fn<const char *(int)>("QlThua_LayDlThua");
  const char *(*MaqlSoql)(int, const char *) = lib.fn<const char *(int, const char *)>("Qlthua_MaqlSoqlRaNoidung");
  const char *(*TimNhanthua)(int, int, int) = lib.fn<const char *(int, int, int)>("QlThua_TimNhanthua");
  const char *(*HandVaNext)(int, int) = lib.fn<const char *(int, int)>("QlThua_HandVaNext");
  const char *(*Next)(int, int) = lib.fn<const char *(int, int)>("QlThua_Next");
  int (*ToThuaNext)(int, int *, int *) = lib.fn<int(int, int *, int *)>("QlThua_ToThuaNext");
  const char *(*ThuaThuocToNext)(int, int, int *) = lib.fn<const char *(int, int, int *)>("QlThua_ThuaThuocToNext");
  int (*length)(int) = lib.fn<int(int)>("QlThua_length");
  void (*AddDtTo)(int, int, int, double) = lib.fn<void(int, int, int, double)>("QlThua_AddDtTo");
  int (*ShowForm)(const char *, int, int *) = lib.fn<int(const char *, int, int *)>("QlThua_ShowForm");
  const char *(*KtCapnhatThua)(int, int *) = lib.fn<const char *(int, int *)>("QlThua_KtCapnhatThua");
  const char *(*Layvitridat)() = lib.fn<const char *()>("QlThua_Layvitridat");
  const char *(*Laydiachi)() = lib.fn<const char *()>("QlThua_Laydiachi");
  const char *(*Layhoten)() = lib.fn<const char *()>("QlThua_Layhoten");
  void (*FreeFormBd1)() = lib.fn<void()>("FreeFormBd1");

  // A field (or property) of the parcel table's current record, through automation.
  std::string cds1(std::string_view what) const { return lib.get(("TFqlThua.cds1." + std::string(what)).c_str()); }
  std::string field(int soql, const char *name) const { return MaqlSoql(soql, name); }
  // The number of records with kt > 0, walking the whole table (left unfiltered).
  int changedCount() const {
    length(0);
    int n = 0;
    for (std::string h = HandVaNext(1, 0); !h.empty(); h = HandVaNext(1, 1)) n += std::stoi(cds1("kt")) > 0;
    return n;
  }
};

// A parcel record line; the fields that matter to a test are set by name.
struct Line {
  std::string acad = "A1", soql = "0", sotam = "", ts = "1", soct = "1", dt = "100";
  std::string lrd = "T", lkt, holot, ten, sn, dg, to, kp, dc, gc;
  std::string kt, hsoct, hdt, hlrd, hsdl, dtsd, xdtl;

  std::string str() const {
    std::string s;
    for (const std::string *f : {&acad, &soql, &sotam, &ts, &soct, &dt, &lrd, &lkt, &holot, &ten, &sn, &dg, &to,
                                 &kp, &dc, &gc, &kt, &hsoct, &hdt, &hlrd, &hsdl, &dtsd, &xdtl}) {
      s += *f;
      s += '\t';
    }
    return s;
  }
};

}  // namespace regtest
