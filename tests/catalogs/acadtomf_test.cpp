// The MicroStation and Famis conversion tables through the built landreg.
// Their file is c:\chuyen_acad_Famis.txt on Windows (an earlier one there is
// put aside for the test and back afterwards), chuyen_acad_Famis.txt in the
// current folder elsewhere.
#include <filesystem>
#include <string>

#include "catalogs_fixture.h"

namespace {

using landtest::Lib;

class Conversion : public cattest::CatalogTest {
 protected:
#ifdef _WIN32
  void SetUp() override {
    CatalogTest::SetUp();
    if (std::filesystem::exists(file())) std::filesystem::rename(file(), path("earlier"));
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(file(), ec);
    if (std::filesystem::exists(path("earlier"))) std::filesystem::rename(path("earlier"), file());
    CatalogTest::TearDown();
  }
  std::string file() const { return "c:\\chuyen_acad_Famis.txt"; }
  // The name as the library's message shows it.
  std::string shown() const { return file(); }
#else
  std::string file() const { return path("chuyen_acad_Famis.txt"); }
  std::string shown() const { return std::filesystem::canonical(file()).string(); }
#endif
  void create(int keep) { lib.AcadToMF_CreateForm(keep); }
  void font(int n, const char *name, const char *file) {
    lib.AcadToMF_DocfontHdh(n, name, file);
  }
  void style(int n, const char *name, const char *file) {
    lib.AcadToMF_DocfontAcad(n, name, file);
  }
  void layer(int level, const char *name, const char *state) {
    lib.AcadToMF_DocLayerAcad(level, name, state);
  }
  int levelOf(const char *name) { return lib.AcadToMF_LayLayerMF(name); }
  std::string stateOf(const char *name) { return lib.AcadToMF_LaytrangthaiLayer(name); }
  int fontOf(const char *name) { return lib.AcadToMF_LayFontMF(name); }
  std::string layerNext(int first, int &level) {
    return lib.AcadToMF_LayerNext(first, &level);
  }
  std::string fontNext(int first, int &n) { return lib.AcadToMF_FontNext(first, &n); }
  int show(int &a, int &b, int &c) { return lib.AcadToMF_ShowForm(&a, &b, &c); }
  // The dialog's save button, pressed in a shown dialog.
  void saveFile() {
    rec.onForm["TFAcadToMF"] = [](Lib &l) { ASSERT_EQ(l.act("TFAcadToMF.Button3", "click"), 1); };
    int a, b, c;
    show(a, b, c);
  }
  static std::string numberLines() {
    std::string s;
    for (int k = 1; k <= 63; ++k) s += std::to_string(k) + " " + std::to_string(k) + "\r\n";
    return s;
  }
};

TEST_F(Conversion, BeforeCreateFormEverythingIsEmpty) {
  int level = 77, a = 5, b = 5, c = 5;
  layer(3, "L", "ON");
  EXPECT_EQ(levelOf("L"), -1);
  EXPECT_EQ(stateOf("L"), "");
  EXPECT_EQ(fontOf("L"), -1);
  EXPECT_EQ(layerNext(0, level), "");
  EXPECT_EQ(level, 77);
  EXPECT_EQ(show(a, b, c), 0);
}

TEST_F(Conversion, FileFromEmptyTables) {
  create(0);
  saveFile();
  EXPECT_EQ(readFile(file()), "#layer\r\n" + numberLines() + "#font\r\n");
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0], "Da ghi ra file [" + shown() + "]");
}

