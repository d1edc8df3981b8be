// The survey forms on the window front end, with no automation handler:
// each is shown through its export, checked for its layout, driven through
// window messages only, and its result read back through the exports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/vntext.h"
#include "support/lib.h"
#include "support/scratch.h"
#include "win32/driver.h"
#include "win32/window_fixture.h"
#include "win32/layout_check.h"
#include "win32/survey_data.h"

#include <commctrl.h>
#include <windows.h>

namespace win32test {
namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

// What the legacy mode shows for 8-bit bytes: each byte as its Windows-1252
// character (the five bytes it leaves undefined as the same code point).
std::wstring asLegacy(std::string_view bytes) {
  std::wstring r;
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    wchar_t c = b;
    if (b >= 0x80 && b < 0xA0 && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
      MultiByteToWideChar(1252, 0, &ch, 1, &c, 1);
    r += c;
  }
  return r;
}

// Clicks item i of the list of a simple combo box.
void pickFromSimpleCombo(Driver &d, HWND combo, int i) {
  COMBOBOXINFO ci{};
  ci.cbSize = sizeof ci;
  GetComboBoxInfo(combo, &ci);
  RECT rc{};
  SendMessageW(ci.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
  d.clickAt(ci.hwndList, rc.left + 4, (rc.top + rc.bottom) / 2);
}

class SurveyWindows : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    lib().FreeFormBd1();
  }
  void TearDown() override {
    WindowTest::TearDown();
    lib().set("Display.TextMode", "unicode");
    lib().FreeFormBd1();
  }
};

// The host pushes the points, a person finds the repeated number, marks it
// for deletion and asks to see it in the drawing; the host deletes what is
// marked and walks the points that are left. Cancel forgets the marks.
TEST_F(SurveyWindows, TheHostDeletesThePointAPersonMarkedInThePointStore) {
  pushPoints();
  std::wstring picked, gridNumber;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFQlPoint");
    check(f, "TFQlPoint");
    d.click(d.control(f, "TB_Kiemtra"));
    HWND numbers = d.control(f, "CBTrungSH");
    d.until([&] { return SendMessageW(numbers, CB_GETCOUNT, 0, 0) == 1; }, "the repeated number");
    HWND grid = d.control(f, "DBGrid1");
    pickFromSimpleCombo(d, numbers, 0);
    d.until([&] { return selectedRow(grid) >= 0 && cellText(grid, selectedRow(grid), 0) == L"7"; }, "the point 7");
    picked = textOf(numbers);
    d.click(d.control(f, "ToolButton2"));
    d.until([&] { return cellText(grid, selectedRow(grid), 4) == L"True"; }, "the deletion mark");
    d.click(d.control(f, "CBToAcad"));
    d.click(d.control(f, "Button1"));
    d.gone(f);
  }, [] { return lib().QlPoint_ShowForm(); });
  EXPECT_EQ(r, 2) << "OK with the point to be found in the drawing";
  EXPECT_EQ(picked, L"7");

  std::vector<std::string> erased;
  while (lib().QlPoint_KiemtraXoa() == 1) {
    erased.push_back(lib().QlPoint_SohieuvaHand(2));
    lib().QlPoint_XoaDiem();
    ASSERT_LT(erased.size(), 5u);
  }
  ASSERT_EQ(erased.size(), 1u);
  EXPECT_TRUE(erased[0] == "2A7" || erased[0] == "2A9") << erased[0];
  int left = 0;
  double x = 0, y = 0;
  for (const char *n = lib().QlPoint_Next(0, &x, &y); *n; n = lib().QlPoint_Next(1, &x, &y)) ++left;
  EXPECT_EQ(left, 11);

  r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFQlPoint");
    HWND grid = d.control(f, "DBGrid1");
    d.row(grid, 0);
    d.click(d.control(f, "ToolButton2"));
    d.until([&] { return cellText(grid, selectedRow(grid), 4) == L"True"; }, "the deletion mark");
    d.key(f, VK_ESCAPE);
    d.gone(f);
  }, [] { return lib().QlPoint_ShowForm(); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(lib().QlPoint_KiemtraXoa(), 0);
}

