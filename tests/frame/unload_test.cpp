// Each library loaded, used, unloaded (dlclose, FreeLibrary) and loaded
// again starts afresh: no form, no record, no handler of the first load.
// A program of its own, so that nothing else keeps the libraries loaded.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "support/lib.h"

namespace {

// The class names of LandUi_Get("Forms"), one form a line.
std::set<std::string> forms(const landtest::Lib &lib) {
  std::set<std::string> names;
  std::istringstream in(lib.get("Forms"));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.insert(line.substr(0, line.find('\t')));
  return names;
}

int LANDCALL countForms(void *user, int kind, const char *, const char *, int) {
  if (kind == LANDUI_FORM) ++*static_cast<int *>(user);
  return 0;
}

TEST(Unload, LandregLoadedAgainIsFresh) {
  int shown = 0;
  {
    landtest::Landreg lib(LANDREG_SO);
    lib.setHandler(countForms, &shown);
    lib.QlThua_CreateForm("P", "Q", "T");
    lib.QlThua_DocDl1Thua(1, "A1\t0\t\t5\t12\t250.5\tT\t");
    lib.Qhsdd_CreateForm();
    int count = 0;
    lib.QlThua_ShowForm("", 0, &count);
    ASSERT_EQ(shown, 1);
    lib.FreeFormBd1();
    // What FreeFormBd1 leaves: the two forms that live until unload.
    EXPECT_EQ(forms(lib), (std::set<std::string>{"TFcachcandoidt", "TFqhsdd"}));
    EXPECT_EQ(lib.get("Excel.Workbooks.Count"), "0");
  }
  landtest::Landreg again(LANDREG_SO);
  EXPECT_TRUE(forms(again).empty());
  EXPECT_EQ(again.QlThua_length(0), 0);
  int count = 0;
  again.QlThua_ShowForm("", 0, &count);
  EXPECT_EQ(shown, 1) << "the first load's handler was called";
}

TEST(Unload, LandtoolLoadedAgainIsFresh) {
  {
    landtest::Landtool lib(LANDTOOL_SO);
    lib.Qltoado2_CreateForm(0);
    lib.Qltoado2_add("S1", 0, 0, 1000, 0, 1, 0);
    lib.Qltoado2_AddIndex(1);
    ASSERT_EQ(lib.Qltoado2_timdtgannhat(0, 0, nullptr), 0);
    int x = 0, y = 0;
    ASSERT_EQ(lib.QlToado2_TravePoint(0, &x, &y), 0);
    EXPECT_EQ(forms(lib), (std::set<std::string>{"TFQltoado"}));
  }
  landtest::Landtool again(LANDTOOL_SO);
  EXPECT_TRUE(forms(again).empty());
  int x = 0, y = 0;
  EXPECT_EQ(again.QlToado2_TravePoint(0, &x, &y), -1) << "the point list of the first load";
  EXPECT_EQ(again.Qltoado2_timdtgannhat(0, 0, nullptr), -1) << "the segments of the first load";
  EXPECT_STREQ(again.Qltoado2_kiemtradoanthang(0, 0, 1000, 0), "");
}

}  // namespace
