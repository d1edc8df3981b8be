// The form window: creation, layout, the model's changes shown, and the
// messages of the window itself.
#include "ui/win32/window.h"

#include <algorithm>

#include "table/table.h"
#include "ui/win32/pictures.h"
#include "ui/win32/text.h"

#include <commctrl.h>

namespace land::ui::win32 {

namespace {

std::vector<FormWindow *> &windows() {
  // Never destroyed: the front end's registration closes what is left of it
  // while the library unloads, after the later statics are gone.
  static auto *list = new std::vector<FormWindow *>;
  return *list;
}

int dpiOf(HWND w) {
  using GetDpiForWindowFn = UINT(WINAPI *)(HWND);
  // Looked up at run time because older Windows versions do not export it; a direct import would
  // keep the module from loading there. Without it, or without an owner window, the screen's
  // resolution is used.
  static auto fn = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (fn && w) {
    if (UINT d = fn(w)) return static_cast<int>(d);
  }
  HDC dc = GetDC(nullptr);
  int d = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return d > 0 ? d : 96;
}

// The face that draws a font's bytes in the legacy mode: the toolkit's
// default face holds no Vietnamese letters, so its texts (TCVN3) are drawn in
// its TCVN3 counterpart of the same shape.
std::wstring legacyFace(const std::string &name) {
  if (sameText(name, "MS Sans Serif")) return L"VK Sans Serif";
  return toWide(name, false);
}

// The FormWindow passed to CreateWindowExW arrives with WM_NCCREATE and is kept in the window's
// user data; messages before that get the default handling. attach is given the handle before proc
// runs, because the first messages come while CreateWindowExW has not yet returned to create.
LRESULT CALLBACK formProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto *cs = reinterpret_cast<CREATESTRUCTW *>(lp);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto *w = reinterpret_cast<FormWindow *>(GetWindowLongPtrW(h, GWLP_USERDATA));
  if (!w) return DefWindowProcW(h, msg, wp, lp);
  w->attach(h);
  // Nothing crosses into the system's frames as an exception.
  try {
    return w->proc(msg, wp, lp);
  } catch (...) {
    return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace

// A horizontal dialog unit is a quarter of the base width, a vertical one an eighth of the base
// height. MulDiv rounds to the nearest pixel: 50 units at a base width of 7 are 87.5, so 88.
int dluX(int dlu, int baseX) { return MulDiv(dlu, baseX, 4); }
int dluY(int dlu, int baseY) { return MulDiv(dlu, baseY, 8); }

HINSTANCE moduleInstance() {
  static HINSTANCE inst = [] {
    HMODULE m = nullptr;
    // Finds the module that contains this function's address, which may be a DLL and not the
    // program. The reference count is left alone, so there is nothing to free.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&moduleInstance), &m);
    return m;
  }();
  return inst;
}

namespace {
// Created once and kept for the life of the process. A failure is kept as well, as
// INVALID_HANDLE_VALUE, which ManifestScope tests before it activates anything.
HANDLE manifestContext() {
  static HANDLE ctx = [] {
    ACTCTXW act{};
    act.cbSize = sizeof act;
    act.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    act.hModule = moduleInstance();
    act.lpResourceName = MAKEINTRESOURCEW(2);
    return CreateActCtxW(&act);
  }();
  return ctx;
}
}  // namespace

ManifestScope::ManifestScope() {
  HANDLE ctx = manifestContext();
  if (ctx != INVALID_HANDLE_VALUE) active_ = ActivateActCtx(ctx, &cookie_) != 0;
  // The common controls are started on the first window or dialog, under
  // this library's manifest (never while the library loads: user32 and
  // comctl32 may not be called under the loader lock).
  static const bool started = [] {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)started;
}

ManifestScope::~ManifestScope() {
  if (active_) DeactivateActCtx(0, cookie_);
}

std::wstring moduleTitle() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(moduleInstance(), path, MAX_PATH);
  std::wstring name(path);
  // Cuts the folder, then the extension from the last dot on: "C:\app\land.dll" becomes
  // "land.dll", then "land".
  if (auto slash = name.find_last_of(L"\\/"); slash != std::wstring::npos) name = name.substr(slash + 1);
  if (auto dot = name.find_last_of(L'.'); dot != std::wstring::npos) name = name.substr(0, dot);
  return name;
}

namespace {
// Plain storage: the class is unregistered while the library unloads, after
// the destructors of its later statics have run.
wchar_t g_formClass[64];
bool g_formClassRegistered = false;
}  // namespace

const wchar_t *formClassName() {
  if (!g_formClass[0]) {
    wsprintfW(g_formClass, L"LandUiForm.%p", static_cast<void *>(moduleInstance()));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = formProc;
    wc.hInstance = moduleInstance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = g_formClass;
    g_formClassRegistered = RegisterClassExW(&wc) != 0;
  }
  return g_formClass;
}

void unregisterFormClass() {
  if (!g_formClassRegistered) return;
  UnregisterClassW(g_formClass, moduleInstance());
  g_formClassRegistered = false;
}

FormWindow::FormWindow(Form &form) : form_(&form) { windows().push_back(this); }

// Order matters: the window leaves the list and the listeners first, so neither leads to an object
// half gone. Clearing the user data sends the messages of DestroyWindow to the default procedure.
// Each name property holds a global atom that has to be released, and the fonts go last because
// the controls use them until they are destroyed.
FormWindow::~FormWindow() {
  auto &v = windows();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  for (auto &[t, id] : listeners_) t->removeListener(id);
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    if (auto atom = reinterpret_cast<UINT_PTR>(RemovePropW(hwnd_, kNameProp))) GlobalDeleteAtom(static_cast<ATOM>(atom));
    for (auto &it : items_)
      if (it->hwnd)
        if (auto atom = reinterpret_cast<UINT_PTR>(RemovePropW(it->hwnd, kNameProp))) GlobalDeleteAtom(static_cast<ATOM>(atom));
    DestroyWindow(hwnd_);
  }
  if (menu_) DestroyMenu(menu_);
  for (auto &[f, h] : fonts_) DeleteObject(h);
  if (dialogFont_) DeleteObject(dialogFont_);
}

FormWindow *FormWindow::of(const Form &f) {
  for (FormWindow *w : windows())
    if (w->form_ == &f) return w;
  return nullptr;
}

const std::vector<FormWindow *> &FormWindow::all() { return windows(); }

// GetParent gives a popup's owner as well as a child's parent, so windows owned by this one count
// too.
bool FormWindow::owns(HWND h) const {
  for (; h; h = GetParent(h))
    if (h == hwnd_) return true;
  return false;
}

// The handle stays the window's property: the destructor deletes it, callers must not. In the
// Unicode mode every font maps to the dialog font; in the legacy mode one handle is made per
// distinct Font and reused.
HFONT FormWindow::fontFor(const Font &f) {
  if (textMode() == TextMode::Unicode) return dialogFont_;
  for (auto &[k, h] : fonts_)
    if (k == f) return h;
  std::wstring face = legacyFace(f.name);
  // Points become pixels: 10 pt at 96 dpi is 13. The negative sign asks for the height of the
  // characters without the internal leading.
  HFONT h = CreateFontW(-MulDiv(f.size, dpi_, 72), 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
  fonts_.emplace_back(f, h);
  return h;
}

bool FormWindow::create(HWND owner, bool modeless) {
  owner_ = owner;
  modeless_ = modeless;
  dpi_ = dpiOf(owner);
  layout_ = layout::findLayout(form_->className());
  // One font for the dialog: the system's message font, or the form's own
  // font in the legacy mode.
  if (textMode() == TextMode::Unicode) {
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    LOGFONTW lf = ncm.lfMessageFont;
    HDC sdc = GetDC(nullptr);
    int sysDpi = GetDeviceCaps(sdc, LOGPIXELSY);
    ReleaseDC(nullptr, sdc);
    lf.lfHeight = MulDiv(lf.lfHeight, dpi_, sysDpi > 0 ? sysDpi : 96);
    dialogFont_ = CreateFontIndirectW(&lf);
  } else {
    Font f = form_->font;
    std::wstring face = legacyFace(f.name);
    dialogFont_ = CreateFontW(-MulDiv(f.size, dpi_, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
  }
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dialogFont_);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SIZE sz{};
  GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &sz);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  baseY_ = tm.tmHeight > 0 ? tm.tmHeight : 13;
  baseX_ = std::max(1, static_cast<int>((sz.cx / 26 + 1) / 2));

  bool resizable = layout_ && layout_->resizable;
  // No WS_CLIPCHILDREN: group boxes leave their inside to the dialog's background.
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  DWORD ex = WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME;
  if (resizable) style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
  if (modeless) {
    style = WS_POPUP | WS_BORDER;
    ex = WS_EX_TOOLWINDOW;
  }
  if (form_->stayOnTop) ex |= WS_EX_TOPMOST;
  std::wstring caption = windowCaption();
  hwnd_ = CreateWindowExW(ex, formClassName(), caption.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, owner,
                          nullptr, moduleInstance(), this);
  if (!hwnd_) return false;
  // The form's class name, for whoever drives the window from outside.
  SetPropW(hwnd_, kNameProp,
           reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(GlobalAddAtomW(utf8ToWide(form_->className()).c_str()))));
  createMenu();
  createItems();
  createHints();

  // Size: the layout's natural size, at most the work area of the owner's
  // monitor (the layout then scrolls); centred on the owner.
  SIZE need = naturalPixels();
  RECT rc{0, 0, need.cx, need.cy};
  AdjustWindowRectEx(&rc, style, menu_ != nullptr, ex);
  RECT work = workArea();
  int w = std::min(static_cast<int>(rc.right - rc.left), static_cast<int>(work.right - work.left));
  int h = std::min(static_cast<int>(rc.bottom - rc.top), static_cast<int>(work.bottom - work.top));
  RECT around = work;
  if (owner && IsWindowVisible(owner) && !modeless) GetWindowRect(owner, &around);
  int x = around.left + ((around.right - around.left) - w) / 2;
  int y = around.top + ((around.bottom - around.top) - h) / 2;
  x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - w));
  y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - h));
  SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar that wraps takes more than AdjustWindowRectEx allowed: the
  // window grows by what the client area lacks, as far as the work area goes.
  RECT client{};
  GetClientRect(hwnd_, &client);
  int lackW = std::max(0, static_cast<int>(need.cx - client.right)), lackH = std::max(0, static_cast<int>(need.cy - client.bottom));
  if (lackW > 0 || lackH > 0) {
    w = std::min(w + lackW, static_cast<int>(work.right - work.left));
    h = std::min(h + lackH, static_cast<int>(work.bottom - work.top));
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - w));
    y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - h));
    SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  updateScrollBars();
  applyLayout();
  sync();
  return true;
}

