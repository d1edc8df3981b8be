// Answers the dialogs of the parcel book code linked into a test (not a
// built library): message answers, input texts and file names from queues,
// and a record of what was asked.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ui/service/dialogs.h"

namespace booktest {

class Answers {
 public:
  Answers() { land::ui::setHandler(&Answers::handle, this); }
  ~Answers() { land::ui::setHandler(nullptr, nullptr); }
  Answers(const Answers &) = delete;
  Answers &operator=(const Answers &) = delete;

  struct Asked {
    int kind;
    std::string subject, text;
  };
  std::vector<Asked> asked;
  std::deque<int> answers;         // message answers; empty: the default button
  std::deque<std::string> inputs;  // input texts; empty: cancel
  std::deque<std::string> files;   // file names; empty: cancel

  std::vector<std::string> messages() const {
    std::vector<std::string> m;
    for (auto &a : asked)
      if (a.kind == LANDUI_MESSAGE) m.push_back(a.text);
    return m;
  }
  int count(int kind) const {
    int n = 0;
    for (auto &a : asked) n += a.kind == kind;
    return n;
  }

 private:
  static int LANDCALL handle(void *user, int kind, const char *subject, const char *text, int) {
    auto *self = static_cast<Answers *>(user);
    self->asked.push_back({kind, subject ? subject : "", text ? text : ""});
    auto pop = [](auto &q) {
      auto v = q.front();
      q.pop_front();
      return v;
    };
    switch (kind) {
      case LANDUI_MESSAGE:
        return self->answers.empty() ? 0 : pop(self->answers);
      case LANDUI_INPUT:
        if (self->inputs.empty()) return 2;
        land::ui::setPendingInput(pop(self->inputs));
        return 1;
      case LANDUI_OPEN:
      case LANDUI_SAVE:
        if (self->files.empty()) return 2;
        land::ui::setPendingFileName(pop(self->files));
        return 1;
    }
    return 0;
  }
};

}  // namespace booktest
