// In-process stand-in for the user: installs the automation handler of the
// dialog layer linked into the test, records what was asked and acts on
// forms shown modally.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/ui.h"

namespace uitest {

struct Driver {
  Driver() { land::ui::setHandler(&Driver::handle, this); }
  ~Driver() { land::ui::setHandler(nullptr, nullptr); }
  Driver(const Driver &) = delete;
  Driver &operator=(const Driver &) = delete;

  std::map<std::string, std::function<void()>> onForm;  // class name -> user actions
  std::deque<int> answers;                              // message box answers
  std::vector<std::string> messages, forms;

 private:
  static int LANDCALL handle(void *user, int kind, const char *subject, const char *text, int) {
    auto *d = static_cast<Driver *>(user);
    if (kind == LANDUI_MESSAGE) {
      d->messages.push_back(text ? text : "");
      if (d->answers.empty()) return 0;
      int a = d->answers.front();
      d->answers.pop_front();
      return a;
    }
    if (kind == LANDUI_FORM) {
      d->forms.push_back(subject ? subject : "");
      if (auto it = d->onForm.find(subject ? subject : ""); it != d->onForm.end()) it->second();
    }
    return 2;
  }
};

}  // namespace uitest
