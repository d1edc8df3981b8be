#include "frame/forms.h"

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace land::frame {
namespace {
// (slot, order, id): ids keep registrations of one slot and order apart.
using Key = std::tuple<int, int, int>;
std::map<Key, std::function<void()>> &registry() {
  static std::map<Key, std::function<void()>> r;
  return r;
}
int g_nextId = 0;
}  // namespace

int registerRelease(Slot slot, int order, std::function<void()> release) {
  int id = ++g_nextId;
  registry().emplace(Key{static_cast<int>(slot), order, id}, std::move(release));
  return id;
}

void unregisterRelease(int id) {
  auto &r = registry();
  for (auto it = r.begin(); it != r.end(); ++it)
    if (std::get<2>(it->first) == id) {
      r.erase(it);
      return;
    }
}

void releaseAllForms() {
  // A release may create or release other forms; walk a snapshot of the keys.
  std::vector<Key> keys;
  for (auto &entry : registry()) keys.push_back(entry.first);
  for (auto &key : keys) {
    auto it = registry().find(key);
    if (it != registry().end()) it->second();
  }
}

}  // namespace land::frame
