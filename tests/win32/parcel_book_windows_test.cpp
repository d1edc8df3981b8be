// The parcel book family's windows with no automation handler set, driven
// through window messages only: the book dialog with its calculator, cell
// editing, menu shortcut, input box, open dialog and replace-and-filter
// companion, the small book and the planning table. Each ends in the
// export's action code and the records the host reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "parcel_book/TFQlThuaB3.h"
#include "support/lib.h"
#include "support/scratch.h"
#include "win32/book.h"
#include "win32/driver.h"
#include "win32/window_fixture.h"
#include "win32/layout_check.h"
#include "ui/win32/front_end.h"

#include <commctrl.h>
#include <windows.h>

namespace win32test {
namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

std::vector<std::string> fields(const std::string &line) {
  std::vector<std::string> f;
  size_t at = 0;
  for (size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1) f.push_back(line.substr(at, tab - at));
  return f;
}

// The book's shown columns.
enum { cSoql = 0, cSocu = 4, cDtmoi = 8, cLoaidt = 9, cLrd = 10 };

class ParcelBookWindows : public WindowTest {
 protected:
  void TearDown() override {
    WindowTest::TearDown();
    lib().set("Display.TextMode", "unicode");
  }
  // The record lines the host walks after the update command, by handle.
  static std::map<std::string, std::vector<std::string>> walk() {
    std::map<std::string, std::vector<std::string>> out;
    // The handle first: the record line goes into the same result buffer.
    for (std::string h = lib().QlThuaB_HandVaNext(1, 0); !h.empty(); h = lib().QlThuaB_HandVaNext(1, 1)) {
      auto line = fields(lib().QlThuaB_DpToAcad());
      out[h] = line;
    }
    return out;
  }
};

// The host pushes the commune's labels and shows the book with no handler. A
// surveyor adds 30.2 m2 to the first parcel's new area with the calculator
// (double click on the cell, typing, Enter), types a land type into the
// second row's cell and an area kind into the third's pick list editor, renumbers with Ctrl+Alt+Q, rounds the new areas and
// runs the update command; the host walks the changed records back.
TEST_F(ParcelBookWindows, TheHostReadsBackWhatTheSurveyorChanged) {
  int n = loadBook();
  std::map<std::string, BookLabel> pushed;
  for (const BookLabel &l : bookLabels()) pushed[l.acad] = l;
  std::wstring first, rows, shownArea, result;
  int picks = 0;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFQlThuaB1");
    check(f, "TFQlThuaB1");
    HWND grid = d.control(f, "DBG1");
    rows = textOf(d.control(f, "Lsodong"));
    d.row(grid, 0);
    d.until([&] { return ListView_GetNextItem(grid, -1, LVNI_SELECTED) == 0; }, "the first row");
    first = cellText(grid, 0, cSocu);
    shownArea = cellText(grid, 0, cDtmoi);
    // The calculator takes the cell's text.
    POINT at = cellCentre(grid, 0, cDtmoi);
    d.clickAt(grid, at.x, at.y, true);
    HWND calc = d.control(f, "E_congtru");
    d.until([&] { return textOf(calc) == shownArea && d.focus() == calc; }, "the cell's text in the calculator", 5000,
            [&] {
              HWND h = d.focus();
              return " (it holds " + std::to_string(textOf(calc).size()) + " characters; the focus is on " +
                     (h ? classOf(h) + " " + nameOf(h) : "nothing") + ")";
            });
    d.chars(calc, L"+30.2");
    d.key(calc, VK_RETURN);
    d.until([&] { return textOf(d.control(f, "lTri")).rfind(L"= ", 0) == 0; }, "the calculator's result");
    result = textOf(d.control(f, "lTri"));
    // In-place editing: the second row's land type cell, F2, typing, Enter.
    at = cellCentre(grid, 1, cLrd);
    d.clickAt(grid, at.x, at.y);
    d.key(grid, VK_F2);
    HWND cell = nullptr;
    d.until([&] { return (cell = d.focus()) && classOf(cell) == "Edit" && GetParent(cell) == f; }, "the cell editor");
    d.selectAll(cell);
    d.chars(cell, L"BHK");
    d.key(cell, VK_RETURN);
    d.until([&] { return cellText(grid, 1, cLrd) == L"BHK"; }, "the typed land type in the grid");
    // A column with a pick list: the cell editor is a combo box holding it.
    at = cellCentre(grid, 2, cLoaidt);
    d.clickAt(grid, at.x, at.y);
    d.key(grid, VK_F2);
    d.until([&] { return (cell = d.focus()) && classOf(GetParent(cell)) == "ComboBox"; }, "the pick list's editor");
    picks = static_cast<int>(SendMessageW(GetParent(cell), CB_GETCOUNT, 0, 0));
    d.selectAll(cell);
    d.chars(cell, L"3");
    d.key(cell, VK_RETURN);
    d.until([&] { return cellText(grid, 2, cLoaidt) == L"3"; }, "the area kind from the pick list's editor");
    // The menu's shortcut renumbers the management numbers in the shown order.
    d.chord(grid, 'Q', true, true, false, [&] { return cellText(grid, 0, cSoql) == L"1"; }, "Ctrl+Alt+Q renumbering");
    d.menu(f, "mnLamtron");
    d.menu(f, "mnCapnhat");
  }, [] { return lib().QlThuaB_ShowForm(); });
  EXPECT_EQ(r, 14);
  EXPECT_EQ(rows, w("Số dòng : ") + std::to_wstring(n));
  // The first two rows, by their new management numbers (the walk hands the records over).
  std::string h1 = lib().QlThuaB_TimNhan(1), h2 = lib().QlThuaB_TimNhan(2), h3 = lib().QlThuaB_TimNhan(3);
  auto lines = walk();
  EXPECT_EQ(static_cast<int>(lines.size()), n) << "renumbering changed every record";
  // The first row: numbered 1, its new area plus 30 and rounded.
  ASSERT_TRUE(lines.count(h1));
  const BookLabel &l1 = pushed[h1];
  EXPECT_EQ(std::wstring(l1.socu.begin(), l1.socu.end()), first);
  EXPECT_EQ(std::wstring(l1.area.begin(), l1.area.end()), shownArea);
  double sum = std::stod(l1.area) + 30.2;
  EXPECT_EQ(lines[h1][8], std::to_string(std::lround(sum)));
  EXPECT_EQ(lines[h1][11], "1");
  wchar_t expect[32];
  swprintf(expect, 32, L"= %g", std::round(sum * 1000) / 1000);
  EXPECT_EQ(result, expect);
  // The second row: its land type as typed.
  ASSERT_TRUE(lines.count(h2));
  EXPECT_EQ(lines[h2][10], "BHK");
  EXPECT_EQ(lines[h2][1], "2");
  // The third: its area kind as typed into the pick list's editor.
  EXPECT_EQ(picks, 5);
  ASSERT_TRUE(lines.count(h3));
  EXPECT_EQ(lines[h3][9], "3");
}

