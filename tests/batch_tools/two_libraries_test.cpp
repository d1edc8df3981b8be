// landtool and landreg loaded into one process: each works on its own state,
// and landtool does not depend on landreg.
#include <cstdio>

#include "batch_tools/tool_api.h"
#ifdef _WIN32
#include "support/module_image.h"
#endif

namespace {

using tooltest::api;
using tooltest::str;

TEST(TwoLibraries, EachKeepsItsOwnStateAndResults) {
  auto &tool = api();
  landtest::Landreg &reg = landtest::landreg();
  auto regCreate = reg.QlThuaBNho_CreateForm;
  auto regPush = reg.QlThuaBNho_AcadToDp;
  auto regLine = reg.QlThuaBNho_DpToAcad;

  tool.Qltoado2_CreateForm(0);
  tool.Qltoado2_add("TOOLHAND", 1, 1, 2, 2, 0, 0);
  tool.Qltoado2_AddIndex(0);
  int r = 0;
  ASSERT_EQ(tool.Qltoado2_timdtgannhat(1, 1, &r), 0);
  const char *toolText = tool.QlToado2_TraveHand(0);
  ASSERT_EQ(str(toolText), "TOOLHAND");

  regCreate();
  regPush("REGHAND\t1\t2\tA\t0\tB\tT\t10\t0\t1\t0\t");
  std::string regText = str(regLine());
  EXPECT_EQ(regText.substr(0, 8), "REGHAND\t");
  // landreg's result string is its own: landtool's text is untouched.
  EXPECT_EQ(str(toolText), "TOOLHAND");
  // Each library's automation reaches only its own forms.
  EXPECT_EQ(reg.get("TFQltoado"), "<null>");
  EXPECT_NE(tool.lib.get("TFQltoado"), "<null>");
  EXPECT_EQ(tool.lib.get("TFQlThuaBNho"), "<null>");

  tool.QlBMoi_CreateForm();
  tool.QlBMoi_AcadToDp("NEWMAP\t3\t");
  EXPECT_EQ(str(regLine()), regText);
}

#ifdef _WIN32
TEST(TwoLibraries, LandtoolNeedsNoLandreg) {
  const std::set<std::string> dlls = landtest::ModuleImage(LANDTOOL_SO).importedDlls();
  EXPECT_EQ(dlls.count("kernel32.dll"), 1u);
  EXPECT_EQ(dlls.count("landreg.dll"), 0u);
}
#else
TEST(TwoLibraries, LandtoolNeedsNoLandreg) {
  std::string cmd = std::string("readelf -d '") + LANDTOOL_SO + "'";
  FILE *p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  EXPECT_NE(out.find("NEEDED"), std::string::npos);
  EXPECT_EQ(out.find("landreg"), std::string::npos) << out;
}
#endif

}  // namespace
