// The window front end of the Windows build: registered when the library
// loads, it shows the forms, messages, input and file dialogs to a person
// whenever no automation handler is set. LANDUI_FRONTEND=none in the
// environment keeps the library headless (the default answers), as on Linux.
#pragma once

namespace land::ui::win32 {

// Runs the messages of the current modal level through the forms' windows
// until the form is no longer modal (used by the front end and the input box).
void syncAllWindows();

}  // namespace land::ui::win32