// The replace-and-filter companion, the input box and the open dialog of the
// book's menu; the dialog ends with the discard command (18).
TEST_F(ParcelBookWindows, ItsCompanionInputBoxAndOpenDialog) {
  loadBook();
  landtest::TempDir dir("book_windows");
  std::string h1, socu;
  std::wstring openTitle;
  // The legal areas of two parcels of the first sheet, by old number.
  std::string areas = dir.path("areas.txt");
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFQlThuaB1");
    HWND grid = d.control(f, "DBG1");
    // Replace and filter: the land type of every LUC parcel becomes BHK.
    d.menu(f, "mnThaytheLoc");
    HWND k = d.form("TFQlThuaB2");
    check(k, "TFQlThuaB2");
    HWND filter = d.control(k, "Eloc");
    d.click(filter);
    d.selectAll(filter);
    d.chars(filter, L"lrd='LUC'");
    d.click(d.control(k, "CBThaythe"));
    d.click(d.control(k, "RGField[8]"));
    HWND value = d.control(k, "Emoi");
    d.click(value);
    d.chars(value, L"BHK");
    d.click(d.control(k, "BOK"));
    d.gone(k);
    // The input box: 2.5 added to every new area.
    d.menu(f, "mnCongthem");
    HWND in = d.form("TInputBox");
    check(in, "TInputBox");
    d.chars(d.control(in, "Value"), L"2.5");
    d.click(d.control(in, "OK"));
    d.gone(in);
    // The open dialog: legal areas from a text file, after the note about one sheet.
    d.menu(f, "mnBosungDt");
    HWND note = d.systemDialog();
    d.answer(note, IDOK);
    d.gone(note);
    HWND open = d.systemDialog();
    openTitle = textOf(open);
    d.fileName(open, std::wstring(areas.begin(), areas.end()));
    d.gone(open);
    d.until([&] {
      int rows = win32test::rows(grid);
      for (int i = 0; i < rows; ++i)
        if (cellText(grid, i, 7) == L"777") return true;
      return false;
    }, "the legal area read from the file");
    d.menu(f, "mnHuybo");
  }, [&] {
    h1 = lib().QlThuaB_TimNhan(1);  // pushed first
    socu = fields(lib().QlThuaB_DpToAcad())[4];
    std::ofstream(areas, std::ios::binary) << socu << "\t777\r\n";
    return lib().QlThuaB_ShowForm();
  });
  EXPECT_EQ(r, 18);
  EXPECT_EQ(openTitle, w("Mở file text")) << "its title is VNI bytes";
  // The host reads every record back by its management number (given in push order).
  auto labels = bookLabels();
  int luc = 0, legal = 0;
  for (size_t k = 0; k < labels.size(); ++k) {
    ASSERT_EQ(lib().QlThuaB_TimNhan(static_cast<int>(k) + 1), labels[k].acad);
    auto f = fields(lib().QlThuaB_DpToAcad());
    ASSERT_EQ(f.size(), 16u);
    SCOPED_TRACE(labels[k].acad);
    if (labels[k].lrd == "LUC") ++luc;
    EXPECT_EQ(f[10], labels[k].lrd == "LUC" ? "BHK" : labels[k].lrd);
    EXPECT_NEAR(std::stod(f[8]), std::stod(labels[k].area) + 2.5, 1e-9);
    if (f[7] == "777") {
      ++legal;
      EXPECT_EQ(f[4], socu);
    }
  }
  EXPECT_GT(luc, 0);
  EXPECT_EQ(legal, 1);
}

