// The drawing catalogs' windows with no automation handler set, driven
// through window messages only: each form opened for real passes the layout
// check, is used as a surveyor uses it, and its export's outputs carry what
// was chosen or typed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/lib.h"
#include "win32/catalogs.h"
#include "win32/driver.h"
#include "win32/window_fixture.h"
#include "win32/layout_check.h"

#include <windows.h>

#include <commctrl.h>

namespace win32test {
namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

class Catalogs : public WindowTest {};

TEST_F(Catalogs, TheRecordAFrameReturnsWhatWasTypedAfterOkAndNothingAfterCancel) {
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFKhungHSA");
    check(f, "TFKhungHSA");
    typeInto(d, f, "EToso", L"4");
    typeInto(d, f, "EPhX", wide("Lâm Giang"));
    typeInto(d, f, "Edvdd", wide("Công ty Đo đạc"));
    typeInto(d, f, "Exoay", L"90");
    d.click(d.control(f, "OK"));
    d.gone(f);
  }, [] { return lib().ShowFormKhHSA(); });
  EXPECT_EQ(r, 1);
  // The typed Unicode comes back as TCVN3 (the name fields' font is a TCVN3 one).
  EXPECT_EQ(std::string(lib().ResultKhHSA()),
            bytes(R"(500;4;;L\xA9m Giang;;90;720;630;VN2000;3;;C\xABng ty \xA7o \xAE\xB9c;)"));
  r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFKhungHSA");
    d.key(d.control(f, "Etyle"), VK_ESCAPE);
    d.gone(f);
  }, [] { return lib().ShowFormKhHSA(); });
  EXPECT_EQ(r, 2);
  EXPECT_EQ(std::string(lib().ResultKhHSA()), "");
}

// How many of a picture list's images hold ink, and how many differ from
// the one before: real drawings, not empty or repeated boxes.
struct Inked {
  int count = 0, inked = 0, distinct = 0;
};
Inked inkOf(HWND listView) {
  Inked r;
  auto il = reinterpret_cast<HIMAGELIST>(SendMessageW(listView, LVM_GETIMAGELIST, LVSIL_NORMAL, 0));
  if (!il) return r;
  r.count = ImageList_GetImageCount(il);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(il, &cx, &cy);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, cx, cy);
  HGDIOBJ old = SelectObject(dc, bmp);
  std::vector<COLORREF> before;
  for (int i = 0; i < r.count; ++i) {
    RECT all{0, 0, cx, cy};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ImageList_Draw(il, i, dc, 0, 0, ILD_NORMAL);
    std::vector<COLORREF> px;
    int ink = 0;
    for (int y = 0; y < cy; ++y)
      for (int x = 0; x < cx; ++x) {
        px.push_back(GetPixel(dc, x, y));
        ink += px.back() != RGB(255, 255, 255);
      }
    r.inked += ink > cx / 2;
    r.distinct += px != before;
    before = px;
  }
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return r;
}

// Types into a grid cell in place: a double click opens its editor, Enter
// keeps the text. Returns how many picks the editor offered (its column's
// pick list in a drop-down combo box), 0 for a plain edit.
int typeInCell(Driver &d, HWND grid, int row, int col, const std::wstring &text) {
  POINT p = cellCentre(grid, row, col);
  d.clickAt(grid, p.x, p.y, true);
  HWND editor = nullptr;
  d.until([&] {
    editor = d.focus();
    return editor && classOf(editor) == "Edit" && nameOf(editor).empty();
  }, "the cell's editor");
  HWND combo = GetParent(editor);
  int picks = classOf(combo) == "ComboBox" ? static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)) : 0;
  d.selectAll(editor);
  d.chars(editor, text);
  d.key(editor, VK_RETURN);
  d.until([&] { return !IsWindow(editor); }, "the cell's editor closed");
  return picks;
}

// Clicks the item of a list box (or of a simple combo box's list) that shows text.
void clickItem(Driver &d, HWND list, const std::wstring &text) {
  if (classOf(list) == "ComboBox") {
    COMBOBOXINFO ci{};
    ci.cbSize = sizeof ci;
    GetComboBoxInfo(list, &ci);
    list = ci.hwndList;
  }
  int i = static_cast<int>(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(text.c_str())));
  if (i < 0) throw std::runtime_error("no list item " + std::string(text.begin(), text.end()));
  SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(i), 0);
  RECT rc{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
  d.clickAt(list, rc.left + 4, (rc.top + rc.bottom) / 2);
}