SIZE FormWindow::naturalPixels() {
  layout::Size need = layout_ ? layout::naturalSize(layout_->root, metrics()) : layout::Size{200, 100};
  return {dluX(need.w, baseX_), dluY(need.h, baseY_)};
}

RECT FormWindow::workArea() const {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  HWND nearTo = owner_ && IsWindow(owner_) ? owner_ : hwnd_;
  if (GetMonitorInfoW(MonitorFromWindow(nearTo, MONITOR_DEFAULTTONEAREST), &mi)) return mi.rcWork;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

void FormWindow::updateScrollBars() {
  // Showing a bar sizes the client area (WM_SIZE) while this runs.
  if (!hwnd_ || inScrollUpdate_) return;
  inScrollUpdate_ = true;
  SIZE need = naturalPixels();
  RECT client{};
  GetClientRect(hwnd_, &client);
  const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
  const int barW = GetSystemMetrics(SM_CXVSCROLL), barH = GetSystemMetrics(SM_CYHSCROLL);
  // The client area without the bars, then the bars it needs (each takes
  // room from the other direction).
  const int fullW = client.right + ((style & WS_VSCROLL) ? barW : 0);
  const int fullH = client.bottom + ((style & WS_HSCROLL) ? barH : 0);
  bool horz = need.cx > fullW, vert = need.cy > fullH;
  if (horz && !vert) vert = need.cy > fullH - barH;
  if (vert && !horz) horz = need.cx > fullW - barW;
  const int haveW = fullW - (vert ? barW : 0), haveH = fullH - (horz ? barH : 0);
  scrollX_ = horz ? std::max(0, std::min(scrollX_, static_cast<int>(need.cx) - haveW)) : 0;
  scrollY_ = vert ? std::max(0, std::min(scrollY_, static_cast<int>(need.cy) - haveH)) : 0;
  if (((style & WS_HSCROLL) != 0) != horz) ShowScrollBar(hwnd_, SB_HORZ, horz);
  if (((style & WS_VSCROLL) != 0) != vert) ShowScrollBar(hwnd_, SB_VERT, vert);
  const struct {
    int bar;
    bool on;
    int need, have, pos;
  } bars[] = {{SB_HORZ, horz, static_cast<int>(need.cx), haveW, scrollX_}, {SB_VERT, vert, static_cast<int>(need.cy), haveH, scrollY_}};
  for (const auto &b : bars) {
    if (!b.on) continue;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = b.need - 1;
    si.nPage = static_cast<UINT>(std::max(1, b.have));
    si.nPos = b.pos;
    SetScrollInfo(hwnd_, b.bar, &si, TRUE);
  }
  inScrollUpdate_ = false;
}

void FormWindow::scrollBy(int bar, WPARAM request) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  if (!GetScrollInfo(hwnd_, bar, &si)) return;
  int line = bar == SB_VERT ? baseY_ : baseX_ * 2;
  int pos = si.nPos;
  switch (LOWORD(request)) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
  }
  pos = std::max(si.nMin, std::min(pos, si.nMax - static_cast<int>(si.nPage) + 1));
  if (pos == si.nPos) return;
  si.fMask = SIF_POS;
  si.nPos = pos;
  SetScrollInfo(hwnd_, bar, &si, TRUE);
  (bar == SB_VERT ? scrollY_ : scrollX_) = pos;
  applyLayout();
}

