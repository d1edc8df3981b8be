#include "frame/forms.h"

#include <map>
#include <utility>
#include <vector>

namespace land::frame {
namespace {
using Key = std::pair<int, int>;
std::multimap<Key, std::function<void()>> &registry() {
  static std::multimap<Key, std::function<void()>> r;
  return r;
}
}  // namespace

void registerRelease(Slot slot, int order, std::function<void()> release) {
  registry().emplace(Key{static_cast<int>(slot), order}, std::move(release));
}

void releaseAllForms() {
  for (auto &[key, release] : registry()) release();
}

}  // namespace land::frame
