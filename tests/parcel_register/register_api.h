// The exports of the built landreg for the parcel register tests, and a
// builder of record lines.
#pragma once

#include <string>
#include <string_view>

#include "support/lib.h"

namespace regtest {

// The exports of landreg as its headers declare them, and helpers over the register.
struct RegisterApi : landexports::Landreg {
  landtest::Lib &lib = landtest::landreg();
  RegisterApi() : landexports::Landreg(landtest::landreg()) {}

  // A field (or property) of the parcel table's current record, through automation.
  std::string cds1(std::string_view what) const { return lib.get(("TFqlThua.cds1." + std::string(what)).c_str()); }
  std::string field(int soql, const char *name) const { return Qlthua_MaqlSoqlRaNoidung(soql, name); }
  // The number of records with kt > 0, walking the whole table (left unfiltered).
  int changedCount() const {
    QlThua_length(0);
    int n = 0;
    for (std::string h = QlThua_HandVaNext(1, 0); !h.empty(); h = QlThua_HandVaNext(1, 1))
      n += std::stoi(cds1("kt")) > 0;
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
