// The forms show_dialog can open: each family's file registers its own, by
// the name a person gives on the command line.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "win32/driver.h"

namespace win32test {

// Opens the form (and returns once a person, or --close-after, has closed it).
// closeAfterMs is 0 when the form stays until a person closes it.
using ShowForm = std::function<void(Driver &, int closeAfterMs)>;

std::map<std::string, ShowForm> &showForms();

inline bool registerShowForm(const std::string &name, ShowForm open) {
  showForms()[name] = std::move(open);
  return true;
}

}  // namespace win32test
