// Companion factories: code that belongs with the parcel register (its
// companion dialogs and the handlers of the editor's commands) registers a
// function here; QlThua_CreateForm calls each one right after it created the
// register's form, so the function can create its dialog and attach handlers
// to the form's menu items and buttons.
//
//   static const int reg = land::parcel_register::addCompanion([](land::parcel_register::TFqlThua &f) {
//     g_dialog.ensure();
//     f.thaythe.onClick = [&f] { ... };
//   });
//
// A factory runs again whenever the form is created anew (after FreeFormBd1).
#pragma once

namespace land::parcel_register {

class TFqlThua;

using CompanionFactory = void (*)(TFqlThua &form);

// Registers a factory; returns 0 so that it can initialise a static.
int addCompanion(CompanionFactory factory);

// Runs every registered factory in registration order (QlThua_CreateForm).
void createCompanions(TFqlThua &form);

}  // namespace land::parcel_register
