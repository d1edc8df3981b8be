// The symbol and hatch catalogs through the built landreg.
#include <string>

#include "base/vntext.h"
#include "catalogs_fixture.h"

namespace {

using landtest::Lib;

class Symbols : public cattest::CatalogTest {
 protected:
  int showSymbols(int &mode, int &scale, double &factor) {
    return lib.ShowFsymbol(&mode, &scale, &factor);
  }
  int showSymbols() {
    int mode = -1, scale = 500;
    double factor = -1;
    return showSymbols(mode, scale, factor);
  }
  std::string resultSymbol() { return lib.ResultSymbol(); }
  int showHatch(int &source, int &scale) { return lib.ShowFHatch(&source, &scale); }
  std::string resultHatch(const char *land, int &angle, int &scale) {
    return lib.ResultHatch(land, &angle, &scale);
  }
};

// The position of "77a Lò nung, sấy" in the picture list.
constexpr const char *k77a = "24";

TEST_F(Symbols, ChosenPictureGivesItsBlockAndFollowsTheTable) {
  EXPECT_EQ(resultSymbol(), "");  // before the dialog exists
  rec.onForm["TFsymbol"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFsymbol.lv1.Count"), "28");
    EXPECT_EQ(l.get("TFsymbol.cds_Kh.RecordCount"), "28");
    EXPECT_EQ(l.get("TFsymbol.lv1.Focused"), "1");
    ASSERT_EQ(l.set("TFsymbol.lv1.ItemIndex", k77a), 1);
    EXPECT_EQ(l.get("TFsymbol.lv1.Text"), std::string(TV3("77a Lò nung, sấy")));
    // The table moved to the code (the grid follows).
    EXPECT_EQ(l.get("TFsymbol.cds_Kh.ms"), "77a");
  };
  showSymbols();
  EXPECT_EQ(resultSymbol(), "lonung1");

  // The user renames the block in the grid.
  rec.onForm["TFsymbol"] = [](Lib &l) {
    ASSERT_EQ(l.set("TFsymbol.DBGrid1.SelectedField", "block"), 1);
    ASSERT_EQ(l.set("TFsymbol.DBGrid1.Text", "lonung2"), 1);
  };
  showSymbols();
  EXPECT_EQ(resultSymbol(), "lonung2");

  // A deleted code gives an empty result.
  rec.answers = {1};  // "Delete record?"
  rec.onForm["TFsymbol"] = [](Lib &l) {
    ASSERT_EQ(l.act("TFsymbol.DBNavigator1", "delete"), 1);
    EXPECT_EQ(l.get("TFsymbol.cds_Kh.RecordCount"), "27");
  };
  showSymbols();
  EXPECT_EQ(resultSymbol(), "");

  // "Mặc định" refills the 28 defaults.
  rec.onForm["TFsymbol"] = [](Lib &l) {
    l.set("TFsymbol.rg1.ItemIndex", "1");
    l.set("TFsymbol.rg1.ItemIndex", "0");
    EXPECT_EQ(l.get("TFsymbol.cds_Kh.RecordCount"), "28");
  };
  showSymbols();
  EXPECT_EQ(resultSymbol(), "lonung1");
}

TEST_F(Symbols, HeightScalingOutputs) {
  struct Case {
    int mode;
    const char *factor;
    const char *scale;
    int result;  // 1: OK pressed, 2: closed by the close box
    double outFactor;
    int outScale;
  } cases[] = {{0, nullptr, nullptr, 1, 1.0, 2000},
               {1, "2.5", "1000", 1, 2.5, 1000},
               {2, "3", "12.5", 1, 3, 0},
               // A factor that is no number cannot pass OK (the box keeps the
               // focus); closed by the close box it comes back as 0.
               {2, "x", "abc", 2, 0, 0}};
  for (const Case &c : cases) {
    rec.onForm["TFsymbol"] = [&](Lib &l) {
      EXPECT_EQ(l.get("TFsymbol.Etlbd.Text"), "2000");
      l.set("TFsymbol.rgtlcao.ItemIndex", std::to_string(c.mode).c_str());
      EXPECT_EQ(l.get("TFsymbol.Etlcao.Enabled"), c.mode == 0 ? "0" : "1");
      if (c.scale) l.set("TFsymbol.Etlbd.Text", c.scale);
      if (c.factor) l.set("TFsymbol.Etlcao.Text", c.factor);
      if (c.result == 1) {
        EXPECT_EQ(l.act("TFsymbol.OK", "click"), 1);
      }
    };
    int mode = -1, scale = 2000;
    double factor = -1;
    EXPECT_EQ(showSymbols(mode, scale, factor), c.result);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(factor, c.outFactor);
    EXPECT_EQ(scale, c.outScale);
    // Back to mode 0 and factor 1.0 for the next case.
    rec.onForm["TFsymbol"] = [](Lib &l) {
      l.set("TFsymbol.rgtlcao.ItemIndex", "1");
      l.set("TFsymbol.Etlcao.Text", "1.0");
      l.set("TFsymbol.rgtlcao.ItemIndex", "0");
    };
    scale = 2000;
    showSymbols(mode, scale, factor);
  }
  EXPECT_TRUE(rec.messages().empty());
}

TEST_F(Symbols, ZeroHeightFactorIsRefusedOnLeavingTheBox) {
  rec.onForm["TFsymbol"] = [](Lib &l) {
    l.set("TFsymbol.rgtlcao.ItemIndex", "1");
    EXPECT_EQ(l.get("TFsymbol.Etlcao.Focused"), "1");
    l.set("TFsymbol.Etlcao.Text", "0");
    EXPECT_EQ(l.act("TFsymbol.lv1", "focus"), 0);  // the box keeps the focus
    EXPECT_EQ(l.get("TFsymbol.Etlcao.Focused"), "1");
  };
  showSymbols();
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0], std::string(TV3("Tỷ lệ độ cao ký hiệu phải khác 0")));
}

