#include "batch_tools/qltoado_lists.h"

#include <new>

namespace land::batch_tools {

namespace {
// Kept in static storage and never destroyed: the unload routine calls
// releaseSegmentIndex after the static destructors have run.
struct StateStorage {
  alignas(SearchState) unsigned char bytes[sizeof(SearchState)];
  StateStorage() { new (bytes) SearchState(); }
  SearchState &get() { return *std::launder(reinterpret_cast<SearchState *>(bytes)); }
};
constexpr size_t kSeenFrom = 16;  // below this a linear scan is quicker than hashing
}  // namespace

SearchState &searchState() {
  static StateStorage s;
  return s.get();
}

void HandleList::clear() {
  items_.clear();
  seen_.clear();
}

void HandleList::resetToOne() {
  clear();
  items_.emplace_back();
}

void HandleList::add(std::string_view hand) {
  if (items_.size() < kSeenFrom) {
    for (const std::string &h : items_)
      if (h == hand) return;
  } else {
    if (seen_.empty())
      for (const std::string &h : items_) seen_.insert(h);
    if (seen_.count(hand)) return;
  }
  // A reallocation moves the strings: views into them are taken again.
  const bool moves = items_.size() == items_.capacity();
  items_.emplace_back(hand);
  if (items_.size() > kSeenFrom) {
    if (moves) {
      seen_.clear();
      for (const std::string &h : items_) seen_.insert(h);
    } else {
      seen_.insert(items_.back());
    }
  }
}

void HandleList::release() {
  std::vector<std::string>().swap(items_);
  std::unordered_set<std::string_view>().swap(seen_);
}

void releaseSegmentIndex() {
  SearchState &s = searchState();
  s.handles.release();
  std::vector<std::pair<int, int>>().swap(s.points);
}

}  // namespace land::batch_tools
