// Listeners and hooks called while others come and go: a call reaches those
// present when it began (one removed during it included), never one added
// during it, and a call made from inside a callback sees the list as it is.
#include "table/callback_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using land::table::detail::CallbackList;

TEST(CallbackList, ACallReachesTheCallbacksPresentWhenItBegan) {
  CallbackList<std::function<void(int)>> list;
  std::string log;
  list.add(1, [&](int e) {
    log += "a" + std::to_string(e);
    if (e == 1) {
      list.remove(2);                                            // still called in this call
      list.add(4, [&](int x) { log += "d" + std::to_string(x); });  // not in this call
      list.call(9);                                              // nested: b is gone, d is there
    }
  });
  list.add(2, [&](int e) { log += "b" + std::to_string(e); });
  list.add(3, [&](int e) { log += "c" + std::to_string(e); });
  list.call(1);
  EXPECT_EQ(log, "a1" "a9c9d9" "b1c1");
  log.clear();
  list.call(2);
  EXPECT_EQ(log, "a2c2d2");
}

TEST(CallbackList, AThrowingCallbackLeavesTheListUsable) {
  CallbackList<std::function<void()>> list;
  int calls = 0;
  list.add(1, [&] {
    list.remove(1);
    throw std::runtime_error("x");
  });
  list.add(2, [&] { ++calls; });
  EXPECT_THROW(list.call(), std::runtime_error);
  list.call();  // the first is gone once the throwing call ended
  EXPECT_EQ(calls, 1);
  list.remove(2);
  EXPECT_TRUE(list.empty());
}