TEST_F(Symbols, HatchScaleBox) {
  struct Case {
    int in;
    const char *typed;
    const char *shownText;
    int out;
  } cases[] = {{0, nullptr, "500", 500}, {-3, nullptr, "500", 500}, {250, nullptr, "250", 250},
               {250, "abc", "250", 500}, {250, "1000", "250", 1000}};
  for (const Case &c : cases) {
    std::string shownText;
    rec.onForm["TFHatch"] = [&](Lib &l) {
      shownText = l.get("TFHatch.Etyle.Text");
      if (c.typed) l.set("TFHatch.Etyle.Text", c.typed);
      l.set("TFHatch.rg1.ItemIndex", "2");
    };
    int source = -1, scale = c.in;
    EXPECT_EQ(showHatch(source, scale), 2);
    EXPECT_EQ(shownText, c.shownText);
    EXPECT_EQ(scale, c.out) << c.in;
    EXPECT_EQ(source, 2);
  }
}

TEST_F(Symbols, HatchTableFromPicturesAndTypedCodes) {
  int angle = 45, scale = 7;
  EXPECT_EQ(resultHatch("T", angle, scale), "");  // before the dialog exists
  rec.onForm["TFHatch"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFHatch.lv1.Count"), "29");
    // On an empty table a picture starts the first row.
    ASSERT_EQ(l.set("TFHatch.lv1.ItemIndex", "0"), 1);
    EXPECT_EQ(l.get("TFHatch.cds_Hatch.maso"), "SOLID");
    EXPECT_EQ(l.get("TFHatch.cds_Hatch.chiso"), "0");
    ASSERT_EQ(l.set("TFHatch.DBG1.SelectedField", "Loaidat"), 1);
    ASSERT_EQ(l.set("TFHatch.DBG1.Text", "T"), 1);
    EXPECT_EQ(l.get("TFHatch.cds_Hatch.State"), "Browse");
    // A second row with a typed pattern code: its position follows.
    ASSERT_EQ(l.act("TFHatch.DBNavigator1", "insert"), 1);
    ASSERT_EQ(l.set("TFHatch.DBG1.Text", "LUC"), 1);
    ASSERT_EQ(l.set("TFHatch.DBG1.SelectedField", "maso"), 1);
    ASSERT_EQ(l.set("TFHatch.DBG1.Text", "p22"), 1);
    EXPECT_EQ(l.get("TFHatch.cds_Hatch.chiso"), "19");  // "p220 Cây trg thân dây"
    ASSERT_EQ(l.set("TFHatch.DBG1.Text", "zz"), 1);
    EXPECT_EQ(l.get("TFHatch.cds_Hatch.chiso"), "19");  // no caption holds it: unchanged
    ASSERT_EQ(l.set("TFHatch.DBG1.SelectedField", "Angle"), 1);
    ASSERT_EQ(l.set("TFHatch.DBG1.Text", "30"), 1);
    ASSERT_EQ(l.set("TFHatch.DBG1.SelectedField", "scale"), 1);
    ASSERT_EQ(l.set("TFHatch.DBG1.Text", "5"), 1);
    ASSERT_EQ(l.act("TFHatch.DBNavigator1", "post"), 1);
    EXPECT_EQ(l.get("TFHatch.cds_Hatch.RecordCount"), "2");
    // An angle outside 0..360 is refused on post.
    ASSERT_EQ(l.set("TFHatch.DBG1.SelectedField", "Angle"), 1);
    l.set("TFHatch.DBG1.Text", "400");
    EXPECT_EQ(l.get("TFHatch.cds_Hatch.State"), "Edit");
    l.act("TFHatch.DBNavigator1", "cancel");
    EXPECT_EQ(l.get("TFHatch.cds_Hatch.Angle"), "30");
    // The picture list edits the current row.
    ASSERT_EQ(l.set("TFHatch.lv1.ItemIndex", "22"), 1);
    EXPECT_EQ(l.get("TFHatch.cds_Hatch.maso"), "p222b");
    EXPECT_EQ(l.get("TFHatch.cds_Hatch.chiso"), "22");
  };
  int source = 0, drawScale = 500;
  showHatch(source, drawScale);
  EXPECT_EQ(rec.messages().size(), 1u);  // the refused angle

  angle = 45, scale = 7;
  EXPECT_EQ(resultHatch("LUC", angle, scale), "p222b");
  EXPECT_EQ(angle, 30);
  EXPECT_EQ(scale, 5);
  // Angle and scale never set read as 0.
  angle = 45, scale = 7;
  EXPECT_EQ(resultHatch("T", angle, scale), "SOLID");
  EXPECT_EQ(angle, 0);
  EXPECT_EQ(scale, 0);
  // Not found: empty result, outputs untouched; the search is exact.
  angle = 45, scale = 7;
  for (const char *missing : {"X", "t", "", "LU"}) {
    EXPECT_EQ(resultHatch(missing, angle, scale), "") << missing;
    EXPECT_EQ(angle, 45);
    EXPECT_EQ(scale, 7);
  }
  EXPECT_EQ(resultHatch(nullptr, angle, scale), "");
}

TEST_F(Symbols, PickListsAndPictures) {
  rec.onForm["TFHatch"] = [](Lib &) {};
  int source = 0, scale = 0;
  showHatch(source, scale);
  rec.onForm["TFsymbol"] = [](Lib &) {};
  showSymbols();
  EXPECT_EQ(lib.get("TFHatch.caption"), std::string(TV3("Vẽ cấu trúc theo loại đất thông qua nhãn thửa")));
  EXPECT_EQ(lib.get("TFsymbol.lv1.Items[27]"), std::string(TV3("81b Bể chứa xăng ngầm")));
  EXPECT_EQ(lib.get("TFHatch.lv1.Items[28]"), std::string(TV3("p32 Nghĩa địa")));
}

}  // namespace
