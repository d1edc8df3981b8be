// TFQlLine: walks over the vertices: number order with handle lists,
// dangling vertices, gap clusters.
#include <algorithm>
#include <cmath>

#include "survey/common.h"
#include "survey/TFQlLine.h"

namespace land::survey {

using namespace land::table;
using frame::put;

bool TFQlLine::vertexWalk(bool next, double *x, double *y, std::string &handles) {
  Table &t = CDS_QlDinh;
  if (!next) {
    t.setIndexName("IDVitri");
    t.first();
  } else {
    t.next();
  }
  if (t.isEmpty() || t.eof()) return false;
  put(x, t.asDouble(fX));
  put(y, t.asDouble(fY));
  appendHandleList(t.asInt(fVitri), handles);
  return true;
}

bool TFQlLine::nextDangling(bool next, double *x, double *y) {
  Table &t = CDS_QlDinh;
  if (t.isEmpty()) return false;
  if (!next) {
    t.setIndexName("IDPointX");
    t.first();
  } else {
    t.next();
  }
  for (; !t.eof(); t.next()) {
    if (linesAt(t.asInt(fVitri), 2) == 1) {
      put(x, t.asDouble(fX));
      put(y, t.asDouble(fY));
      return true;
    }
  }
  return false;
}

int TFQlLine::countDangling() {
  int n = 0;
  for (bool next = false; nextDangling(next, nullptr, nullptr); next = true) ++n;
  return n;
}

// A cluster is an anchor and the vertices after it in scan order that lie
// within the tolerance of the anchor in X and in Y, up to the first vertex
// outside it (which is passed over). Members are compared with the anchor only.
std::string TFQlLine::nextGapCluster(bool next, int axis, double tolerance, double *x, double *y) {
  Table &t = CDS_QlDinh;
  std::string result;
  if (!next) {
    t.setIndexName(axis == 1 ? "IDPointX" : "IDPointY");
    t.first();
  }
  if (t.isEmpty() || t.eof()) return result;

  double ax = t.asDouble(fX), ay = t.asDouble(fY);
  double minX = ax, maxX = ax, minY = ay, maxY = ay;
  int anchor = t.asInt(fVitri);
  put(x, ax);
  put(y, ay);
  bool hasMember = false, closed = false;
  for (t.next(); !t.eof() && !closed; t.next()) {
    double vx = t.asDouble(fX), vy = t.asDouble(fY);
    if (std::fabs(vx - ax) > tolerance || std::fabs(vy - ay) > tolerance) {
      if (hasMember) {
        closed = true;
      } else {
        ax = vx;
        ay = vy;
        minX = maxX = vx;
        minY = maxY = vy;
        anchor = t.asInt(fVitri);
        put(x, ax);
        put(y, ay);
      }
    } else {
      hasMember = true;
      minX = std::min(minX, vx);
      maxX = std::max(maxX, vx);
      minY = std::min(minY, vy);
      maxY = std::max(maxY, vy);
      appendHandleList(t.asInt(fVitri), result);
    }
  }
  if (!result.empty()) {
    put(x, (minX + maxX) / 2);
    put(y, (minY + maxY) / 2);
    appendHandleList(anchor, result);
  }
  return result;
}

}  // namespace land::survey
