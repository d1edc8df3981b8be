// Timers and posted work, run at the idle points of the host's message loop:
// the start of every export call and of every automation call.
#include <algorithm>
#include <deque>

#include "ui/act.h"

namespace land::ui {

using detail::is;
using detail::toText;
using Clock = std::chrono::steady_clock;

namespace {

bool g_timerListsGone = false;
// Timers and posted work. Timers of forms held by library-wide references may
// be destroyed after these lists while the library unloads.
struct TimerLists {
  std::vector<Timer *> timers, firing;
  std::deque<std::function<void()>> posted;
  ~TimerLists() { g_timerListsGone = true; }
};
TimerLists &lists() {
  static TimerLists l;
  return l;
}
std::vector<Timer *> &timers() { return lists().timers; }
std::vector<Timer *> &firing() { return lists().firing; }
std::deque<std::function<void()>> &posted() { return lists().posted; }

void installHook() { setIdleHook(&runDueTimers); }

void runPosted() {
  auto &q = posted();
  while (!q.empty()) {
    auto work = std::move(q.front());
    q.pop_front();
    detail::userAct([&] {
      work();
      return true;
    });
  }
}

// The hook is in place as soon as the library is loaded.
const bool g_hookInstalled = (installHook(), true);

bool alive(Timer *t) {
  auto &v = timers();
  return std::find(v.begin(), v.end(), t) != v.end();
}

}  // namespace

Timer::Timer(Form &form, std::string_view name, int intervalMs) : Component(form, name), interval_(intervalMs) {
  installHook();
  timers().push_back(this);
  due_ = Clock::now() + std::chrono::milliseconds(interval_);
}

Timer::~Timer() {
  if (g_timerListsGone) return;
  auto &v = timers();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  auto &f = firing();
  f.erase(std::remove(f.begin(), f.end(), this), f.end());
}

void Timer::setEnabled(bool on) {
  if (on && !enabled_) due_ = Clock::now() + std::chrono::milliseconds(interval_);
  enabled_ = on;
}

void Timer::setInterval(int ms) {
  interval_ = ms;
  due_ = Clock::now() + std::chrono::milliseconds(interval_);
}

std::optional<std::string> Timer::get(std::string_view prop) const {
  if (is(prop, "Enabled")) return toText(enabled_);
  if (is(prop, "Interval")) return toText(interval_);
  return Component::get(prop);
}

bool Timer::set(std::string_view prop, std::string_view value) { return Component::set(prop, value); }

bool Timer::act(std::string_view action, std::string_view arg) {
  // "fire": the time has come now (for scenarios that do not want to wait).
  if (is(action, "fire")) {
    if (!enabled_ || interval_ <= 0) return false;
    due_ = Clock::now();
    runDueTimers();
    return true;
  }
  return Component::act(action, arg);
}

void runDueTimers() {
  // Most export calls come with no timer running: the clock (a system call
  // under some hosts) is read only when one is.
  auto &all = timers();
  if (std::none_of(all.begin(), all.end(), [](const Timer *t) { return t->enabled_ && t->interval_ > 0; })) {
    runPosted();
    return;
  }
  auto now = Clock::now();
  std::vector<Timer *> due;
  for (Timer *t : all)
    if (t->enabled_ && t->interval_ > 0 && t->due_ <= now &&
        std::find(firing().begin(), firing().end(), t) == firing().end())
      due.push_back(t);
  for (Timer *t : due) {
    if (!alive(t) || !t->enabled_) continue;
    t->due_ = now + std::chrono::milliseconds(t->interval_);
    firing().push_back(t);
    detail::userAct([&] {
      if (t->onTimer) t->onTimer();
      return true;
    });
    if (alive(t)) {
      auto &f = firing();
      f.erase(std::remove(f.begin(), f.end(), t), f.end());
    }
  }
  runPosted();
}

void post(std::function<void()> work) {
  installHook();
  posted().push_back(std::move(work));
}

}  // namespace land::ui