TEST_F(Conversion, TablesLookupsWalksAndFile) {
  create(0);
  font(5, "Arial MS", "arial");
  font(0, "Zero", "zero");  // ignored: no number
  font(4, nullptr, "nul");  // ignored: no name
  font(6, "", "empty");     // ignored: no name
  style(9, "Standard", "arial");  // a listed font file gives its number
  style(9, "Romans", "romans");   // not listed: the host's number
  style(2, "Zero", "zero");
  layer(10, "Ranh", "ON");
  layer(20, "Bao", "OFF");
  layer(3, "a b", "DEL");

  EXPECT_EQ(fontOf("Standard"), 5);
  EXPECT_EQ(fontOf("Romans"), 9);
  EXPECT_EQ(fontOf("Zero"), 2);
  EXPECT_EQ(fontOf("standard"), -1);
  EXPECT_EQ(levelOf("Ranh"), 10);
  EXPECT_EQ(levelOf("RANH"), -1);  // exact, case-sensitive
  EXPECT_EQ(stateOf("Bao"), "OFF");
  EXPECT_EQ(stateOf("x"), "");

  // The walk in name order; a lookup in between does not disturb it.
  int level = -1;
  EXPECT_EQ(layerNext(0, level), "Bao");
  EXPECT_EQ(level, 20);
  EXPECT_EQ(levelOf("a b"), 3);
  EXPECT_EQ(layerNext(1, level), "Ranh");
  EXPECT_EQ(level, 10);
  EXPECT_EQ(layerNext(1, level), "a b");
  EXPECT_EQ(level, 3);
  level = 99;
  EXPECT_EQ(layerNext(1, level), "");
  EXPECT_EQ(level, 99);
  EXPECT_EQ(layerNext(1, level), "");
  int n = -1;
  EXPECT_EQ(fontNext(0, n), "Romans");
  EXPECT_EQ(n, 9);
  EXPECT_EQ(fontNext(1, n), "Standard");
  EXPECT_EQ(fontNext(1, n), "Zero");
  EXPECT_EQ(fontNext(1, n), "");

  saveFile();
  EXPECT_EQ(readFile(file()),
            "#layer\r\n" + numberLines() + "Bao 20\r\nRanh 10\r\na b 3\r\n#font\r\nRomans romans 9\r\n"
            "Standard arial 5\r\nZero zero 2\r\n");

  // keep 1 keeps the tables, keep 0 empties them.
  create(1);
  EXPECT_EQ(levelOf("Ranh"), 10);
  create(0);
  EXPECT_EQ(levelOf("Ranh"), -1);
  level = 5;
  EXPECT_EQ(layerNext(0, level), "");
  EXPECT_EQ(level, 5);
}

TEST_F(Conversion, DialogOptions) {
  create(0);
  rec.onForm["TFAcadToMF"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFAcadToMF.cb_chuyentd.Visible"), "0");
    EXPECT_EQ(l.set("TFAcadToMF.cb_chuyentd.Checked", "1"), 0);  // not shown
    ASSERT_EQ(l.set("TFAcadToMF.cb_taodlbandau.Checked", "1"), 1);
    l.act("TFAcadToMF.OK", "click");
  };
  int a = 7, b = 7, c = 7;
  EXPECT_EQ(show(a, b, c), 1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 1);
  rec.onForm.clear();
  EXPECT_EQ(show(a, b, c), 2);
  EXPECT_EQ(c, 1);  // written whatever the result
}

TEST_F(Conversion, WriteErrorShowsTheReasonAndKeepsWhatWasThere) {
  create(0);
  layer(1, "L", "ON");
  // The file name is taken by a folder: the write fails.
  const std::filesystem::path folder = std::filesystem::path(file()).parent_path();
  auto filesThere = [&] {
    int files = 0;
    for (auto &e : std::filesystem::directory_iterator(folder)) files += e.is_regular_file();
    return files;
  };
  std::filesystem::create_directory(file());
  const std::string inside = (std::filesystem::path(file()) / "inside").string();
  writeFile(inside, "kept");
  const int before = filesThere();
  saveFile();
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0].find("Da ghi ra file"), std::string::npos);
  EXPECT_EQ(readFile(inside), "kept");
  // No temporary file is left behind.
  EXPECT_EQ(filesThere(), before);
}

}  // namespace
