// The library-wide state of the segment coordinate index that lives beside
// its form: the handle and point result lists the host reads back after a
// search, the growth step and the layer filter.
#pragma once

#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace land::batch_tools {

// Distinct handles in the order they were accepted; high() is -1 when empty.
class HandleList {
 public:
  void reserve(size_t n) { items_.reserve(n); }
  // Empties the list (high index -1).
  void clear();
  // High index 0 over one empty entry, as a fresh reset leaves it.
  void resetToOne();
  // Appends hand unless an equal handle is already listed.
  void add(std::string_view hand);
  int high() const { return static_cast<int>(items_.size()) - 1; }
  const std::string &at(int i) const { return items_[static_cast<size_t>(i)]; }
  void release();

 private:
  std::vector<std::string> items_;
  std::unordered_set<std::string_view> seen_;  // views into items_, once the list grows
};

struct SearchState {
  HandleList handles;
  std::vector<std::pair<int, int>> points;  // accumulates until Qltoado2_CreateForm
  int growth = 0;                           // growth step of the nearest-segment search
  bool layerFilterOn = false;
  std::bitset<256> layers;
  bool layerAccepted(int layer) const {
    return !layerFilterOn || (layer >= 0 && layer <= 255 && layers.test(static_cast<size_t>(layer)));
  }
};

// The one state of the library. Never destroyed: releaseSegmentIndex frees
// the two lists when the library is unloaded.
SearchState &searchState();

// Called at unload by the library's unload routine.
void releaseSegmentIndex();

}  // namespace land::batch_tools
