/*
 * Collects the visible direct children of a form with their rectangles in its client coordinates,
 * then checks each one alone and after that each pair. Every problem becomes one line of text, and
 * an empty result means none was found. The form must be shown, because children of a hidden
 * window do not count as visible. Texts and fonts are asked for by sent messages, so the form's
 * thread must be handling messages meanwhile.
 */
#include "win32/layout_check.h"

#include <commctrl.h>

#include "win32/driver.h"

namespace win32test {

namespace {

struct Child {
  HWND hwnd;
  std::string name;
  std::string cls;
  RECT rect;  // in the form's client coordinates
  // Whether siblings may lie wholly inside this one without counting as an overlap.
  bool container;
};

// Measures one line in the control's own font, which has to be selected because a fresh device
// context holds the default one. '&' only marks the access key, so "&Open" is measured as "Open".
SIZE textSize(HWND h, const std::wstring &text) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));
  SIZE sz{};
  std::wstring t;
  for (wchar_t c : text)
    if (c != L'&') t += c;
  GetTextExtentPoint32W(dc, t.c_str(), static_cast<int>(t.size()), &sz);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return sz;
}

// Shared edges count as inside.
bool inside(const RECT &in, const RECT &out) {
  return in.left >= out.left && in.top >= out.top && in.right <= out.right && in.bottom <= out.bottom;
}

std::string rectText(const RECT &r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

}  // namespace

std::vector<std::string> layoutProblems(HWND form) {
  std::vector<std::string> out;
  RECT wr{};
  GetWindowRect(form, &wr);
  if (wr.right - wr.left > 1366 || wr.bottom - wr.top > 768)
    out.push_back("the window is larger than 1366 x 768: " + rectText(wr));
  RECT client{};
  GetClientRect(form, &client);
  std::vector<Child> kids;
  for (HWND h = GetWindow(form, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (!IsWindowVisible(h)) continue;
    Child c{h, nameOf(h), classOf(h), {}, false};
    if (c.name.empty()) {
      std::wstring t = textOf(h);
      c.name = "text \"" + std::string(t.begin(), t.end()) + "\"";
    }
    GetWindowRect(h, &c.rect);
    // From screen to client coordinates; the count of 2 treats the rectangle as its two corner
    // points.
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&c.rect), 2);
    LONG style = GetWindowLongW(h, GWL_STYLE);
    c.container = (c.cls == "Button" && (style & 0xF) == BS_GROUPBOX) || c.cls == "SysTabControl32" ||
                  (c.cls == "Static" && textOf(h).empty() && !(style & SS_OWNERDRAW) && !nameOf(h).empty());
    if (c.cls == "ComboBox") {
      RECT item{};
      GetWindowRect(h, &item);
      COMBOBOXINFO ci{};
      ci.cbSize = sizeof ci;
      // Takes the height of the closed box, with the margin below the item equal to the one above:
      // an item from 3 to 18 gives 21. If the call fails, the window's rectangle stays.
      if (GetComboBoxInfo(h, &ci)) c.rect.bottom = c.rect.top + (ci.rcItem.bottom + ci.rcItem.top);
    }
    kids.push_back(c);
  }
  for (const Child &c : kids) {
    if (!inside(c.rect, client)) out.push_back(c.name + " lies outside the window " + rectText(c.rect));
    std::wstring text = textOf(c.hwnd);
    LONG style = GetWindowLongW(c.hwnd, GWL_STYLE);
    int w = c.rect.right - c.rect.left, h = c.rect.bottom - c.rect.top;
    if (!text.empty() && (c.cls == "Static" || c.cls == "Button")) {
      SIZE sz = textSize(c.hwnd, text);
      // Starts from the bare text and adds room for the tick mark or the border, so an 80 px
      // caption on a push button needs 86.
      int need = sz.cx;
      int kind = style & 0xF;
      if (c.cls == "Button" && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON) &&
          !(style & BS_PUSHLIKE))
        need += GetSystemMetrics(SM_CXMENUCHECK) + 4;
      else if (c.cls == "Button" && kind == BS_GROUPBOX)
        need += 12;
      else if (c.cls == "Button")
        need += 6;
      bool wraps = c.cls == "Static" && h >= 2 * sz.cy;  // a label with room for lines breaks its words
      if (wraps) {
        HDC dc = GetDC(c.hwnd);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(c.hwnd, WM_GETFONT, 0, 0)));
        RECT r{0, 0, w, 0};
        // DT_CALCRECT draws nothing: it breaks the words at width w and sets r.bottom to the
        // height the lines need.
        DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
        ReleaseDC(c.hwnd, dc);
        if (r.bottom > h) out.push_back(c.name + "'s lines need " + std::to_string(r.bottom) + " px, have " + std::to_string(h));
      } else if (need > w) {
        out.push_back(c.name + "'s caption needs " + std::to_string(need) + " px, has " + std::to_string(w));
      }
      // One pixel of excess is let pass: text 14 px high fits in 13 but not in 12. A group box is
      // left out, as its height is that of its contents.
      if (kind != BS_GROUPBOX && sz.cy > h + 1)
        out.push_back(c.name + "'s caption is cut off: " + std::to_string(sz.cy) + " px high in " + std::to_string(h));
    }
    if (c.cls == "SysListView32" && (style & LVS_TYPEMASK) == LVS_REPORT) {
      HWND header = reinterpret_cast<HWND>(SendMessageW(c.hwnd, LVM_GETHEADER, 0, 0));
      int n = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
      for (int i = 0; i < n; ++i) {
        wchar_t buf[128] = {};
        LVCOLUMNW lc{};
        lc.mask = LVCF_TEXT | LVCF_WIDTH;
        lc.pszText = buf;
        lc.cchTextMax = 128;
        SendMessageW(c.hwnd, LVM_GETCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&lc));
        // The list view returns the width of the text alone, so 12 px are added for the space
        // around it: a 50 px title needs a column of 62.
        int need = static_cast<int>(SendMessageW(c.hwnd, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(buf))) + 12;
        if (need > lc.cx) out.push_back(c.name + "'s column " + std::to_string(i) + " is narrower than its title");
      }
    }
  }
  for (size_t i = 0; i < kids.size(); ++i)
    for (size_t j = i + 1; j < kids.size(); ++j) {
      const Child &a = kids[i], &b = kids[j];
      RECT x{};
      // Rectangles that only touch do not intersect, so one control may end at 100 where the next
      // begins.
      if (!IntersectRect(&x, &a.rect, &b.rect)) continue;
      // A container excuses only what it holds completely; a control that sticks out over its edge
      // is still reported.
      if ((a.container && inside(b.rect, a.rect)) || (b.container && inside(a.rect, b.rect))) continue;
      out.push_back(a.name + " " + rectText(a.rect) + " overlaps " + b.name + " " + rectText(b.rect));
    }
  return out;
}

}  // namespace win32test