// A search by handle moves the line grid; a position that is no number is
// reported; "Xóa và thoát" empties the store.
TEST_F(SurveyWindows, TheLineStoreFindsALineAndEmptiesItselfOnItsClosingCommand) {
  pushLines();
  ASSERT_EQ(lib().QlLine_GetSize(), 12);
  std::wstring found, message;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFQlLine");
    check(f, "TFQlLine");
    HWND ed = d.control(f, "ed"), lines = d.control(f, "DBG_QlLine");
    d.click(ed);
    d.chars(ed, L"3B05");
    d.click(d.control(f, "Button2"));
    d.until([&] { return selectedRow(lines) >= 0 && cellText(lines, selectedRow(lines), 1) == L"3B05"; }, "the line 3B05");
    found = cellText(lines, selectedRow(lines), 1);
    d.selectAll(ed);
    d.chars(ed, L"x");
    d.click(d.control(f, "Button3"));
    HWND box = d.systemDialog();
    message = messageOf(box);
    d.answer(box, IDOK);
    d.gone(box);
    d.click(d.control(f, "Button1"));
    d.gone(f);
  }, [] { return lib().QlLine_ShowForm(); });
  EXPECT_EQ(r, 2);
  EXPECT_EQ(found, L"3B05");
  EXPECT_EQ(message, L"'x' is not a valid integer value");
  EXPECT_EQ(lib().QlLine_GetSize(), 0);
}

// With its grids shown, the point errors computed and a point found by its
// number, the reload closes with "Đánh dấu điểm lỗi"; the host that offers
// neither command sees them hidden, and "Thoát" closes with 0.
TEST_F(SurveyWindows, ThePointReloadShowsItsTablesAndClosesWithTheCommandChosen) {
  pushReload(1);
  std::wstring number, error, firstLine;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFQlDiem");
    HWND points = d.control(f, "DBGrid1");
    EXPECT_EQ(rows(points), 0) << "detached until ticked";
    d.click(d.control(f, "cb1"));
    d.until([&] { return rows(points) == 8; }, "the points");
    d.menu(f, "Tinhsaisodiem1");
    check(f, "TFQlDiem");
    HWND edit = d.control(f, "Edit1");
    d.click(edit);
    d.chars(edit, L"5");
    d.key(edit, VK_RETURN);
    d.until([&] { return selectedRow(points) >= 0 && cellText(points, selectedRow(points), 0) == L"5"; }, "the point 5");
    number = cellText(points, selectedRow(points), 0);
    error = cellText(points, selectedRow(points), 5);
    firstLine = textOf(d.control(f, "RE_baoloi"));
    d.click(d.control(f, "BDd"));
    d.gone(f);
  }, [] { return lib().QlDiem_ShowForm(1); });
  EXPECT_EQ(r, 2);
  EXPECT_EQ(number, L"5");
  EXPECT_FALSE(error.empty()) << "the point errors are computed";
  EXPECT_EQ(firstLine.rfind(w("Đây là bảng báo lỗi"), 0), 0u);

  bool hidden = false;
  r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFQlDiem");
    hidden = !IsWindowVisible(d.control(f, "BOk")) && !IsWindowVisible(d.control(f, "BDd"));
    check(f, "TFQlDiem without its transfer commands");
    d.click(d.control(f, "BCl"));
    d.gone(f);
  }, [] { return lib().QlDiem_ShowForm(0); });
  EXPECT_EQ(r, 0);
  EXPECT_TRUE(hidden);
}

