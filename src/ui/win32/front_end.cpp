// Registration of the window front end, the modal loop and modeless windows.
#include "ui/win32/front_end.h"

#include <cstdlib>
#include <memory>

#include "ui/front_end.h"
#include "ui/win32/dialogs.h"
#include "ui/win32/text.h"
#include "ui/win32/window.h"

#include <commctrl.h>

namespace land::ui::win32 {

namespace {

constexpr UINT_PTR kIdleTimer = 1;
constexpr UINT kIdleMs = 50;

void dispatch(MSG &msg) {
  FormWindow *target = nullptr;
  for (FormWindow *w : FormWindow::all())
    if (w->form() && w->owns(msg.hwnd)) target = w;
  if (target && target->preTranslate(msg)) {
    syncAllWindows();
    return;
  }
  if (!target || !IsDialogMessageW(target->hwnd(), &msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  syncAllWindows();
}

class WindowFrontEnd : public FrontEnd {
 public:
  void runModal(Form &form) override {
    // The owner: the host's active window on this thread (or the form below).
    HWND owner = GetActiveWindow();
    ManifestScope manifest;
    auto w = std::make_unique<FormWindow>(form);
    if (!w->create(owner, false)) return;
    bool ownerEnabled = owner && IsWindowEnabled(owner);
    if (ownerEnabled) EnableWindow(owner, FALSE);
    w->show(true);
    SetTimer(w->hwnd(), kIdleTimer, kIdleMs, nullptr);
    MSG msg;
    while (form.modal()) {
      BOOL r = GetMessageW(&msg, nullptr, 0, 0);
      if (r == 0) {
        // The host quits: the form ends cancelled and the quit goes on.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (r < 0) break;
      dispatch(msg);
    }
    // The owner first, so that the focus goes back to the host.
    if (ownerEnabled) EnableWindow(owner, TRUE);
    KillTimer(w->hwnd(), kIdleTimer);
    w.reset();
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    if (form.modal()) form.hide();
  }

  void shown(Form &form) override {
    if (FormWindow::of(form)) return;
    ManifestScope manifest;
    auto *w = new FormWindow(form);
    if (!w->create(GetActiveWindow(), true)) {
      delete w;
      return;
    }
    w->show(false);
    // The host's message loop delivers the ticks that run the form's timers.
    SetTimer(w->hwnd(), kIdleTimer, kIdleMs, nullptr);
  }

  void hidden(Form &form) override {
    FormWindow *w = FormWindow::of(form);
    if (!w || form.modal()) return;  // a modal window ends with its loop
    if (!w->hwnd()) {
      delete w;
      return;
    }
    // A window may be hidden from its own handler: it goes once that returned.
    w->detach();
    KillTimer(w->hwnd(), kIdleTimer);
    ShowWindow(w->hwnd(), SW_HIDE);
    PostMessageW(w->hwnd(), kDestroyLater, 0, 0);
  }
};

// Made while the library loads (under the loader lock): it only tells the
// dialog layer where to show forms and dialogs. The system's windowing is
// started on the first window or dialog (ManifestScope, formClassName).
struct Registration {
  WindowFrontEnd forms;
  WindowDialogs dialogs;
  bool on = false;
  Registration() {
    const char *env = std::getenv("LANDUI_FRONTEND");
    if (env && sameText(env, "none")) return;
    setFrontEnd(&forms);
    setDialogFrontEnd(&dialogs);
    registerRoot("Display", {[](std::string_view rest) -> std::optional<std::string> {
                               if (!sameText(rest, "TextMode")) return std::nullopt;
                               return textMode() == TextMode::Legacy ? "legacy" : "unicode";
                             },
                             [](std::string_view rest, std::string_view value) {
                               return sameText(rest, "TextMode") && setTextMode(value);
                             },
                             {}});
    on = true;
  }
  ~Registration() {
    if (!on) return;
    setFrontEnd(nullptr);
    setDialogFrontEnd(nullptr);
    for (FormWindow *w : std::vector<FormWindow *>(FormWindow::all())) delete w;
    unregisterFormClass();
  }
};

Registration g_registration;

}  // namespace

void syncAllWindows() {
  for (FormWindow *w : std::vector<FormWindow *>(FormWindow::all())) w->sync();
}

}  // namespace land::ui::win32
