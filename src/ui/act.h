// Internal to the dialog layer: the boundary of a user's action (the message
// loop's dispatch), where deferred modal closes happen and exceptions of
// handlers end as the platform's error box.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "ui/ui.h"

namespace land::ui::detail {

// True once the library's form lists were destroyed (unload).
bool formListsGone();

// Depth of user actions in progress within the current modal level.
int &actDepth();
// Ends every modal form whose modal result was set (innermost first).
void processModalCloses();
// Shows a handler's exception as the platform's message loop did.
void showException(const std::exception &e);

// Runs one user action: handlers' exceptions end as a message box, and modal
// results set by the action close their forms when the action ends.
template <class F>
bool userAct(F &&f) {
  ++actDepth();
  bool ok = false;
  try {
    ok = f();
  } catch (const Abort &) {
    ok = true;
  } catch (const std::exception &e) {
    showException(e);
    ok = true;
  }
  if (--actDepth() == 0) processModalCloses();
  return ok;
}

// Scope of an event dispatch that is not itself a user action (a
// programmatic click): modal results set inside close their form at its end.
struct DispatchScope {
  DispatchScope() { ++actDepth(); }
  ~DispatchScope() {
    if (--actDepth() == 0) processModalCloses();
  }
  DispatchScope(const DispatchScope &) = delete;
  DispatchScope &operator=(const DispatchScope &) = delete;
};

// Helpers for properties.
inline bool is(std::string_view a, std::string_view b) { return sameText(a, b); }
std::string toText(int v);
inline std::string toText(bool v) { return v ? "1" : "0"; }
// "Name[3]" -> index 3 when name matches; nullopt otherwise.
std::optional<int> indexed(std::string_view prop, std::string_view name);

}  // namespace land::ui::detail