// A class width typed, the classes computed and ordered by their share: with
// "To Acad" down, Enter on the rarest height closes with 1 and the host reads
// its handle. The legacy mode shows the captions' bytes.
TEST_F(SurveyWindows, TheRarestHeightIsChosenByEnterWhileToAcadIsDown) {
  pushHeights();
  std::wstring height, bound;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFqlcaodo1");
    check(f, "TFqlcaodo1");
    HWND kc = d.control(f, "E_kc"), grid = d.control(f, "DBG_caodo");
    d.click(kc);
    d.selectAll(kc);
    d.keys(kc, "0.5");
    d.click(d.control(f, "ToolButton3"));
    d.click(d.control(f, "ToolButton2"));
    d.click(d.control(f, "TB_Toacad"));
    d.row(grid, 0);
    d.until([&] { return cellText(grid, 0, 4) == L"8.33" && selectedRow(grid) == 0; }, "the rarest class first");
    height = cellText(grid, 0, 2);
    bound = cellText(grid, 0, 3);
    d.key(grid, VK_RETURN);
    d.gone(f);
  }, [] { return lib().Qlcaodo1_ShowForm(); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(height, L"14.000") << "the height in its display format";
  EXPECT_EQ(bound, L"14.5");
  EXPECT_EQ(std::string(lib().Qlcaodo1_TraveHand()), "4C05");

  ASSERT_EQ(lib().set("Display.TextMode", "legacy"), 1);
  std::wstring label;
  r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFqlcaodo1");
    label = textOf(d.control(f, "Label1"));
    d.click(d.control(f, "Button2"));
    d.gone(f);
  }, [] { return lib().Qlcaodo1_ShowForm(); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(label, asLegacy(TV3("Khoảng chia :")));
}

// Moving in the measurements moves the computed grid to the same handle (or
// past its end); "Tìm điểm trên Acad" closes with 1 on the chosen measurement.
TEST_F(SurveyWindows, TheMeasurementChosenIsTheOneTheHostFindsInTheDrawing) {
  pushMeasurements();
  int withoutComputed = -2;
  std::wstring computed;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFsolieu");
    check(f, "TFsolieu");
    HWND left = d.control(f, "DBGrid1"), right = d.control(f, "DBGrid2");
    d.row(left, 6);  // measurement 7: nothing computed for it
    d.until([&] { return selectedRow(left) == 6; }, "the measurement 7");
    withoutComputed = selectedRow(right);
    d.row(left, 1);
    d.until([&] { return selectedRow(right) == 1; }, "the computed values of measurement 2");
    computed = cellText(right, 1, 0);
    d.menu(f, "Timdiem1");
    d.gone(f);
  }, [] { return lib().Qlsldo_Showform(1); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(withoutComputed, 5) << "past the last computed record: the last row stays current";
  EXPECT_FALSE(computed.empty());
  EXPECT_EQ(std::string(lib().Qlsldo_travehand(-1)), "5D02");
}

// A rectangle deleted with the navigator is gone from the file when the
// dialog closes: a library that loads the file again no longer finds it.
TEST_F(SurveyWindows, ALimitWindowDeletedInTheListIsGoneFromItsFile) {
  landtest::TempDir dir("win32_limits");
  std::string file = (dir.dir() / "limits.tdg").string();
  pushLimits(file);
  ASSERT_EQ(lib().Ftdgh_kt(512400.0, 2345675.0), 1);
  std::wstring confirm;
  driven(d, [&](Driver &d) {
    HWND f = d.form("TFtdgh");
    check(f, "TFtdgh");
    HWND grid = d.control(f, "dbg_tdgh");
    d.row(grid, 1);
    d.until([&] { return selectedRow(grid) == 1; }, "the pond");
    d.click(d.control(f, "DBNavigator1.delete"));
    HWND box = d.systemDialog();
    confirm = messageOf(box);
    d.answer(box, IDOK);
    d.until([&] { return rows(grid) == 2; }, "two rectangles left");
    d.click(d.control(f, "Button1"));
    d.gone(f);
  }, [&] { lib().Ftdgh_show(1, file.c_str()); return 0; });
  EXPECT_EQ(confirm, L"Delete record?");
  lib().FreeFormBd1();
  lib().Ftdgh_show(0, file.c_str());
  EXPECT_EQ(lib().Ftdgh_kt(512400.0, 2345675.0), 0);
  EXPECT_EQ(lib().Ftdgh_kt(512350.0, 2345620.0), 1);
}

}  // namespace
}  // namespace win32test