// The small book: a row chosen, the new areas rounded from the menu, "-->
// Acad" ends with 2; its font switch in the legacy mode shows the grid in
// the fonts the form names.
TEST_F(ParcelBookWindows, TheSmallBookRoundsAndGoesToTheDrawing) {
  loadSmallBook();
  auto labels = bookLabels();
  std::wstring vni, vk, caption;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFQlThuaBNho");
    check(f, "TFQlThuaBNho");
    d.row(d.control(f, "DBGrid1"), 3);
    d.menu(f, "mnLamtron");
    d.click(d.control(f, "BAcad"));
  }, [] { return lib().QlThuaBNho_ShowForm(); });
  EXPECT_EQ(r, 2);
  for (size_t k : {size_t{0}, labels.size() - 1}) {
    ASSERT_EQ(lib().QlThuaBNho_TimNhan(static_cast<int>(k) + 1), labels[k].acad);
    auto f = fields(lib().QlThuaBNho_DpToAcad());
    ASSERT_EQ(f.size(), 11u);
    EXPECT_EQ(f[8], std::to_string(std::lround(std::stod(labels[k].area)))) << labels[k].acad;
  }
  ASSERT_EQ(lib().set("Display.TextMode", "legacy"), 1);
  r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFQlThuaBNho");
    caption = textOf(f);
    HWND grid = d.control(f, "DBGrid1");
    vni = Driver::fontOf(grid);
    d.click(d.control(f, "CB_Font"));
    d.until([&] { return (vk = Driver::fontOf(grid)) != vni; }, "the grid's other font");
    d.click(d.control(f, "BCancel"));
  }, [] { return lib().QlThuaBNho_ShowForm(); });
  EXPECT_EQ(r, 0);
  // The caption's TCVN3 bytes, each as its Windows-1252 character.
  std::string bytes = lib().get("TFQlThuaBNho.Caption");
  std::wstring legacy(bytes.size(), L'\0');
  MultiByteToWideChar(1252, 0, bytes.data(), static_cast<int>(bytes.size()), legacy.data(),
                      static_cast<int>(legacy.size()));
  EXPECT_EQ(caption, legacy);
  EXPECT_NE(caption, w("Quản lý thửa hồ sơ B nhỏ"));
  EXPECT_EQ(vni, L"VNI-Helve-Condense");
  EXPECT_EQ(vk, L"VK Sans Serif");
}

