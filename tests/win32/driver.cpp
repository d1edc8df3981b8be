/*
 * Finds this process's windows by class and name, posts mouse and key messages to them, and polls
 * for the effect. Input is posted because a sent click that opened a modal dialog would hold the
 * script until that dialog closed. Posting gives no result, so a caller follows it with until or
 * gone. A wait that times out throws; driven catches this and calls endEverything, so that the
 * export can return. mainThread must be set, as driven does, before chord or focus is called.
 */
#include "win32/driver.h"

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace win32test {

namespace {

constexpr wchar_t kNameProp[] = L"LandUi.Name";

std::string narrow(const std::wstring &w) {
  std::string s;
  for (wchar_t c : w) s += c < 0x80 ? static_cast<char>(c) : '?';
  return s;
}

// EnumWindows walks the top windows of other processes too, so they are dropped by process id. For
// a dead handle pid stays 0, which never matches.
bool ours(HWND h) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  return pid == GetCurrentProcessId();
}

BOOL CALLBACK addOurs(HWND h, LPARAM p) {
  if (ours(h)) reinterpret_cast<std::vector<HWND> *>(p)->push_back(h);
  return TRUE;
}

std::vector<HWND> topWindows() {
  std::vector<HWND> v;
  EnumWindows(addOurs, reinterpret_cast<LPARAM>(&v));
  return v;
}

struct Search {
  std::string name;
  HWND found = nullptr;
};

// The name box of a file dialog: the combo box cmb13 with its edit, or the edit edt1.
BOOL CALLBACK findNameBox(HWND h, LPARAM p) {
  auto *edit = reinterpret_cast<HWND *>(p);
  int id = GetDlgCtrlID(h);
  // FindWindowExW looks at direct children only. If it finds no edit, the result stays null and
  // the enumeration goes on into deeper windows.
  if (id == 0x47C || id == 0x480) *edit = classOf(h) == "Edit" ? h : FindWindowExW(h, nullptr, L"Edit", nullptr);
  return *edit == nullptr;
}

BOOL CALLBACK findNamed(HWND h, LPARAM p) {
  auto *s = reinterpret_cast<Search *>(p);
  if (nameOf(h) == s->name) s->found = h;
  return s->found == nullptr;
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Bit 0 is a repeat count of 1, bits 16 to 23 hold the scan code, and bits 30 and 31 mark a
// release. For scan code 0x1C a press gives 0x001C0001 and a release 0xC01C0001.
LPARAM keyData(int vk, bool up) {
  UINT scan = MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC);
  return static_cast<LPARAM>(1 | (scan << 16) | (up ? (3u << 30) : 0));
}

}  // namespace

std::string nameOf(HWND h) {
  // The property's value is a global atom, not a pointer to text. A window without the property
  // gives 0 and so the name "".
  auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(h, kNameProp)));
  if (!atom) return {};
  wchar_t buf[256];
  UINT n = GlobalGetAtomNameW(atom, buf, 256);
  return narrow(std::wstring(buf, n));
}

std::wstring textOf(HWND h) {
  int n = static_cast<int>(SendMessageW(h, WM_GETTEXTLENGTH, 0, 0));
  std::wstring w(static_cast<size_t>(n) + 1, L'\0');
  SendMessageW(h, WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(w.data()));
  w.resize(static_cast<size_t>(n));
  return w;
}

// A message box's text is its static control of id 0xFFFF.
std::wstring messageOf(HWND box) { return textOf(GetDlgItem(box, 0xFFFF)); }

std::string classOf(HWND h) {
  wchar_t buf[128];
  int n = GetClassNameW(h, buf, 128);
  return narrow(std::wstring(buf, static_cast<size_t>(n)));
}

