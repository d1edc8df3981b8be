// The exports of the built landtool, looked up by name once, plus helpers to
// read the segment index's result lists.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/recorder.h"

namespace tooltest {

using landtest::Lib;

inline std::string str(const char *s) { return s ? s : "<null>"; }

// The exports of landtool as its headers declare them, plus helpers.
struct Api : landexports::Landtool {
  Lib &lib = landtest::landtool();
  Api() : landexports::Landtool(landtest::landtool()) {}

  // The handle result list after a search that returned high.
  std::vector<std::string> handles(int high) {
    std::vector<std::string> out;
    for (int i = 0; i <= high; ++i) out.push_back(str(QlToado2_TraveHand(i)));
    return out;
  }
  // The whole point result list.
  std::vector<std::pair<int, int>> points() {
    std::vector<std::pair<int, int>> out;
    int x = 0, y = 0;
    for (int i = 0; QlToado2_TravePoint(i, &x, &y) != -1; ++i) out.emplace_back(x, y);
    return out;
  }
};

inline Api &api() {
  static Api a;
  return a;
}

}  // namespace tooltest