void FormWindow::show(bool activate) {
  ShowWindow(hwnd_, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd_);
  syncFocus();
}

// The reverse of dluX and dluY, for the size the window has now.
layout::Size FormWindow::clientDlu() const {
  RECT rc{};
  GetClientRect(hwnd_, &rc);
  return {MulDiv(rc.right, 4, baseX_), MulDiv(rc.bottom, 8, baseY_)};
}

int FormWindow::textWidthDlu(const std::wstring &s, HFONT f) const {
  if (s.empty()) return 0;
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, f ? f : dialogFont_);
  SIZE sz{};
  // The width of the longest line (mnemonic ampersands take no room).
  std::wstring t;
  // An ampersand is kept only when another follows it: "&Save" is measured as "Save", and "A && B"
  // as "A & B".
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] != L'&' || (i + 1 < s.size() && s[i + 1] == L'&')) t += s[i];
  GetTextExtentPoint32W(dc, t.c_str(), static_cast<int>(t.size()), &sz);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  // Rounded up so that the text is not cut: 30 pixels at a base width of 7 are 17.1 units,
  // returned as 18.
  return (static_cast<int>(sz.cx) * 4 + baseX_ - 1) / baseX_;
}

// The callbacks hold this window and search items_ when they are called, so the result must not
// outlive the window. The 7 and 11 of the group boxes match the offsets at which applyLayout
// places radio items.
layout::Metrics FormWindow::metrics() {
  layout::Metrics m;
  m.natural = [this](const layout::Node &n) { return measure(n); };
  m.insets = [this](const layout::Node &n) -> layout::Insets {
    Item *it = nullptr;
    for (auto &p : items_)
      if (p->node == &n) it = p.get();
    if (it && (it->type == Type::Group || it->type == Type::RadioGroup)) return {7, 11, 7, 7};
    if (it && it->type == Type::ToolBar) return {2, 2, 2, 2};
    if (it && it->type == Type::Pages) return {7, 20, 7, 7};  // the tabs on top, then a group's margins
    return {};
  };
  // A node without a control counts as visible.
  m.visible = [this](const layout::Node &n) {
    for (auto &p : items_)
      if (p->node == &n && p->control) return p->control->effectivelyVisible();
    return true;
  };
  return m;
}

