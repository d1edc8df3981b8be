// The layer dialog, the certificate content, the conversion tables, the notes
// and the drawing output options with no automation handler set, driven
// through window messages only; each ends in what its export returns or the
// exports read back, and each form (each page of a form with pages) passes
// the layout check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/lib.h"
#include "win32/catalog_tables.h"
#include "win32/driver.h"
#include "win32/window_fixture.h"
#include "win32/layout_check.h"

#include <commctrl.h>
#include <windows.h>

namespace win32test {
namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

// Cuts each UTF-16 unit down to one byte, so only ASCII comes through readable. That is enough for
// the message text compared below and for failure output; Vietnamese text has to be compared as
// wide strings instead.
std::string narrow(const std::wstring &s) { return std::string(s.begin(), s.end()); }

// Binary mode keeps each CR LF as it stands on disk, which the comparisons with "\r\n" below
// depend on. A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::wstring &path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// GetTempPathW ends its path with a backslash, so the name is appended without a separator.
std::wstring tempPath(const wchar_t *name) {
  wchar_t tmp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, tmp);
  return std::wstring(tmp) + name;
}

// Clicks the tab of page i of a page control.
void tab(Driver &d, HWND tabs, int i) {
  RECT r{};
  SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
  d.clickAt(tabs, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // Waits for the tab control's own selection only. Callers wait again for a control of the page
  // to become visible before they check or use it.
  d.until([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == i; }, "page " + std::to_string(i));
}

// Double-clicks a grid's cell and types into its in-place editor.
void editCell(Driver &d, HWND form, HWND grid, int row, int col, const std::string &text) {
  RECT r{};
  // LVM_GETSUBITEMRECT reads its arguments from the rectangle it fills: top carries the column and
  // left the part wanted. Both must be set before the call and hold coordinates after it.
  r.top = col;
  r.left = LVIR_LABEL;
  SendMessageW(grid, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  d.clickAt(grid, r.left + 4, (r.top + r.bottom) / 2, true);
  HWND cell = nullptr;
  d.until([&] {
    // The editor is looked for among the form's direct children, not inside the grid. Having no
    // name tells it from the form's own edits, and being visible rules out a hidden one.
    for (HWND h = GetWindow(form, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
      if (classOf(h) == "Edit" && nameOf(h).empty() && IsWindowVisible(h)) cell = h;
    return cell != nullptr;
  }, "the cell's editor");
  d.selectAll(cell);
  d.keys(cell, text);
  d.key(cell, VK_RETURN);
  // The editor must be gone before the caller goes on, so that the next click does not meet a cell
  // still being edited.
  d.gone(cell);
}

// The tool tip a form shows for a control.
struct FindHint {
  // Carried through the enumeration's LPARAM: form and control go in, text comes out and stays
  // empty when no tool tip window of the form is found.
  HWND form, control;
  std::wstring text;
};

BOOL CALLBACK findHint(HWND h, LPARAM lp) {
  auto *f = reinterpret_cast<FindHint *>(lp);
  // TRUE goes on to the next window. Tool tips of other forms on the same thread are passed over
  // by their owner; the first one owned by this form ends the search.
  if (classOf(h) != "tooltips_class32" || GetWindow(h, GW_OWNER) != f->form) return TRUE;
  wchar_t buf[256] = {};
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = f->form;
  // A tool is identified by hwnd and uId together, here the form and the control's handle. If the
  // tool tip has no such tool, buf keeps its zeros and the hint reads as empty.
  ti.uId = reinterpret_cast<UINT_PTR>(f->control);
  ti.lpszText = buf;
  SendMessageW(h, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&ti));
  f->text = buf;
  return FALSE;
}

std::wstring hintOf(HWND form, HWND control) {
  FindHint find{form, control, {}};
  // Tool tips are top-level windows, so a walk over the form's children would miss them. The
  // enumeration finishes before it returns, which lets the callback write into the local struct.
  EnumThreadWindows(GetWindowThreadProcessId(form, nullptr), findHint, reinterpret_cast<LPARAM>(&find));
  return find.text;
}

class CatalogTables : public WindowTest {};

TEST_F(CatalogTables, TheLayerDialogsFloorBarsFollowTheLayerAndGiveTheMask) {
  // The outputs start at -1, which no expected result equals, so one left unwritten fails. The
  // mask starts at 1, and the clicks on b02 and b11 bring it to 1 + 2 + 512 = 515.
  int mask = 1, layer = -1, group = -1, which = -1;
  bool barsOffPastSix = false, captionGreyed = false, barsBack = false;
  std::wstring floorHint;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFltla38");
    HWND tabs = d.control(f, "PageControl1");
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1) << "the record-A page first";
    check(f, "TFltla38 record-A page");
    tab(d, tabs, 0);
    d.until([&] { return IsWindowVisible(d.control(f, "rg1[0]")); }, "the house page");
    check(f, "TFltla38 house page");
    floorHint = hintOf(f, d.control(f, "b01"));
    // Both floors are chosen before the bars are disabled and enabled again, so the final mask
    // also shows that the choice outlives a layer without floors.
    d.click(d.control(f, "b02"));
    d.click(d.control(f, "b11"));
    d.click(d.control(f, "rg1[7]"));  // "Đường": no floors
    HWND b01 = d.control(f, "b01"), b11 = d.control(f, "b11"), cb2 = d.control(f, "cb2"), floors = nullptr;
    // The caption is found by its text among the form's direct children.
    for (HWND h = GetWindow(f, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
      if (textOf(h) == w("Tầng")) floors = h;
    // Counts the enabled controls: 0 means all three are off and 3 all are on. A value between
    // keeps the wait going, so a bar switched only in part does not pass.
    auto enabled = [&] { return IsWindowEnabled(b01) + IsWindowEnabled(b11) + IsWindowEnabled(cb2); };
    d.until([&] { return enabled() == 0; }, "the floor bars disabled", 5000);
    barsOffPastSix = true;
    // The null test matters: IsWindowEnabled gives 0 for a null handle, so a caption that was not
    // found would otherwise count as greyed.
    d.until([&] { return floors && !IsWindowEnabled(floors); }, "the bar's caption greyed", 5000);
    captionGreyed = true;
    d.click(d.control(f, "rg1[3]"));  // "Cửa"
    d.until([&] { return enabled() == 3; }, "the floor bars enabled", 5000);
    barsBack = true;
    d.click(d.control(f, "OK1"));
    d.gone(f);
  }, [&] { return lib().ShowFormLtLa38(&mask, &layer, &group, &which); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(floorHint, L"T1") << "the floor button's hint as its tool tip";
  EXPECT_TRUE(barsOffPastSix);
  EXPECT_TRUE(captionGreyed) << "the bar's caption greys with it";
  EXPECT_TRUE(barsBack);
  EXPECT_EQ(layer, 3);
  EXPECT_EQ(group, 0);
  EXPECT_EQ(which, 1);
  EXPECT_EQ(mask, 1 | 2 | 512);
}

TEST_F(CatalogTables, TheCertificateShowsItsVniFieldsAndEnterFillsTheFloorArea) {
  std::string fields = certificateFields();
  int flags = 0, district = 2;
  std::wstring owner, structure;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFnoidung38");
    check(f, "TFnoidung38");
    // Texts are read while the form is open, since its windows no longer exist once the export has
    // returned.
    owner = textOf(d.control(f, "hoten"));
    structure = textOf(d.control(f, "hientrang"));
    HWND dk2 = d.control(f, "dk2");
    // Block 2 has to start disabled, or the wait after the click would prove nothing.
    EXPECT_FALSE(IsWindowEnabled(dk2));
    d.click(d.control(f, "btdk2"));
    d.until([&] { return IsWindowEnabled(dk2) != 0; }, "block 2 switched on");
    d.click(d.control(f, "Q12"));
    HWND floors = d.control(f, "sotang");
    d.click(floors);
    d.selectAll(floors);
    d.keys(floors, "3");
    // Enter in the built area: the floor area takes it and block 1 comes on.
    HWND built = d.control(f, "dtnha");
    d.click(built);
    // Nothing is typed here: Enter alone passes on the area already in the field, which comes back
    // as "120" in field 12.
    d.key(built, VK_RETURN);
    HWND dk1 = d.control(f, "dk1");
    d.until([&] { return IsWindowEnabled(dk1) != 0; }, "block 1 switched on");
    d.click(d.control(f, "OK"));
    d.gone(f);
  }, [&] { return lib().ShowFormM38(fields.c_str(), &flags, &district); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(owner, w("Nguyễn Văn Hùng"));
  EXPECT_EQ(structure, w("Tường gạch, mái tole"));
  EXPECT_EQ(flags, 1 | 2);
  EXPECT_EQ(district, 12);
  std::vector<std::string> out;
  std::stringstream ss(lib().ResultM38());
  for (std::string k; std::getline(ss, k, '?');) out.push_back(k);
  // An assertion that ends the test, because the lines below index up to field 29 and a shorter
  // result would be read out of range.
  ASSERT_EQ(out.size(), 31u);
  EXPECT_EQ(out[12], "120") << "the floor area";
  EXPECT_EQ(out[29], "3") << "the floors typed";
  EXPECT_EQ(out[1], bytes(R"(Nguye\xE3n Va\xEAn Hu\xF8ng)")) << "the owner's VNI bytes kept";
  EXPECT_FALSE(out[16].empty()) << "block 1 has its default text";
}

// The legacy mode: the VNI fields in their VNI font, the TCVN3 captions in a
// TCVN3 font, each byte as its Windows-1252 character; typed text is kept as
// its bytes.
TEST_F(CatalogTables, TheCertificateInTheLegacyModeShowsItsBytesInTheirFonts) {
  std::string fields = certificateFields();
  int flags = 0, district = 2;
  // The mode is a setting of the library, not of the form: it is set before the form opens and put
  // back afterwards so that later tests run in Unicode.
  ASSERT_EQ(lib().set("Display.TextMode", "legacy"), 1);
  std::wstring owner, ownerFont, caption, captionFont;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFnoidung38");
    HWND name = d.control(f, "hoten");
    owner = textOf(name);
    ownerFont = Driver::fontOf(name);
    HWND defaults = d.control(f, "CBsetdk");
    caption = textOf(defaults);
    captionFont = Driver::fontOf(defaults);
    HWND house = d.control(f, "sonha");
    d.click(house), d.selectAll(house), d.chars(house, L"12\u00F1");  // "12đ" in VNI
    d.until([&] { return textOf(house) == L"12\u00F1"; }, "the typed bytes");
    d.click(d.control(f, "OK"));
    d.gone(f);
  }, [&] { return lib().ShowFormM38(fields.c_str(), &flags, &district); });
  ASSERT_EQ(lib().set("Display.TextMode", "unicode"), 1);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(owner, L"Nguye\u00E3n Va\u00EAn Hu\u00F8ng");
  EXPECT_EQ(ownerFont, L"VNI-Times");
  // The bytes are shown unconverted: TCVN3 writes "Đ" as byte A7, which Windows-1252 shows as the
  // section sign that begins this caption.
  EXPECT_EQ(caption, L"\u00A7\u00C6t c\u00B8c \u00A7K qui ho\u00B9ch m\u00C6c \u00AE\u00DEnh");
  EXPECT_EQ(captionFont, L"VK Sans Serif");
  // The question marks are the field separators, so the match needs a whole field holding "12" and
  // the single byte F1.
  EXPECT_NE(std::string(lib().ResultM38()).find("?12\xF1?"), std::string::npos);
}

TEST_F(CatalogTables, TheConversionTablesAreEditedInTheGridAndWrittenToTheirFile) {
  loadConversionTables();
  int cm = -1, pl = -1, famis = -1;
  std::wstring confirmation;
  int rows = 0;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFAcadToMF");
    check(f, "TFAcadToMF");
    HWND layers = d.control(f, "DBGrid1");
    // The qualifier is needed because the local variable rows hides the function of that name.
    rows = win32test::rows(layers);
    // By name: Ghichu, Leduong, Nhanthua, Ranhthua, Tam, ...; "Tam" to level 62.
    editCell(d, f, layers, 4, 1, "62");
    d.click(d.control(f, "cb_chuyenpl"));
    d.click(d.control(f, "Button3"));
    // The message box has to be answered and gone before the form's OK is clicked.
    HWND box = d.systemDialog();
    confirmation = messageOf(box);
    d.answer(box, IDOK);
    d.gone(box);
    d.click(d.control(f, "OK"));
    d.gone(f);
  }, [&] { return lib().AcadToMF_ShowForm(&cm, &pl, &famis); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(rows, 8);
  EXPECT_EQ(cm, 0);
  EXPECT_EQ(pl, 1);
  EXPECT_EQ(famis, 0);
  EXPECT_EQ(lib().AcadToMF_LayLayerMF("Tam"), 62);
  EXPECT_EQ(lib().AcadToMF_LayFontMF("Nhan thua"), 2) << "the MicroStation font's number";
  EXPECT_EQ(narrow(confirmation), "Da ghi ra file [c:\\chuyen_acad_Famis.txt]");
  std::string file = readFile(L"c:\\chuyen_acad_Famis.txt");
  // The line breaks on both sides make this a whole-line match, so "Tam 620" would not pass.
  EXPECT_NE(file.find("\r\nTam 62\r\n"), std::string::npos) << file;
}

TEST_F(CatalogTables, NotesTakeAFileFromTheOpenDialogLoseOneAndAreSavedAndKept) {
  loadNotes();
  std::wstring added = tempPath(L"landreg-note.txt"), saved = tempPath(L"landreg-notes-out.txt");
  { std::ofstream(added.c_str(), std::ios::binary) << "Ranh thua moi\r\nCanh 12.5 m\r\n"; }
  // Removes a file left by an earlier run; otherwise the wait for the saved notes would be met
  // before anything was saved.
  DeleteFileW(saved.c_str());
  int files = 0;
  int r = driven(d, [&](Driver &d) {
    HWND f = d.form("TFAddfiletext");
    check(f, "TFAddfiletext");
    HWND list = d.control(f, "lb1");
    d.click(d.control(f, "TBThemfile"));
    HWND open = d.systemDialog();
    d.fileName(open, added);
    d.gone(open);
    // Two files are listed at the start, so the added one makes three.
    d.until([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 3; }, "the added file listed");
    files = 3;
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    d.clickAt(list, item.left + 4, (item.top + item.bottom) / 2);
    d.click(d.control(f, "TBXoatheofile"));
    d.until([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 2; }, "the first file removed");
    d.click(d.control(f, "TBSave"));
    HWND save = d.systemDialog();
    d.fileName(save, saved);
    d.gone(save);
    d.until([&] { return GetFileAttributesW(saved.c_str()) != INVALID_FILE_ATTRIBUTES; }, "the saved notes");
    d.click(d.control(f, "TBLuu"));
    d.gone(f);
  }, [&] { return lib().Addfiletext_Xem(); });
  EXPECT_EQ(r, 1) << "kept in the drawing";
  EXPECT_EQ(files, 3);
  std::string text;
  int n = 0;
  // The export hands out one line a call and reports through n: a negative value means the end,
  // and the text of that call is not added. Each line gets CR LF back so that the result can equal
  // the saved file byte for byte.
  for (const char *line = lib().Addfiletext_Ra(&n); n >= 0; line = lib().Addfiletext_Ra(&n)) text += std::string(line) + "\r\n";
  EXPECT_EQ(text.find("ghichu"), std::string::npos) << text;
  EXPECT_NE(text.find("[C:\\hoso\\danhsach.txt]"), std::string::npos) << text;
  EXPECT_NE(text.find("Ranh thua moi\r\nCanh 12.5 m\r\n"), std::string::npos) << text;
  EXPECT_EQ(readFile(saved), text);
}

TEST_F(CatalogTables, TheOptionsDialogListsTheDrawingsShowsEachPageAndEndsByItsButtons) {
  std::wstring folder = optionsDrawingsFolder();
  int selected = 0, listed = 0;
  std::wstring title, drive;
  int cancelled = driven(d, [&](Driver &d) {
    HWND f = d.form("TFFile");
    title = textOf(f);
    drive = textOf(d.control(f, "DriveComboBox1"));
    HWND files = d.control(f, "FileListBox1");
    listed = static_cast<int>(SendMessageW(files, LB_GETCOUNT, 0, 0));
    d.click(d.control(f, "BSelectAll"));
    d.until([&] { return SendMessageW(files, LB_GETSELCOUNT, 0, 0) == 3; }, "every drawing selected");
    selected = 3;
    HWND tabs = d.control(f, "PageControl1");
    const char *pages[] = {"Xuất", "Layer", "Text", "Fonts", "Linh tinh"};
    check(f, "TFFile page Xuất");
    // Page 0 is already showing and was checked above. The controls' names count from one, so page
    // 1 is recognised by CBXuly2. IsWindowVisible also needs every parent to be visible, so it
    // holds only once the page itself is shown.
    for (int i = 1; i < 5; ++i) {
      tab(d, tabs, i);
      d.until([&] { return IsWindowVisible(d.control(f, "CBXuly" + std::to_string(i + 1))) != 0; }, pages[i]);
      check(f, std::string("TFFile page ") + pages[i]);
    }
    // Escape goes to whichever control has the focus and must still reach the cancel button,
    // giving 2; Enter in the second run gives 1 in the same way.
    d.key(d.focus(), VK_ESCAPE);  // the cancel button
    d.gone(f);
  }, [] { return lib().ShowFfile(); });
  int confirmed = driven(d, [&](Driver &d) {
    HWND f = d.form("TFFile");
    d.key(d.focus(), VK_RETURN);  // the default button
    d.gone(f);
  }, [] { return lib().ShowFfile(); });
  EXPECT_EQ(title, L"landreg") << "a form without a caption has the library's name";
  // Compares just the first two characters, the drive letter and its colon, ignoring case, so any
  // text after them in the drive box does not matter.
  EXPECT_EQ(CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, drive.c_str(), 2, folder.c_str(), 2), CSTR_EQUAL)
      << "the folder's drive chosen: " << narrow(drive);
  EXPECT_EQ(listed, 3) << "the folder's three drawings";
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(cancelled, 2);
  EXPECT_EQ(confirmed, 1);
}

}  // namespace
}  // namespace win32test