// The planning table: its area column in its display format, the total
// from the menu, the text export through the save dialog, Close ends with 1.
TEST_F(ParcelBookWindows, ThePlanningTableTotalsExportsAndCloses) {
  int n = loadPlanning();
  lib().Qhsdd_AcadToDp("PX1\t0\t12.26\tLUC\tODT\t2030\t");
  landtest::TempDir dir("planning_windows");
  std::string out = dir.path("planning.txt");
  std::wstring total, shown;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFqhsdd");
    check(f, "TFqhsdd");
    HWND grid = d.control(f, "DBGrid1");
    d.menu(f, "mnTheoDt");
    d.until([&] { return cellText(grid, 0, 1) == L"12.3"; }, "the area in its display format", 5000,
            [&] { return " (it shows " + std::to_string(cellText(grid, 0, 1).size()) + " characters)"; });
    shown = cellText(grid, 0, 1);
    d.menu(f, "mnTongDt");
    d.until([&] { return textOf(d.control(f, "Lghichu")).rfind(L"[dt] = ", 0) == 0; }, "the total");
    total = textOf(d.control(f, "Lghichu"));
    d.menu(f, "mnInText");
    HWND save = d.systemDialog();
    d.fileName(save, std::wstring(out.begin(), out.end()));
    d.gone(save);
    d.until([&] { return std::filesystem::exists(out); }, "the exported text");
    d.click(d.control(f, "BClose"));
  }, [] { return lib().Qhsdd_ShowForm(); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(shown, L"12.3");
  double sum = 12.26;
  for (const BookLabel &l : bookLabels()) sum += std::stod(l.area);
  wchar_t expect[64];
  swprintf(expect, 64, L"[dt] = %.1f", sum);
  EXPECT_EQ(total, expect);
  std::ifstream text(out, std::ios::binary);
  int lines = 0;
  for (std::string line; std::getline(text, line);) ++lines;
  EXPECT_EQ(lines, n + 1);
}

// The free import's column choice, which no export and no visible command
// of the library shows: this program's own copy of the parcel book shows it
// through its own copy of the window front end. OK refuses a choice without
// the link column, then a column above 15, then takes the choice.
TEST_F(ParcelBookWindows, TheFreeImportsColumnChoiceRefusesWhatItCannotRead) {
  land::ui::win32::syncAllWindows();  // this program's front end, linked in
  land::parcel_book::TFQlThuaB3 form;
  form.linkColumns();
  std::vector<std::wstring> said;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFQlThuaB3");
    check(f, "TFQlThuaB3");
    d.click(d.control(f, "CheckBox7"));
    d.click(d.control(f, "BOK"));
    d.formPastMessages("TFQlThuaB3", said);
    d.click(d.control(f, "CheckBox3"));
    HWND column = d.control(f, "UpDown7");
    d.click(column);
    d.selectAll(column);
    d.chars(column, L"16");
    d.click(d.control(f, "BOK"));
    d.formPastMessages("TFQlThuaB3", said);
    d.click(column);
    d.selectAll(column);
    d.chars(column, L"12");
    d.click(d.control(f, "BOK"));
  }, [&] { return form.showModal(); });
  EXPECT_EQ(r, land::ui::mrOk);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], w("Chưa xác định được dữ liệu liên kết"));
  EXPECT_EQ(said[1], w("Chương trình chưa xử lý trường hợp dữ liệu ở cột >15")) << "a message in VNI bytes";
  EXPECT_TRUE(form.cbs[2]->checked() && form.cbs[6]->checked());
  EXPECT_EQ(form.uds[6]->value(), 12);
  EXPECT_EQ(form.RGTach.itemIndex(), 1);  // TAB, as preset
}

}  // namespace
}  // namespace win32test
