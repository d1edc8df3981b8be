// A parcel register in the built landreg, filled through its exports, with
// the editor's report commands run through the automation interface.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/numtext.h"
#include "base/vntext.h"
#include "support/lib.h"
#include "support/recorder.h"
#include "support/scratch.h"

namespace landtest {

// One parcel label. Texts are UTF-8 here and pushed as TCVN3.
struct Parcel {
  int ts = 0;
  int soct = 0;
  double dt = 0;
  std::string lrd{};
  std::string holot{}, ten{};
  int dtsd = 0;
  int xdtl = -1;  // -1: the field left empty
  std::string sn{}, dg{}, to{}, kp{}, dc{};
  int sotam = 0;
};

inline std::string tv3(const std::string &utf8) { return land::base::toTcvn3(utf8); }

// The bytes of a file (empty when it cannot be read).
inline std::string readText(const std::filesystem::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The record line of a parcel (23 fields, each followed by TAB).
inline std::string recordLine(const Parcel &p, int n) {
  std::vector<std::string> f(23);
  f[0] = "H" + std::to_string(n);
  f[1] = "0";
  f[2] = std::to_string(p.sotam);
  f[3] = std::to_string(p.ts);
  f[4] = std::to_string(p.soct);
  f[5] = land::base::formatGeneral(p.dt);
  f[6] = tv3(p.lrd);
  f[8] = tv3(p.holot);
  f[9] = tv3(p.ten);
  f[10] = tv3(p.sn);
  f[11] = tv3(p.dg);
  f[12] = tv3(p.to);
  f[13] = tv3(p.kp);
  f[14] = tv3(p.dc);
  f[16] = "0";
  f[21] = std::to_string(p.dtsd);
  if (p.xdtl >= 0) f[22] = std::to_string(p.xdtl);
  std::string line;
  for (auto &s : f) line += s + '\t';
  return line;
}

class RegisterFixture : public ::testing::Test {
 protected:
  landtest::Landreg &lib = landreg();

  static void SetUpTestSuite() {
    std::filesystem::remove_all(tmp());
    std::filesystem::create_directories(tmp() / "temp");
    // Unsaved workbooks go to the temporary folder: this process's own.
    tempFolder() = std::make_unique<TempFolderAs>((tmp() / "temp").string());
  }
  static void TearDownTestSuite() {
    tempFolder().reset();
    std::filesystem::remove_all(tmp());
  }
  // This process's folder for the files of the tests (fixed at first use,
  // before the temporary folder points into it).
  static const std::filesystem::path &tmp() {
    static const std::filesystem::path p = makeTempDir("land_reports");
    return p;
  }
  static std::unique_ptr<TempFolderAs> &tempFolder() {
    static std::unique_ptr<TempFolderAs> t;
    return t;
  }
  // An empty folder of that name in tmp() (emptied when it was there).
  static std::filesystem::path dir(const std::string &name) {
    std::filesystem::path d = tmp() / name;
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
  }

  void SetUp() override {
    // Every test starts with an empty temporary folder (under wine the tests
    // of a program share one process, and unsaved workbooks never replace a
    // file left there).
    std::filesystem::remove_all(tmp() / "temp");
    std::filesystem::create_directories(tmp() / "temp");
    lib.act("Excel.Workbooks", "close");
    create(tv3("Phường 1").c_str(), tv3("Quận 3").c_str(), tv3("TP HCM").c_str());
  }
  void TearDown() override { lib.FreeFormBd1(); }

  void create(const char *px, const char *qh, const char *tt) {
    lib.QlThua_CreateForm(px, qh, tt);
  }
  void push(const std::vector<Parcel> &parcels) {
    auto doc = lib.QlThua_DocDl1Thua;
    for (const Parcel &p : parcels) doc(0, recordLine(p, ++pushed_).c_str());
  }

  // Opens the editor on the whole table and lets `user` act in it (click a
  // menu item, ...); the editor is closed afterwards.
  void inEditor(Recorder &rec, std::function<void(Lib &)> user) {
    rec.onForm["TFqlThua"] = std::move(user);
    int count = 0;
    lib.QlThua_ShowForm("", 0, &count);
  }

  // The annex run with the dialog's choices made by `choose` (OK is clicked
  // after it unless it returns false).
  void annexRun(Recorder &rec, std::function<bool(Lib &)> choose) {
    rec.onForm["TFbgbieu"] = [choose](Lib &l) {
      if (choose(l)) l.act("TFbgbieu.Button1", "click");
    };
    inEditor(rec, [](Lib &l) { l.act("TFqlThua.Lapbang", "click"); });
  }

  // Only the given annexes (names of TFbgbieu's boxes) are checked.
  static void only(Lib &l, std::initializer_list<const char *> boxes) {
    for (const char *b : {"Rb13a1", "Bg12b", "Bg13b", "Bg14", "bg15", "bg15b"})
      l.set((std::string("TFbgbieu.") + b + ".Checked").c_str(), "0");
    for (const char *b : boxes) l.set((std::string("TFbgbieu.") + b + ".Checked").c_str(), "1");
  }

  int workbooks() { return std::stoi(lib.get("Excel.Workbooks.Count")); }
  std::string cell(int book, const std::string &a1, const std::string &prop = "Value") {
    return lib.get(("Excel.Workbook(" + std::to_string(book) + ").Cell(" + a1 + ")." + prop).c_str());
  }
  std::string book(int n, const std::string &prop) {
    return lib.get(("Excel.Workbook(" + std::to_string(n) + ")." + prop).c_str());
  }

 private:
  int pushed_ = 0;
};

}  // namespace landtest
