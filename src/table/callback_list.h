// Callbacks of one kind (listeners, hooks), called in the order they were
// added. A call reaches the callbacks present when it began, each once, even
// one removed during it, and not one added during it: what a copy of the
// list would give, without copying the list (and each function's state) at
// every field set and post. Removals during a call are finished when the
// outermost call ends.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace land::table::detail {

template <class Fn>
class CallbackList {
 public:
  void add(int id, Fn fn) { slots_.push_back(std::make_unique<Slot>(Slot{id, std::move(fn), false})); }
  void remove(int id) {
    for (auto &s : slots_)
      if (s->id == id) s->gone = true;
    if (depth_ == 0) purge();
  }
  bool empty() const { return slots_.empty(); }

  template <class... Args>
  void call(Args &&...args) {
    if (slots_.empty()) return;
    std::vector<Slot *> nested;
    std::vector<Slot *> &now = depth_ == 0 ? scratch_ : nested;
    now.clear();
    for (auto &s : slots_)
      if (!s->gone) now.push_back(s.get());
    struct Depth {
      CallbackList &l;
      explicit Depth(CallbackList &list) : l(list) { ++l.depth_; }
      ~Depth() {
        if (--l.depth_ == 0) l.purge();
      }
    } depth(*this);
    for (size_t i = 0; i < now.size(); ++i) now[i]->fn(args...);
  }

 private:
  struct Slot {
    int id;
    Fn fn;
    bool gone;
  };
  void purge() {
    size_t k = 0;
    for (auto &s : slots_)
      if (!s->gone) slots_[k++] = std::move(s);
    slots_.resize(k);
  }

  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<Slot *> scratch_;  // the outermost call's callbacks
  int depth_ = 0;
};

}  // namespace land::table::detail
