// The point loading dialog through the built landtool: the three choices and
// the coupling of the two file browsers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/recorder.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

using landtest::Lib;

// Drives one modal dialog through the library's automation calls and compares what its controls
// show with what ShowFormTaidiem returns. Two folders holding the same three small files serve as
// targets for the directory lists. A handler stored in the recorder acts while the dialog is up,
// so its checks run inside the ShowFormTaidiem call. The showings share the library's state and
// their order matters: the second expects choices made in the first.
class TaidiemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = landtest::makeTempDir("taidiem").string();
    d1 = land::port::joinPath(root, "d1");
    d2 = land::port::joinPath(root, "d2");
    for (const std::string &d : {d1, d2}) {
      fs::create_directory(d);
      // The names test the filter: the second list shows p.dta and q.DAT but not r.txt when the
      // path has no mask, and only p.dta under "*.dta".
      for (const char *n : {"p.dta", "q.DAT", "r.txt"}) std::ofstream(fs::path(d) / n) << "x";
    }
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::string root, d1, d2;
  landtest::Landtool &lib = landtest::landtool();
};

TEST_F(TaidiemTest, ChoicesAndDirectoryCoupling) {
  landtest::Recorder rec(lib);
  rec.onForm["TFTaidiem"] = [&](Lib &l) {
    auto dir = [&](int b) { return l.get(("TFTaidiem.DLB" + std::to_string(b) + ".Directory").c_str()); };
    EXPECT_EQ(dir(1), d1);
    EXPECT_EQ(dir(2), d1);
    EXPECT_EQ(l.get("TFTaidiem.FLB2.Items"), "p.dta\nq.DAT");
    EXPECT_EQ(l.get("TFTaidiem.RGDatTM.ItemIndex"), "1");
    // 1: browser 2 follows browser 1.
    EXPECT_TRUE(l.set("TFTaidiem.DLB1.Directory", d2.c_str()));
    EXPECT_EQ(dir(2), d2);
    EXPECT_EQ(l.get("TFTaidiem.FLB2.Directory"), d2);
    // 0: independent.
    EXPECT_TRUE(l.set("TFTaidiem.RGDatTM.ItemIndex", "0"));
    EXPECT_TRUE(l.set("TFTaidiem.DLB1.Directory", root.c_str()));
    EXPECT_EQ(dir(2), d2);
    EXPECT_TRUE(l.set("TFTaidiem.DLB2.Directory", d1.c_str()));
    EXPECT_EQ(dir(1), root);
    // 2: browser 1 follows browser 2, at once and on later changes.
    EXPECT_TRUE(l.set("TFTaidiem.RGDatTM.ItemIndex", "2"));
    EXPECT_EQ(dir(1), d1);
    EXPECT_TRUE(l.act("TFTaidiem.DLB2", "up"));
    EXPECT_EQ(dir(1), root);
    // The coupling is one-way: moving browser 1 leaves browser 2 at root, so the two differ until
    // a choice is made again.
    EXPECT_TRUE(l.set("TFTaidiem.DLB1.Directory", d2.c_str()));
    EXPECT_EQ(dir(2), root);
    // Choosing 1 copies browser 1 to browser 2.
    EXPECT_TRUE(l.set("TFTaidiem.RGDatTM.ItemIndex", "1"));
    EXPECT_EQ(dir(2), d2);
    EXPECT_TRUE(l.act("TFTaidiem.btChon2", "click"));
    EXPECT_EQ(l.get("TFTaidiem.FLB2.SelCount"), "2");

    EXPECT_TRUE(l.set("TFTaidiem.RgQm.ItemIndex", "1"));
    EXPECT_TRUE(l.set("TFTaidiem.RGCt.ItemIndex", "2"));
    EXPECT_TRUE(l.set("TFTaidiem.RgDh.ItemIndex", "1"));
    EXPECT_TRUE(l.act("TFTaidiem.btCancel", "click"));
  };
  // None of the expected results is -1, so a value left unwritten would show. Cancel returns 2,
  // yet the choices are written: RGCt at 2 comes back as detail 2.
  int scope = -1, detail = -1, constructed = -1;
  EXPECT_EQ(lib.ShowFormTaidiem(&scope, &detail, &constructed, land::port::joinPath(d1, "").c_str()), 2);
  EXPECT_EQ(scope, 1);
  EXPECT_EQ(detail, 2);
  EXPECT_EQ(constructed, 1);

  // The next showing starts with these choices; OK gives 1; a mask in the
  // path applies to both lists.
  rec.onForm["TFTaidiem"] = [&](Lib &l) {
    EXPECT_EQ(l.get("TFTaidiem.RGCt.ItemIndex"), "2");
    EXPECT_EQ(l.get("TFTaidiem.FLB1.Items"), "p.dta");
    EXPECT_EQ(l.get("TFTaidiem.FLB2.Items"), "p.dta");
    EXPECT_TRUE(l.set("TFTaidiem.RGCt.ItemIndex", "0"));
    l.act("TFTaidiem.btOk", "click");
  };
  EXPECT_EQ(lib.ShowFormTaidiem(&scope, &detail, &constructed, land::port::joinPath(d2, "*.dta").c_str()), 1);
  // This handler changed only RGCt, so scope 1 and constructed 1 come from the cancelled showing
  // before it.
  EXPECT_EQ(scope, 1);
  EXPECT_EQ(detail, 0);
  EXPECT_EQ(constructed, 1);
  // The close box counts as Cancel.
  rec.onForm.clear();
  EXPECT_EQ(lib.ShowFormTaidiem(nullptr, nullptr, nullptr, nullptr), 2);
}

}  // namespace
