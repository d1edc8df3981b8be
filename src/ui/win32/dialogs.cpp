#include "ui/win32/dialogs.h"

#include <vector>

#include "base/vntext.h"
#include "ui/layout.h"
#include "ui/win32/text.h"
#include "ui/win32/window.h"

#include <windows.h>
#include <commdlg.h>

namespace land::ui::win32 {

namespace {

// Message boxes and the file dialogs draw in the system's font: their texts
// always go as Unicode, decoded from the encoding the caller gave.
std::wstring readable(std::string_view bytes, TextCode code = TextCode::tcvn3) {
  return utf8ToWide(code == TextCode::vni ? base::vniToUtf8(bytes) : base::tcvn3ToUtf8(bytes));
}

// The window the dialog belongs to: the active window of this thread (the
// form that asks, or the host's own window).
HWND ownerWindow() { return GetActiveWindow(); }

layout::Node formLayout() {
  layout::Node root = layout::col(layout::ctl("Prompt"), layout::ctl("Value", 180),
                                  layout::buttons(layout::ctl("OK"), layout::ctl("Cancel")));
  return root;
}
[[maybe_unused]] const bool g_layout = layout::registerLayout("TInputBox", formLayout());

}  // namespace

TInputBox::TInputBox() : Form("TInputBox") {
  OK.modalResult = mrOk;
  OK.isDefault = true;
  Cancel.modalResult = mrCancel;
  Cancel.cancel = true;
  setActiveControl(&Value);
}

int WindowDialogs::message(std::string_view text, std::string_view caption, int buttons, TextCode code) {
  std::wstring t = readable(text, code);
  // A message without a caption of its own takes the application's title (TCVN3).
  std::wstring c = caption.empty() ? readable(applicationTitle()) : readable(caption, code);
  if (c.empty()) c = moduleTitle();
  UINT type = static_cast<UINT>(buttons & 0xF) | static_cast<UINT>(buttons & (MB_DEFBUTTON2 | MB_DEFBUTTON3));
  HWND owner = ownerWindow();
  if (!owner) type |= MB_TASKMODAL;
  ManifestScope manifest;
  return MessageBoxW(owner, t.c_str(), c.c_str(), type);
}

bool WindowDialogs::input(std::string_view title, std::string_view prompt, std::string &value) {
  TInputBox box;
  box.setCaption(title);
  box.Prompt.setCaption(prompt);
  box.Value.setText(value);
  box.Value.selectAll();
  if (box.showModal() != mrOk) return false;
  value = box.Value.text();
  return true;
}

bool WindowDialogs::file(bool save, FileDialog &dlg) {
  // The filter "Text (*.txt)|*.txt|..." as the dialog takes it: NUL between, two at the end.
  std::wstring filter = readable(dlg.filter, dlg.textCode);
  for (wchar_t &ch : filter)
    if (ch == L'|') ch = L'\0';
  filter.append(2, L'\0');
  std::vector<wchar_t> name(32768, L'\0');
  std::wstring initial = ansiToWide(dlg.fileName);
  initial.copy(name.data(), std::min(initial.size(), name.size() - 1));
  std::wstring title = readable(dlg.title, dlg.textCode), dir = ansiToWide(dlg.initialDir), ext = ansiToWide(dlg.defaultExt);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = ownerWindow();
  ofn.lpstrFilter = dlg.filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = name.data();
  ofn.nMaxFile = static_cast<DWORD>(name.size());
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  if (save && dlg.overwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
  if (!save) ofn.Flags |= OFN_FILEMUSTEXIST;
  ManifestScope manifest;
  BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (!ok) return false;
  dlg.fileName = wideToAnsi(name.data());
  return true;
}

}  // namespace land::ui::win32