void FormWindow::applyLayout() {
  if (!layout_) return;
  // A client area smaller than the layout (a form larger than the screen)
  // keeps the layout's own size, scrolled.
  layout::Size client = clientDlu(), need = layout::naturalSize(layout_->root, metrics());
  auto placed = layout::arrange(layout_->root, {std::max(client.w, need.w), std::max(client.h, need.h)}, metrics());
  for (auto &p : items_) p->dlu = {};
  for (const layout::Placed &p : placed)
    for (auto &it : items_)
      if (it->node == p.node && it->sub < 0) {
        it->dlu = p.rect;
        if (!it->control && p.container)
          if (Item *box = itemOfNode(p.container)) it->within = box->control;
      }
  // Radio group items and navigator buttons inside their control.
  for (auto &it : items_) {
    if (it->sub < 0 || !it->control) continue;
    Item *owner = itemOfControl(it->control);
    if (!owner) continue;
    layout::Rect r = owner->dlu;
    if (it->type == Type::RadioItem) {
      auto *g = static_cast<RadioGroup *>(it->control);
      int cols = std::max(1, g->columns);
      int n = g->items().count();
      int rows = (n + cols - 1) / cols;
      int cw = (r.w - 14 - 4 * (cols - 1)) / cols;
      int c = it->sub / rows, rr = it->sub % rows;
      it->dlu = {r.x + 7 + c * (cw + 4), r.y + 11 + rr * 12, cw, 10};
    } else if (it->type == Type::NavButton) {
      int w = r.w / 10;
      it->dlu = {r.x + it->sub * w, r.y, w, r.h};
    }
  }
  HDWP dwp = BeginDeferWindowPos(static_cast<int>(items_.size()));
  for (auto &it : items_) {
    if (!it->hwnd) continue;
    layout::Rect r = it->dlu;
    int x = dluX(r.x, baseX_), y = dluY(r.y, baseY_);
    int w = dluX(r.x + r.w, baseX_) - x, h = dluY(r.y + r.h, baseY_) - y;
    x -= scrollX_;
    y -= scrollY_;
    // The drop-down list below the box; a simple combo box shows its list in its own rectangle.
    auto *combo = dynamic_cast<ComboBox *>(it->control);
    if ((it->type == Type::Combo && !(combo && combo->style == ComboStyle::Simple)) || it->type == Type::Drive)
      h += dluY(100, baseY_);
    if (it->spin) {
      int sw = GetSystemMetrics(SM_CXVSCROLL);
      dwp = DeferWindowPos(dwp, it->spin, nullptr, x + w - sw, y, sw, h, SWP_NOZORDER | SWP_NOACTIVATE);
      w -= sw;
    }
    dwp = DeferWindowPos(dwp, it->hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  EndDeferWindowPos(dwp);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void FormWindow::fitWindow() {
  // A control that came back needs room: the window grows to the layout's
  // size (within the work area), then the layout is placed again.
  if (layout_) {
    layout::Size need = layout::naturalSize(layout_->root, metrics());
    layout::Size have = clientDlu();
    if (need.w > have.w || need.h > have.h) {
      RECT rc{0, 0, dluX(std::max(need.w, have.w), baseX_), dluY(std::max(need.h, have.h), baseY_)};
      AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), menu_ != nullptr,
                         static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
      RECT wr{};
      GetWindowRect(hwnd_, &wr);
      RECT work = workArea();
      int w = std::min(static_cast<int>(rc.right - rc.left), static_cast<int>(work.right - work.left));
      int h = std::min(static_cast<int>(rc.bottom - rc.top), static_cast<int>(work.bottom - work.top));
      int x = std::max(static_cast<int>(work.left), std::min(static_cast<int>(wr.left), static_cast<int>(work.right) - w));
      int y = std::max(static_cast<int>(work.top), std::min(static_cast<int>(wr.top), static_cast<int>(work.bottom) - h));
      SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);  // WM_SIZE places the layout
      return;
    }
  }
  applyLayout();
}

// Climbs through the parents because a message may come from a window inside a control, such as
// the edit of a combo box. Null for the form window itself.
Item *FormWindow::itemOf(HWND h) {
  for (; h && h != hwnd_; h = GetParent(h))
    for (auto &it : items_)
      if (it->hwnd == h || it->spin == h) return it.get();
  return nullptr;
}

Item *FormWindow::itemOfNode(const layout::Node *n) {
  for (auto &it : items_)
    if (it->node == n && it->sub < 0) return it.get();
  return nullptr;
}

Item *FormWindow::itemOfControl(const Control *c, int sub) {
  for (auto &it : items_)
    if (it->control == c && it->sub == sub) return it.get();
  return nullptr;
}

bool FormWindow::vni(const Item &it) const { return isVniFont(it.control ? shownFont(*it.control) : form_->font); }
std::wstring FormWindow::shown(const Item &it, std::string_view bytes) const { return toWide(bytes, vni(it)); }
std::string FormWindow::typed(const Item &it, std::wstring_view text) const { return fromWide(text, vni(it)); }

std::wstring FormWindow::windowCaption() const {
  // A form without a caption of its own is titled with the library's name.
  if (form_->caption().empty()) return moduleTitle();
  return toWide(form_->caption(), isVniFont(form_->font));
}

std::wstring FormWindow::windowText(HWND h) const {
  int n = GetWindowTextLengthW(h);
  // One character more for the terminating null, which the resize then drops.
  std::wstring w(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(h, w.data(), n + 1);
  w.resize(static_cast<size_t>(n));
  return w;
}

void FormWindow::setText(Item &it, const std::wstring &w) {
  // Both are compared because typing changes the window's text but not the remembered one.
  // Skipping an equal text matters: setting it again would move an edit's caret to the start and
  // raise another change notification.
  if (it.text == w && windowText(it.hwnd) == w) return;
  it.text = w;
  SetWindowTextW(it.hwnd, w.c_str());
}

// Brings the native controls in line with the model. Setting texts raises notifications that lead
// back here through proc; syncing_ ends that recursion and also keeps proc from taking them for a
// person's input.
void FormWindow::sync() {
  if (!form_ || !hwnd_ || syncing_) return;
  syncing_ = true;
  bool relayout = false;
  std::wstring caption = windowCaption();
  if (windowText(hwnd_) != caption) SetWindowTextW(hwnd_, caption.c_str());
  for (auto &it : items_) {
    int wasShown = it->shown;
    syncItem(*it);
    // Only a collapsing node whose visibility changed calls for a new layout; -1 before the update
    // does not count as a change.
    if (it->node && it->node->collapse && wasShown != it->shown && wasShown != -1) relayout = true;
  }
  createMenu();
  syncing_ = false;
  if (relayout) fitWindow();
  // Comes last, when the controls have been updated and placed.
  syncFocus();
}

void FormWindow::syncFocus() {
  if (!form_ || !form_->visible() || modeless_ || cellEdit_) return;
  // Not while a press is in progress: a tool button, which never takes the
  // model's focus, would lose its click with the native focus.
  if (GetActiveWindow() != hwnd_ || GetCapture()) return;
  Control *c = form_->activeControl();
  if (!c || !c->focused()) return;
  Item *it = itemOfControl(c);
  if (auto *g = dynamic_cast<RadioGroup *>(c)) {
    int i = g->itemIndex();
    if (Item *k = itemOfControl(c, i >= 0 ? i : 0)) it = k;
  }
  // A tool bar or a navigator has the focus on its hot button, drawn so.
  if (auto *bar = dynamic_cast<ToolBar *>(c))
    if (Item *k = bar->hotButton() ? itemOfControl(bar->hotButton()) : nullptr) it = k;
  if (auto *nav = dynamic_cast<DBNavigator *>(c); nav && nav->hotButton() >= 0)
    if (Item *k = itemOfControl(c, nav->hotButton())) it = k;
  if (!it || !it->hwnd) return;
  HWND f = GetFocus();
  for (HWND h = f; h; h = GetParent(h))
    if (h == it->hwnd) return;
  SetFocus(it->hwnd);
  // An edit a handler gives the focus to goes on from the end of its text
  // (or has it all selected when the model says so).
  if (it->type == Type::Edit) {
    WPARAM n = static_cast<WPARAM>(GetWindowTextLengthW(it->hwnd));
    bool all = static_cast<Edit *>(c)->allSelected();
    SendMessageW(it->hwnd, EM_SETSEL, all ? 0 : n, all ? -1 : static_cast<LPARAM>(n));
  }
  if (it->type == Type::Combo && static_cast<ComboBox *>(c)->allSelected())
    SendMessageW(it->hwnd, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

LRESULT FormWindow::proc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND: {
      HWND from = reinterpret_cast<HWND>(lp);
      UINT id = LOWORD(wp);
      int code = HIWORD(wp);
      // The notifications that are a person's action; the others (an edit's
      // update before its change, focus notes) leave the windows as they are.
      bool action = code == BN_CLICKED || code == EN_CHANGE || code == CBN_SELCHANGE || code == CBN_EDITCHANGE ||
                    code == LBN_SELCHANGE || code == LBN_DBLCLK || code == STN_DBLCLK;
      if (!from && id >= kMenuBase && id < kMenuBase + menuItems_.size()) {
        if (form_) menuItems_[id - kMenuBase]->act("click", "");
        action = true;
      } else if (from && from == cellEdit_) {
        if (code == EN_KILLFOCUS || code == CBN_KILLFOCUS) endCellEdit(true);
        action = false;
      } else if (from && form_ && !syncing_ && action) {
        if (Item *it = itemOf(from)) onCommand(*it, code);
      }
      if (form_ && action) sync();
      return 0;
    }
    case WM_NOTIFY: {
      auto *nm = reinterpret_cast<NMHDR *>(lp);
      if (!form_) return 0;
      if (Item *it = itemOf(nm->hwndFrom)) {
        LRESULT r = onNotify(*it, nm);
        return r;
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wp);
      Item *it = itemOf(reinterpret_cast<HWND>(lp));
      if (it && it->control && it->type == Type::Label) {
        std::uint32_t c = it->control->color;
        if (c != clWindow && c != clBtnFace) SetTextColor(dc, c);
      }
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_TIMER:
      // The model's timers and posted work, on this window's ticks.
      runIdle();
      if (form_) sync();
      return 0;
    case kDestroyLater:
      delete this;
      return 0;
    case WM_SIZE:
      if (form_ && wp != SIZE_MINIMIZED) {
        updateScrollBars();
        applyLayout();
      }
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The window's own scroll bars (an up-down control or a track bar
      // sends these with its handle).
      if (lp == 0) {
        scrollBy(msg == WM_VSCROLL ? SB_VERT : SB_HORZ, wp);
        return 0;
      }
      break;
    case WM_GETMINMAXINFO:
      if (form_ && layout_) {
        auto *mm = reinterpret_cast<MINMAXINFO *>(lp);
        SIZE need = naturalPixels();
        RECT rc{0, 0, need.cx, need.cy};
        AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), menu_ != nullptr,
                           static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
        // The layout's size, or the whole work area where that is smaller
        // (the layout then scrolls).
        RECT work = workArea();
        mm->ptMinTrackSize = {std::min(static_cast<int>(rc.right - rc.left), static_cast<int>(work.right - work.left)),
                              std::min(static_cast<int>(rc.bottom - rc.top), static_cast<int>(work.bottom - work.top))};
        return 0;
      }
      break;
    case WM_SETFOCUS:
      // The window activated takes the focus: it goes on to the model's focused control.
      if (form_) syncFocus();
      return 0;
    case WM_CLOSE:
      // The close box: the form's close handlers decide.
      if (form_) form_->act("close", "");
      if (form_) sync();
      return 0;
    case WM_DRAWITEM: {
      auto *di = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
      Item *it = itemOf(di->hwndItem);
      if (it && it->type == Type::Image && static_cast<Image *>(it->control)->picture != "splash") {
        drawPicture(di->hDC, di->rcItem, static_cast<Image *>(it->control)->picture);
        return TRUE;
      }
      if (it && it->type == Type::Image) {
        // The splash picture: a sheet of parcels under the library's name.
        RECT r = di->rcItem;
        HBRUSH b = CreateSolidBrush(RGB(0x1F, 0x4E, 0x79));
        FillRect(di->hDC, &r, b);
        DeleteObject(b);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0x5B, 0x8D, 0xB8));
        HGDIOBJ oldPen = SelectObject(di->hDC, pen);
        int w = r.right - r.left, h = r.bottom - r.top;
        const POINT parcels[][4] = {{{0, 55}, {30, 48}, {34, 80}, {0, 86}},     {{30, 48}, {62, 40}, {70, 74}, {34, 80}},
                                    {{62, 40}, {100, 46}, {100, 78}, {70, 74}}, {{0, 86}, {34, 80}, {38, 100}, {0, 100}},
                                    {{34, 80}, {70, 74}, {74, 100}, {38, 100}}, {{70, 74}, {100, 78}, {100, 100}, {74, 100}}};
        for (const auto &p : parcels) {
          POINT q[5];
          for (int k = 0; k < 5; ++k)
            q[k] = {r.left + MulDiv(p[k % 4].x, w, 100), r.top + MulDiv(p[k % 4].y, h, 100)};
          Polyline(di->hDC, q, 5);
        }
        SelectObject(di->hDC, oldPen);
        DeleteObject(pen);
        SetBkMode(di->hDC, TRANSPARENT);
        SetTextColor(di->hDC, RGB(255, 255, 255));
        LOGFONTW lf{};
        GetObjectW(dialogFont_, sizeof lf, &lf);
        lf.lfHeight = lf.lfHeight * 5 / 2;
        lf.lfWeight = FW_BOLD;
        HFONT big = CreateFontIndirectW(&lf);
        HGDIOBJ oldFont = SelectObject(di->hDC, big);
        RECT top{r.left, r.top + h / 8, r.right, r.top + h / 2};
        std::wstring title = applicationTitle().empty() ? moduleTitle() : toWide(applicationTitle(), false);
        DrawTextW(di->hDC, title.c_str(), -1, &top, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(di->hDC, oldFont);
        DeleteObject(big);
        return TRUE;
      }
      break;
    }
    default: break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace land::ui::win32