// The host's own use of a catalog: the land type dialog shown through its
// export with no handler, a person choosing with the mouse and keyboard, the
// host reading every choice back through the export's outputs and results.
TEST_F(Catalogs, TheHostReadsBackTheLandTypeStyleModeAndHeightAPersonChose) {
  int mode = -1, zero = -1;
  double height = 2.5;
  std::wstring jumped, shownHeight, dButton;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFloaird");
    check(f, "TFloaird");
    HWND list = d.control(f, "CBLoaird");
    shownHeight = textOf(d.control(f, "CBCao"));
    // The tool bar's VNI font is its buttons' too: the "Đ" button shows its VNI byte as "Đ".
    dButton = textOf(d.control(f, "ToolButton23"));
    // A letter of the tool bar jumps to the first item with that letter.
    d.click(d.control(f, "ToolButton12"));
    d.until([&] { return textOf(list) == wide("Nghĩa địa"); }, "the jump to N", 5000,
            [&] { return " (" + std::to_string(textOf(list).size()) + " characters)"; });
    jumped = textOf(list);
    clickItem(d, list, wide("ML=Mái lá"));
    d.until([&] { return textOf(list) == wide("ML=Mái lá"); }, "the clicked land type");
    d.click(d.control(f, "ChBviettac"));
    clickItem(d, d.control(f, "LBTstyle"), L"VnArial");
    d.until([&] { return textOf(d.control(f, "Ltstyle")) == L"VnArial"; }, "the chosen style");
    d.click(d.control(f, "RGchonkieu[3]"));
    HWND cao = d.control(f, "CBCao");
    COMBOBOXINFO ci{};
    ci.cbSize = sizeof ci;
    GetComboBoxInfo(cao, &ci);
    d.click(ci.hwndItem);
    d.selectAll(ci.hwndItem);
    d.chars(ci.hwndItem, L"3.5");
    d.click(d.control(f, "ChBdatgoc0"));
    d.click(d.control(f, "OK"));
    d.gone(f);
  }, [&] { return lib().ShowFormLrd(&mode, &zero, &height, kTextStyles.c_str()); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(shownHeight, L"2.5");
  EXPECT_EQ(jumped, wide("Nghĩa địa"));
  EXPECT_EQ(dButton, wide("Đ"));
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(zero, 1);
  EXPECT_EQ(height, 3.5);
  EXPECT_EQ(std::string(lib().ResultLrd()), "ML");
  EXPECT_EQ(std::string(lib().ResultTstyle()), "VnArial");
}

TEST_F(Catalogs, TheLegacyModeShowsTheLandTypeDialogsBytesInItsTcvn3AndVniFonts) {
  ASSERT_EQ(lib().set("Display.TextMode", "legacy"), 1);
  int mode = 0, zero = 0;
  double height = 1;
  std::wstring mode0, letter, letterFont, listFont, switchedFont;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFloaird");
    mode0 = textOf(d.control(f, "RGchonkieu[0]"));  // TCVN3 bytes as Windows-1252 characters
    HWND dButton = d.control(f, "ToolButton23");
    letter = textOf(dButton);  // the VNI byte of "Đ"
    letterFont = Driver::fontOf(dButton);
    HWND list = d.control(f, "CBLoaird");
    listFont = Driver::fontOf(list);
    d.click(d.control(f, "cbfont"));  // "Mã ABC": the catalog in the TCVN3 font
    d.until([&] { return Driver::fontOf(list) != listFont; }, "the other font");
    switchedFont = Driver::fontOf(list);
    d.key(d.control(f, "OK"), VK_ESCAPE);
    d.gone(f);
  }, [&] { return lib().ShowFormLrd(&mode, &zero, &height, kTextStyles.c_str()); });
  lib().set("Display.TextMode", "unicode");
  EXPECT_EQ(r, 2);
  EXPECT_EQ(mode0, L"T\u00F9 do");
  EXPECT_EQ(letter, L"\u00D1");
  EXPECT_EQ(letterFont, L"VNI-Times");
  EXPECT_EQ(listFont, L"VNI-Times");
  EXPECT_EQ(switchedFont, L"VK Sans Serif");
}

TEST_F(Catalogs, TheSymbolPictureChosenByAClickGivesItsBlockWithTheHeightTyped) {
  int mode = 0, scale = 1000;
  double factor = 0;
  Inked ink;
  std::wstring block;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFsymbol");
    check(f, "TFsymbol");
    HWND lv = d.control(f, "lv1");
    ink = inkOf(lv);
    d.row(lv, 24);  // "77a Lò nung, sấy"
    HWND grid = d.control(f, "DBGrid1");
    // The table follows the picture: its row of code 77a is the current one.
    d.until([&] { return cellText(grid, -1, 0) == L"77a"; }, "the grid on the picture's row");
    HWND height = d.control(f, "Etlcao");
    EXPECT_FALSE(IsWindowEnabled(height));
    d.click(d.control(f, "rgtlcao[1]"));
    d.until([&] { return IsWindowEnabled(height) && d.focus() == height; }, "the height factor enabled and focused");
    d.selectAll(height);
    d.chars(height, L"2.5");
    d.click(d.control(f, "OK"));
    d.gone(f);
  }, [&] { return lib().ShowFsymbol(&mode, &scale, &factor); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(ink.count, 28);
  EXPECT_EQ(ink.inked, 28);
  EXPECT_EQ(ink.distinct, 28);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(factor, 2.5);
  EXPECT_EQ(scale, 1000);
  EXPECT_EQ(std::string(lib().ResultSymbol()), "lonung1");
}

