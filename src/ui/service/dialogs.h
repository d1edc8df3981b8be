// Message boxes, input boxes and file dialogs, answered by the automation
// handler (LandUi_SetHandler) or, without one, by a front end where one is
// registered, else by their defaults: a message box takes its default button,
// input and file dialogs are cancelled.
#pragma once

#include <string>
#include <string_view>

#include "landui.h"

namespace land::ui {

// Windows message box button codes and answers.
enum : int {
  MB_OK = 0, MB_OKCANCEL = 1, MB_YESNOCANCEL = 3, MB_YESNO = 4,
  MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200,
  ID_OK = 1, ID_CANCEL = 2, ID_YES = 6, ID_NO = 7,
};

// The 8-bit encoding of a dialog's own texts: TCVN3 unless the caller says
// VNI. A front end that draws Unicode decodes them by it; the handler is given
// the bytes as they are.
enum class TextCode { tcvn3, vni };

// Shows a message box; returns ID_OK, ID_CANCEL, ID_YES or ID_NO. An answer the
// buttons do not offer counts as the default button.
int messageBox(std::string_view text, std::string_view caption = {}, int buttons = MB_OK,
               TextCode code = TextCode::tcvn3);

// Shows an input box with value as its initial text. True on OK, with value
// set to what the user typed.
bool inputBox(std::string_view title, std::string_view prompt, std::string &value);

// A file open or save dialog. filter is in the platform form
// "Text files (*.txt)|*.txt|All (*.*)|*.*"; defaultExt (without the dot) is
// appended to a chosen name that has no extension.
struct FileDialog {
  std::string title;
  std::string filter;
  std::string defaultExt;
  std::string initialDir;
  std::string fileName;  // in: proposed name, out: chosen name
  // Save dialogs: a chosen file that exists asks "<name> already exists.
  // Do you want to replace it?" (Yes/No, caption the title); No returns to
  // the dialog.
  bool overwritePrompt = false;
  TextCode textCode = TextCode::tcvn3;  // of the title and the filter
};
bool openDialog(FileDialog &dlg);
bool saveDialog(FileDialog &dlg);

// Tells the automation handler that a form is shown modally (LANDUI_FORM).
// Returns false when no handler is installed.
bool notifyFormShown(std::string_view className);

// Pending answers of the dialog that is with the handler: LandUi_Set on
// "InputBox.Text" and "FileDialog.FileName" lands here.
bool setPendingInput(std::string_view value);     // false when no input box is open
bool setPendingFileName(std::string_view value);  // false when no file dialog is open
const std::string *pendingInput();                // null when no input box is open
const std::string *pendingFileName();             // null when no file dialog is open
const TextCode *pendingFileTextCode();            // its title's encoding; null when none is open

// The dialogs a front end shows to a person while no handler is set (the
// Windows build's window layer). The file dialog returns the chosen name with
// the default extension and the overwrite prompt already applied.
struct DialogFrontEnd {
  virtual ~DialogFrontEnd() = default;
  virtual int message(std::string_view text, std::string_view caption, int buttons, TextCode code) = 0;
  virtual bool input(std::string_view title, std::string_view prompt, std::string &value) = 0;
  virtual bool file(bool save, FileDialog &dlg) = 0;
};
DialogFrontEnd *dialogFrontEnd();
void setDialogFrontEnd(DialogFrontEnd *fe);

bool hasHandler();
void setHandler(LandUi_Handler handler, void *user);

// Work that the host's message loop did between calls (timers). Each export
// call runs it on entry, and a modal form runs it while it is with the handler.
using IdleHook = void (*)();
void setIdleHook(IdleHook hook);
void runIdle();

}  // namespace land::ui
