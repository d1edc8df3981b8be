/*
 * Puts message boxes, input boxes and file dialogs to the registered handler or, without one, to
 * the front end; with neither, a message box gets its default answer and the others fail. The
 * handler returns only a number, so text travels through a pending slot: the dialog fills it with
 * the starting value, the handler may read and replace it during its call, and the dialog takes
 * the result before the slot is restored. All of this state is global to the process.
 */
#include "ui/service/dialogs.h"

#include <optional>

#include "landui.h"
#include "port/port.h"

namespace land::ui {
namespace {

LandUi_Handler g_handler = nullptr;
void *g_user = nullptr;
IdleHook g_idle = nullptr;
DialogFrontEnd *g_front = nullptr;
std::optional<std::string> g_input;     // set while an input box is with the handler
std::optional<std::string> g_fileName;  // set while a file dialog is with the handler
const TextCode *g_fileCode = nullptr;     // the encoding of its title and filter, meanwhile

// MB_YESNOCANCEL with MB_DEFBUTTON3 gives ID_CANCEL. A default beyond the buttons of the box falls
// back to the first: MB_YESNO with MB_DEFBUTTON3 gives ID_YES.
int defaultAnswer(int buttons) {
  int kind = buttons & 0xF;
  int def = (buttons & MB_DEFBUTTON3) ? 3 : (buttons & MB_DEFBUTTON2) ? 2 : 1;
  switch (kind) {
    case MB_OKCANCEL: return def == 2 ? ID_CANCEL : ID_OK;
    case MB_YESNOCANCEL: return def == 3 ? ID_CANCEL : def == 2 ? ID_NO : ID_YES;
    case MB_YESNO: return def == 2 ? ID_NO : ID_YES;
    default: return ID_OK;
  }
}

bool offered(int buttons, int answer) {
  switch (buttons & 0xF) {
    case MB_OKCANCEL: return answer == ID_OK || answer == ID_CANCEL;
    case MB_YESNOCANCEL: return answer == ID_YES || answer == ID_NO || answer == ID_CANCEL;
    case MB_YESNO: return answer == ID_YES || answer == ID_NO;
    default: return answer == ID_OK;
  }
}

// Restores a pending-answer slot when the dialog ends, also on nested dialogs.
struct PendingScope {
  std::optional<std::string> &slot;
  std::optional<std::string> saved;
  // Saves the outer dialog's value before overwriting the slot. For the outermost dialog that is
  // an empty optional, so afterwards the setPending functions refuse again.
  PendingScope(std::optional<std::string> &s, std::string initial) : slot(s), saved(std::move(s)) {
    slot = std::move(initial);
  }
  ~PendingScope() { slot = std::move(saved); }
};

// The dot must come after the last separator: "a.b/c" has no extension. A trailing dot counts as
// one, so "name." gets nothing appended.
bool hasExtension(const std::string &name) {
  auto slash = name.find_last_of("/\\");
  auto dot = name.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

bool fileDialog(int kind, FileDialog &dlg) {
  if (!g_handler) return g_front && g_front->file(kind == LANDUI_SAVE, dlg);
  std::string title = dlg.title, filter = dlg.filter;
  // Runs again only when the user declines to replace an existing file; dlg.fileName is still
  // unchanged then, so the dialog starts over from the original name.
  for (;;) {
    std::string chosen;
    int answer;
    {
      PendingScope scope(g_fileName, dlg.fileName);
      const TextCode *outer = g_fileCode;
      g_fileCode = &dlg.textCode;
      answer = g_handler(g_user, kind, title.c_str(), filter.c_str(), 0);
      g_fileCode = outer;
      // Must be read inside this block, as the end of the scope puts the previous value back.
      chosen = *g_fileName;
    }
    if (answer != ID_OK || chosen.empty()) return false;
    // Done before the check for an existing file, so that the check sees the final name.
    if (!dlg.defaultExt.empty() && !hasExtension(chosen)) chosen += "." + dlg.defaultExt;
    if (kind == LANDUI_SAVE && dlg.overwritePrompt && port::kindOf(chosen) != port::FileKind::None) {
      std::string name = port::fileNameOf(chosen);
      std::string caption = title.empty() ? std::string("Save As") : title;
      if (messageBox(name + " already exists.\r\nDo you want to replace it?", caption, MB_YESNO) != ID_YES) continue;
    }
    dlg.fileName = chosen;
    return true;
  }
}

}  // namespace

int messageBox(std::string_view text, std::string_view caption, int buttons, TextCode code) {
  if (!g_handler) {
    if (!g_front) return defaultAnswer(buttons);
    int answer = g_front->message(text, caption, buttons, code);
    return offered(buttons, answer) ? answer : defaultAnswer(buttons);
  }
  std::string t(text), c(caption);
  // The handler gets the caption before the text, and only the bits for the kind of box. The
  // default button isn't passed on but still decides when the answer is none of the box's buttons.
  int answer = g_handler(g_user, LANDUI_MESSAGE, c.c_str(), t.c_str(), buttons & 0xF);
  return offered(buttons, answer) ? answer : defaultAnswer(buttons);
}

bool inputBox(std::string_view title, std::string_view prompt, std::string &value) {
  if (!g_handler) return g_front && g_front->input(title, prompt, value);
  std::string t(title), p(prompt);
  std::string typed;
  int answer;
  {
    PendingScope scope(g_input, value);
    answer = g_handler(g_user, LANDUI_INPUT, t.c_str(), p.c_str(), 0);
    typed = *g_input;
  }
  // On any other answer the caller's value stays untouched, whatever was typed.
  if (answer != ID_OK) return false;
  value = typed;
  return true;
}

bool openDialog(FileDialog &dlg) { return fileDialog(LANDUI_OPEN, dlg); }
bool saveDialog(FileDialog &dlg) { return fileDialog(LANDUI_SAVE, dlg); }

bool notifyFormShown(std::string_view className) {
  if (!g_handler) return false;
  std::string n(className);
  g_handler(g_user, LANDUI_FORM, n.c_str(), "", 0);
  return true;
}

// Works only while an input box is waiting for the handler; false means there is none.
bool setPendingInput(std::string_view value) {
  if (!g_input) return false;
  g_input = std::string(value);
  return true;
}
bool setPendingFileName(std::string_view value) {
  if (!g_fileName) return false;
  g_fileName = std::string(value);
  return true;
}
// Points into the slot itself, so it must not be kept beyond the handler's call.
const std::string *pendingInput() { return g_input ? &*g_input : nullptr; }
const std::string *pendingFileName() { return g_fileName ? &*g_fileName : nullptr; }
const TextCode *pendingFileTextCode() { return g_fileName ? g_fileCode : nullptr; }

DialogFrontEnd *dialogFrontEnd() { return g_front; }
void setDialogFrontEnd(DialogFrontEnd *fe) { g_front = fe; }

bool hasHandler() { return g_handler != nullptr; }

void setHandler(LandUi_Handler handler, void *user) {
  g_handler = handler;
  g_user = handler ? user : nullptr;
}

void setIdleHook(IdleHook hook) { g_idle = hook; }
void runIdle() {
  if (g_idle) g_idle();
}

}  // namespace land::ui

LAND_BEGIN_DECLS
LANDAPI void LANDCALL LandUi_SetHandler(LandUi_Handler handler, void *user) {
  land::ui::setHandler(handler, user);
}
LAND_END_DECLS
