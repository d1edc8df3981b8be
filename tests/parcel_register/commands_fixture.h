// A fixture for the register's table commands (numbering, area checks,
// parcel files, filter and replace): a fresh register in the built landreg,
// records pushed as lines, the editor shown in table mode while a test acts
// on its menu, and the table read back record by record.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/vntext.h"
#include "parcel_register/parcel_table.h"
#include "parcel_register/register_api.h"
#include "support/recorder.h"

namespace regtest {

// One record of the parcel table as its 24 fields' texts.
struct Rec {
  std::vector<std::string> f;
  const std::string &operator[](int field) const { return f.at(static_cast<size_t>(field)); }
  int num(int field) const { return f.at(static_cast<size_t>(field)).empty() ? 0 : std::stoi(f[static_cast<size_t>(field)]); }
};

class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    api.FreeFormBd1();
    api.QlThua_CreateForm("P1", "Q1", "T1");
  }

  // A linked label (both handles present) of sheet ts and parcel soct.
  static Line parcel(std::string acad, int ts, int soct, std::string dt = "100") {
    Line l;
    l.acad = std::move(acad);
    l.ts = std::to_string(ts);
    l.soct = std::to_string(soct);
    l.dt = std::move(dt);
    l.hsoct = "S" + l.acad;
    l.hdt = "D" + l.acad;
    return l;
  }
  int push(const Line &l) { return api.QlThua_DocDl1Thua(0, l.str().c_str()); }

  // Shows the editor on the whole table and runs user while it is shown;
  // returns the action code.
  int inEditor(std::function<void(landtest::Lib &)> user) {
    rec.onForm["TFqlThua"] = std::move(user);
    int n = -1;
    int code = api.QlThua_ShowForm("", 0, &n);
    rec.onForm.erase("TFqlThua");
    return code;
  }
  // Chooses a menu item (or clicks a button) of the editor, shown in table mode.
  void command(const std::string &member) {
    inEditor([&](landtest::Lib &) { EXPECT_TRUE(act(member, "click")) << member; });
  }

  std::string get(const std::string &path) { return api.lib.get(("TFqlThua." + path).c_str()); }
  bool set(const std::string &path, const std::string &value) {
    return api.lib.set(("TFqlThua." + path).c_str(), value.c_str()) == 1;
  }
  bool act(const std::string &path, const char *action) { return api.lib.act(("TFqlThua." + path).c_str(), action) == 1; }
  // Member of another form.
  std::string getOf(const std::string &path) { return api.lib.get(path.c_str()); }
  bool setOf(const std::string &path, const std::string &value) { return api.lib.set(path.c_str(), value.c_str()) == 1; }
  bool actOf(const std::string &path, const char *action) { return api.lib.act(path.c_str(), action) == 1; }

  // The records of the current view of cds1, in its current order.
  std::vector<Rec> view() {
    std::vector<Rec> out;
    if (get("cds1.IsEmpty") == "1") return out;
    act("cds1", "first");
    for (;;) {
      Rec r;
      std::string line = get("cds1.Line");
      for (size_t p = 0, q; (q = line.find('\t', p)) != std::string::npos; p = q + 1) r.f.push_back(line.substr(p, q - p));
      out.push_back(std::move(r));
      act("cds1", "next");
      if (get("cds1.Eof") == "1") break;
    }
    return out;
  }
  // Every record (the filter removed), by handle.
  std::map<std::string, Rec> byHandle() {
    api.QlThua_length(0);
    std::map<std::string, Rec> m;
    for (Rec &r : view()) m[r[land::parcel_register::fAcad]] = r;
    return m;
  }
  // The number of changed records the host's update walk reports.
  int changedByUpdateWalk() {
    int count = -1;
    api.QlThua_KtCapnhatThua(0, &count);
    return count;
  }

  regtest::RegisterApi api;
  landtest::Recorder rec{api.lib};
};

inline std::string tv3(const char *utf8) { return land::base::toTcvn3(utf8); }

}  // namespace regtest
