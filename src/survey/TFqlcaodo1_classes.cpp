// TFqlcaodo1: the class computation. Heights are walked in ascending order;
// the class bound r starts at the whole number below the lowest height plus
// the width w and rises by w whenever a height lies above it.
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/numtext.h"
#include "survey/TFqlcaodo1.h"

namespace land::survey {

using namespace land::table;

namespace {

// The largest whole number not above v: the rounding helper, corrected by
// one where it lies above v.
double floorWhole(double v) {
  double r = base::roundTo(v, 0);
  return r > v ? r - 1 : r;
}

// Raises r by steps of w until it is above h. Long climbs are taken in one
// jump first, and a step too small to change r still moves it on, so this
// always ends.
double raiseAbove(double r, double w, double h) {
  if (!std::isfinite(h) || !std::isfinite(r)) return r;
  double steps = std::floor((h - r) / w);
  if (steps > 1e6) r += (steps - 1) * w;
  while (r <= h) {
    double next = r + w;
    r = next > r ? next : std::nextafter(r, INFINITY);
  }
  return r;
}

}  // namespace

void TFqlcaodo1::computeClasses() {
  Table &t = cds_caodo;
  double w = base::numberOr(E_kc.text(), 1);
  // A width of 0 or below (or one that is no finite number) would never
  // form a class: it counts as the default width 1.
  if (!(w > 0) || !std::isfinite(w)) w = 1;
  classWidth = w;
  if (t.isEmpty()) return;

  DS_caodo.setEnabled(false);
  try {
    t.setIndexName("IDcaodo");
    t.first();
    double r = floorWhole(t.asDouble(fH)) + w;
    // Class of every point in height order, and the size of every class.
    std::vector<uint32_t> classOf;
    std::vector<int> counts(1, 0);
    for (; !t.eof(); t.next()) {
      double h = t.asDouble(fH);
      if (!(h <= r) && std::isfinite(h)) {
        r = raiseAbove(r, w, h);
        counts.push_back(0);
      }
      ++counts.back();
      classOf.push_back(uint32_t(counts.size() - 1));
      t.edit();
      t.setDouble(fKcd, r);
      t.post();
    }
    // Each point's share is that of its class (a class is a run of one
    // bound, so a lowest class left empty shifts nothing).
    const double n = double(classOf.size());
    size_t i = 0;
    for (t.first(); !t.eof() && i < classOf.size(); t.next(), ++i) {
      t.edit();
      t.setDouble(fTl, counts[classOf[i]] / n * 100);
      t.post();
    }
  } catch (...) {
    DS_caodo.setEnabled(true);
    throw;
  }
  DS_caodo.setEnabled(true);
}

}  // namespace land::survey