bool windowsAreSeen() {
  // Probed once and kept for the process. The lambda creates and destroys the probe on the same
  // thread, as DestroyWindow requires.
  static const bool seen = [] {
    HWND probe = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"probe", WS_POPUP | WS_VISIBLE, 0, 0, 8, 8, nullptr,
                                 nullptr, nullptr, nullptr);
    auto v = topWindows();
    bool found = probe && std::find(v.begin(), v.end(), probe) != v.end();
    if (probe) DestroyWindow(probe);
    return found;
  }();
  return seen;
}

void Driver::until(const std::function<bool()> &pred, const std::string &what, int timeoutMs,
                   const std::function<std::string()> &seen) {
  // The condition is tested before any sleep, so one that already holds costs nothing. Only the
  // sleeps are counted, not the time pred itself takes: with a timeout of 100 it throws when
  // waited reaches 120.
  for (int waited = 0; !pred(); waited += 20) {
    if (waited > timeoutMs) throw std::runtime_error("timed out waiting for " + what + (seen ? seen() : ""));
    sleepMs(20);
  }
}

HWND Driver::form(const std::string &name, int timeoutMs) {
  HWND found = nullptr;
  until(
      [&] {
        // Searching from position 0 only makes rfind a prefix test, so the rest of the class name
        // may differ. A form disabled behind a modal box does not count. With several matches the
        // last one listed wins.
        for (HWND h : topWindows())
          if (classOf(h).rfind("LandUiForm.", 0) == 0 && nameOf(h) == name && IsWindowVisible(h) && IsWindowEnabled(h))
            found = h;
        return found != nullptr;
      },
      "the form " + name, timeoutMs, [] {
        std::string seen;
        for (HWND h : topWindows())
          if (IsWindowVisible(h)) {
            std::wstring says = classOf(h) == "#32770" ? messageOf(h) : L"";
            seen += " [" + classOf(h) + " " + nameOf(h) + (IsWindowEnabled(h) ? " enabled" : "") +
                    (says.empty() ? "" : " \"" + narrow(says) + "\"") + "]";
          }
        return "; windows:" + seen;
      });
  sleepMs(50);
  return found;
}

HWND Driver::formPastMessages(const std::string &name, std::vector<std::wstring> &messages, int timeoutMs) {
  HWND found = nullptr;
  until(
      [&] {
        for (HWND h : topWindows()) {
          if (!IsWindowVisible(h)) continue;
          // The static of id 0xFFFF tells a message box from other dialogs of class #32770. Its
          // text is read before the answer destroys it, and gone must come before the next poll,
          // or the same box would be recorded twice.
          if (classOf(h) == "#32770" && GetDlgItem(h, 0xFFFF) && IsWindowEnabled(h)) {
            messages.push_back(messageOf(h));
            answer(h, IDOK);
            gone(h);
          } else if (classOf(h).rfind("LandUiForm.", 0) == 0 && nameOf(h) == name && IsWindowEnabled(h)) {
            found = h;
          }
        }
        return found != nullptr;
      },
      "the form " + name + " past the messages", timeoutMs);
  sleepMs(50);
  return found;
}

HWND Driver::control(HWND form, const std::string &name) {
  Search s{name};
  // Looks once, without waiting, through children at any depth, and takes the first match. The
  // form should have been waited for already.
  EnumChildWindows(form, findNamed, reinterpret_cast<LPARAM>(&s));
  if (!s.found) throw std::runtime_error("no control " + name);
  return s.found;
}

HWND Driver::systemDialog(int timeoutMs) {
  HWND found = nullptr;
  until(
      [&] {
        for (HWND h : topWindows())
          if (classOf(h) == "#32770" && IsWindowVisible(h)) found = h;
        return found != nullptr;
      },
      "a dialog of the system", timeoutMs);
  sleepMs(100);
  return found;
}

void Driver::gone(HWND h, int timeoutMs) {
  until([&] { return !IsWindow(h) || !IsWindowVisible(h); }, "a window to go", timeoutMs);
}

