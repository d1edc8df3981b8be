// An automation handler for tests: records what the library asked of the user
// and answers from queues (message answers, input texts, file names) and from
// per-form actions.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/lib.h"

namespace landtest {

struct Asked {
  int kind;
  std::string subject, text;
  int buttons;
};

class Recorder {
 public:
  explicit Recorder(Lib &lib) : lib_(lib) { lib_.setHandler(&Recorder::handle, this); }
  ~Recorder() { lib_.setHandler(nullptr, nullptr); }

  std::vector<Asked> asked;
  std::deque<int> answers;            // message box answers (1, 2, 6, 7); empty: default
  std::deque<std::string> inputs;     // input box texts; empty: cancel
  std::deque<std::string> files;      // file dialog names; empty: cancel
  std::map<std::string, std::function<void(Lib &)>> onForm;  // class name -> user actions

  std::vector<std::string> messages() const {
    std::vector<std::string> m;
    for (auto &a : asked)
      if (a.kind == LANDUI_MESSAGE) m.push_back(a.text);
    return m;
  }

 private:
  static int LANDCALL handle(void *user, int kind, const char *subject, const char *text, int buttons) {
    auto *self = static_cast<Recorder *>(user);
    self->asked.push_back({kind, subject ? subject : "", text ? text : "", buttons});
    switch (kind) {
      case LANDUI_MESSAGE: {
        if (self->answers.empty()) return 0;
        int a = self->answers.front();
        self->answers.pop_front();
        return a;
      }
      case LANDUI_INPUT: {
        if (self->inputs.empty()) return 2;
        self->lib_.set("InputBox.Text", self->inputs.front().c_str());
        self->inputs.pop_front();
        return 1;
      }
      case LANDUI_OPEN:
      case LANDUI_SAVE: {
        if (self->files.empty()) return 2;
        self->lib_.set("FileDialog.FileName", self->files.front().c_str());
        self->files.pop_front();
        return 1;
      }
      case LANDUI_FORM: {
        auto it = self->onForm.find(subject ? subject : "");
        if (it != self->onForm.end()) it->second(self->lib_);
        return 0;
      }
    }
    return 0;
  }
  Lib &lib_;
};

}  // namespace landtest