TEST_F(Catalogs, AHatchRowMadeFromAPictureAndALandTypeTypedInItsCellIsFoundByTheHost) {
  int source = 0, scale = 0, landPicks = -1, anglePicks = -1;
  Inked ink;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFHatch");
    check(f, "TFHatch");
    HWND lv = d.control(f, "lv1");
    ink = inkOf(lv);
    HWND grid = d.control(f, "DBG1");
    d.row(lv, 22);  // "p222b Lúa nước": the empty table gets its first row
    d.until([&] { return rows(grid) == 1; }, "the new row");
    landPicks = typeInCell(d, grid, 0, 0, L"LUC");
    anglePicks = typeInCell(d, grid, 0, 3, L"45");
    typeInto(d, f, "Etyle", L"2000");
    d.click(d.control(f, "rg1[1]"));
    d.click(d.control(f, "OK"));
    d.gone(f);
  }, [&] { return lib().ShowFHatch(&source, &scale); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(ink.count, 29);
  EXPECT_EQ(ink.inked, 29);
  EXPECT_EQ(ink.distinct, 29);
  EXPECT_EQ(landPicks, 44);  // the HSA land type codes
  EXPECT_EQ(anglePicks, 0);
  EXPECT_EQ(source, 1);
  EXPECT_EQ(scale, 2000);
  int angle = -1, hatchScale = -1;
  EXPECT_EQ(std::string(lib().ResultHatch("LUC", &angle, &hatchScale)), "p222b");
  EXPECT_EQ(angle, 45);
  EXPECT_EQ(hatchScale, 0);
}

TEST_F(Catalogs, AnObjectOfAFrameTemplateEditedInItsCellIsWhatTheHostWalksAfterOk) {
  addFrameObjects();
  FrameSettings out;
  std::wstring question;
  bool sortedDown = false;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFKhungbd");
    check(f, "TFKhungbd");
    HWND templates = d.control(f, "DBGrid2"), objects = d.control(f, "DBGrid1");
    d.row(templates, 0);  // A1
    d.until([&] { return rows(objects) == 8; }, "the objects of A1");
    // The sort buttons of the tool bar: "SX->STT" puts the objects in the order they were made.
    HWND byCreation = d.control(f, "TB_SXtheoSTT");
    d.click(byCreation);
    d.until([&] { return cellText(objects, 0, 1) == L"__MAU" && cellText(objects, 7, 1) == L"CIRCLE"; },
            "the objects in the order they were made");
    sortedDown = SendMessageW(byCreation, BM_GETCHECK, 0, 0) == BST_CHECKED &&
                 SendMessageW(d.control(f, "TB_SXtheoloaivadong"), BM_GETCHECK, 0, 0) == BST_UNCHECKED;
    int rect = -1;
    for (int i = 0; i < 8 && rect < 0; ++i)
      if (cellText(objects, i, 1) == L"RECTANG") rect = i;
    if (rect < 0) throw std::runtime_error("no RECTANG row");
    typeInCell(d, objects, rect, 5, L"15");  // DX1
    d.until([&] { return cellText(objects, rect, 5) == L"15"; }, "the typed DX1");
    d.click(d.control(f, "CB_Veluoi"));
    typeInto(d, f, "Emausotl", L"1000");
    d.click(d.control(f, "RG_Vitri[3]"));
    d.click(d.control(f, "OK"));
    // The edited template is not saved yet: the dialog asks, and No closes it.
    HWND ask = d.systemDialog();
    question = messageOf(ask);
    d.answer(ask, IDNO);
    d.gone(f);
  }, [&] { return showFrames(out); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(question, L"Co Save du lieu khong?");
  EXPECT_TRUE(sortedDown) << "the pressed sort button down, the others of its group up";
  EXPECT_EQ(out.drawGrid, 1);
  EXPECT_EQ(out.scale, 1000);
  EXPECT_EQ(out.position, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(out.style + 1), out.style[0]), "Arial");
  std::string walked;
  for (int first = 0;; first = 1) {
    std::string line = lib().Khungbd_LoaiNext(first);
    if (line.empty()) break;
    if (line.find("\tRECTANG\t") != std::string::npos) walked = line;
  }
  EXPECT_EQ(walked, "0\t0\t1A3\tA1\tRECTANG\tKhung\t15\t0\t720\t630\t1\t0.5\t0\tContinuous\t\t1\t");
}

}  // namespace
}  // namespace win32test
