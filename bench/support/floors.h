// Pieces the benchmarks' floors share: the order of one index over plain
// records, and a hash of a point for the stores' vertex maps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace landbench {

// Record numbers sorted by key(record), the older record first among equal
// keys: each key taken once, then (key, number) pairs sorted side by side.
using Order = std::vector<uint32_t>;

template <class Rec, class Key>
Order sortBy(const std::vector<Rec> &recs, Key key) {
  std::vector<std::pair<decltype(key(recs[0])), uint32_t>> keyed;
  keyed.reserve(recs.size());
  for (uint32_t i = 0; i < recs.size(); ++i) keyed.emplace_back(key(recs[i]), i);
  std::sort(keyed.begin(), keyed.end());
  Order o;
  o.reserve(keyed.size());
  for (auto &k : keyed) o.push_back(k.second);
  return o;
}

struct PointHash {
  size_t operator()(const std::pair<double, double> &p) const {
    uint64_t a, b;
    std::memcpy(&a, &p.first, 8);
    std::memcpy(&b, &p.second, 8);
    return std::hash<uint64_t>()(a * 0x9E3779B97F4A7C15ULL ^ b);
  }
};

}  // namespace landbench
