// Records the message boxes shown in this process (the base layer's own
// dialog service, not a built library).
#pragma once

#include <string>
#include <vector>

#include "ui/service/dialogs.h"

namespace basetest {

class Messages {
 public:
  Messages() { land::ui::setHandler(&Messages::handle, this); }
  ~Messages() { land::ui::setHandler(nullptr, nullptr); }
  Messages(const Messages &) = delete;
  Messages &operator=(const Messages &) = delete;

  std::vector<std::string> texts;

 private:
  static int handle(void *user, int kind, const char *, const char *text, int) {
    if (kind == LANDUI_MESSAGE) static_cast<Messages *>(user)->texts.push_back(text ? text : "");
    return 1;
  }
};

}  // namespace basetest