void Driver::clickAt(HWND h, int x, int y, bool twice) {
  LPARAM at = MAKELPARAM(x, y);
  PostMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(h, WM_LBUTTONUP, 0, at);
  // A double click arrives as down, up, double-click, up, so the second press is WM_LBUTTONDBLCLK
  // and not another WM_LBUTTONDOWN.
  if (twice) {
    PostMessageW(h, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageW(h, WM_LBUTTONUP, 0, at);
  }
  sleepMs(60);
}

void Driver::click(HWND h) {
  RECT rc{};
  GetClientRect(h, &rc);
  clickAt(h, rc.right / 2, rc.bottom / 2);
}

void Driver::keys(HWND h, const std::string &ascii) {
  // The character a key press makes is queued behind the messages already
  // posted: each key waits for its character, as a typist's keys come one
  // after the other.
  for (char ch : ascii) {
    // Letter keys have the codes of the capitals: 'a' is 97, less 32 gives 65, the A key. Digits
    // and the space are their own codes, but '.' is 0x2E, which as a key code would be Delete.
    int vk = ch >= 'a' && ch <= 'z' ? ch - 32 : ch == '.' ? VK_OEM_PERIOD : ch;
    std::wstring before = textOf(h);
    PostMessageW(h, WM_KEYDOWN, static_cast<WPARAM>(vk), keyData(vk, false));
    PostMessageW(h, WM_KEYUP, static_cast<WPARAM>(vk), keyData(vk, true));
    // Gives up quietly after 2 seconds, since a key may rightly leave the text as it was. Callers
    // check the final text themselves.
    for (int waited = 0; waited < 2000 && textOf(h) == before; waited += 10) sleepMs(10);
  }
  sleepMs(60);
}

void Driver::chars(HWND h, const std::wstring &text) {
  for (wchar_t ch : text) {
    std::wstring before = textOf(h);
    PostMessageW(h, WM_CHAR, ch, 1);
    for (int waited = 0; waited < 2000 && textOf(h) == before; waited += 10) sleepMs(10);
  }
  sleepMs(60);
}

// Posted, so it keeps its place in the queue between an earlier click and the keys that follow.
void Driver::selectAll(HWND edit) { PostMessageW(edit, EM_SETSEL, 0, -1); }

void Driver::key(HWND h, int vk) {
  PostMessageW(h, WM_KEYDOWN, static_cast<WPARAM>(vk), keyData(vk, false));
  PostMessageW(h, WM_KEYUP, static_cast<WPARAM>(vk), keyData(vk, true));
  sleepMs(60);
}

void Driver::menu(HWND form, const std::string &item) {
  // Goes depth first through the submenus and returns the command id, with 0 for not found. An
  // item's name is a global atom in its item data; an item that opens a submenu is searched, never
  // matched itself.
  std::function<int(HMENU)> find = [&](HMENU m) -> int {
    for (int i = 0; i < GetMenuItemCount(m); ++i) {
      MENUITEMINFOW mi{};
      mi.cbSize = sizeof mi;
      mi.fMask = MIIM_DATA | MIIM_ID | MIIM_SUBMENU;
      GetMenuItemInfoW(m, static_cast<UINT>(i), TRUE, &mi);
      wchar_t buf[256];
      UINT n = mi.dwItemData ? GlobalGetAtomNameW(static_cast<ATOM>(mi.dwItemData), buf, 256) : 0;
      if (!mi.hSubMenu && narrow(std::wstring(buf, n)) == item) return static_cast<int>(mi.wID);
      if (mi.hSubMenu)
        if (int id = find(mi.hSubMenu)) return id;
    }
    return 0;
  };
  int id = find(GetMenu(form));
  if (!id) throw std::runtime_error("no menu item " + item);
  PostMessageW(form, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  sleepMs(60);
}

void Driver::row(HWND grid, int row) {
  // Scroll first: the rectangle is in client coordinates, and a row out of view would be clicked
  // outside the grid. Rows count from 0.
  SendMessageW(grid, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  RECT rc{};
  rc.left = LVIR_LABEL;
  SendMessageW(grid, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc));
  clickAt(grid, rc.left + 4, (rc.top + rc.bottom) / 2);
}

void Driver::answer(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  sleepMs(60);
}

void Driver::fileName(HWND dialog, const std::wstring &path) {
  // The name box of the explorer-style dialog (a combo box with an edit, or an edit).
  HWND edit = nullptr;
  EnumChildWindows(dialog, findNameBox, reinterpret_cast<LPARAM>(&edit));
  if (!edit) throw std::runtime_error("the file dialog has no name box");
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  answer(dialog, IDOK);
}

void Driver::chord(HWND h, int vk, bool ctrl, bool alt, bool shift, const std::function<bool()> &done,
                   const std::string &what) {
  DWORD self = GetCurrentThreadId();
  // Key state belongs to a thread's input, so without attaching, the form's thread would not see
  // the modifiers. The state is saved after attaching, so it is the shared one.
  bool attached = AttachThreadInput(self, mainThread, TRUE);
  BYTE saved[256] = {}, held[256] = {};
  GetKeyboardState(saved);
  std::copy(saved, saved + 256, held);
  // The general and the left-hand codes are separate entries in the table, and code may ask for
  // either. The high bit means held.
  for (auto [k, on] : {std::pair{VK_CONTROL, ctrl}, {VK_LCONTROL, ctrl}, {VK_MENU, alt}, {VK_LMENU, alt},
                       {VK_SHIFT, shift}, {VK_LSHIFT, shift}})
    if (on) held[k] |= 0x80;
  SetKeyboardState(held);
  // A destructor, so that the keys are let go even when until throws. The state is put back before
  // detaching, while it still reaches the form's thread.
  struct Restore {
    BYTE *saved;
    bool attached;
    DWORD self, main;
    ~Restore() {
      SetKeyboardState(saved);
      if (attached) AttachThreadInput(self, main, FALSE);
    }
  } restore{saved, attached, self, mainThread};
  // Alt without Ctrl makes the system's key messages, as the keyboard would.
  bool sys = alt && !ctrl;
  // Bit 29 says that Alt is down; it is set for Ctrl+Alt too, although that goes out as a plain
  // WM_KEYDOWN.
  LPARAM context = alt ? (LPARAM{1} << 29) : 0;
  PostMessageW(h, sys ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(vk), keyData(vk, false) | context);
  PostMessageW(h, sys ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(vk), keyData(vk, true) | context);
  until(done, what, 5000);
}

HWND Driver::focus() const {
  GUITHREADINFO gti{};
  gti.cbSize = sizeof gti;
  return GetGUIThreadInfo(mainThread, &gti) ? gti.hwndFocus : nullptr;
}

std::wstring Driver::fontOf(HWND h) {
  LOGFONTW lf{};
  auto font = reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0));
  if (!font || !GetObjectW(font, sizeof lf, &lf)) return {};
  return lf.lfFaceName;
}

void endEverything(DWORD mainThread) {
  // Message boxes end by a button of theirs (a Yes/No box has no close box).
  for (HWND h : topWindows())
    if (IsWindowVisible(h) && classOf(h) == "#32770") {
      // Every one of these buttons the box has is posted, and the first ends it: OK/Cancel ends by
      // Cancel, Yes/No by No.
      for (int id : {IDCANCEL, IDNO, IDOK})
        if (HWND b = GetDlgItem(h, id)) PostMessageW(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(b));
    } else if (IsWindowVisible(h)) {
      PostMessageW(h, WM_CLOSE, 0, 0);
    }
  // Gives the windows time to close by themselves before WM_QUIT ends a message loop still running
  // on that thread.
  sleepMs(500);
  PostThreadMessageW(mainThread, WM_QUIT, 0, 0);
}

}  // namespace win32test
