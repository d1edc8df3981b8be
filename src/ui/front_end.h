// A front end that shows the model's forms to a person: registered by the
// Windows build (src/ui/win32), absent on Linux. It is used only while no
// automation handler is set; with a handler the automation interface is in
// charge. The dialog service's own front end (messages, input and file
// dialogs) is registered beside it (ui/service/dialogs.h).
#pragma once

namespace land::ui {

class Form;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // The form was shown modally and its show handler ran: show it and let the
  // user act until the form is no longer modal (or the window cannot be
  // made; the form is then closed as by its close box).
  virtual void runModal(Form &form) = 0;
  // The form was shown without waiting (a splash): show its window.
  virtual void shown(Form &form) = 0;
  // The form was hidden or is being destroyed: its window goes.
  virtual void hidden(Form &form) = 0;
};

// The registered front end, or null.
FrontEnd *frontEnd();
void setFrontEnd(FrontEnd *fe);

}  // namespace land::ui
