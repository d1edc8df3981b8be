// TFQlLine: saving and loading the two tables.
#include <algorithm>

#include "survey/common.h"
#include "survey/TFQlLine.h"

namespace land::survey {

using namespace land::table;

// A table without records is not written: a file of that name stays as it was.
void TFQlLine::saveFiles(const std::string &lineFile, const std::string &vertexFile) {
  if (CDS_QlLine.totalCount() > 0) saveTableFile(CDS_QlLine, lineFile);
  if (CDS_QlDinh.totalCount() > 0) saveTableFile(CDS_QlDinh, vertexFile);
}

// Both tables are emptied first; a missing file leaves its table empty, an
// unreadable one is reported and leaves it empty too.
void TFQlLine::loadFiles(const std::string &lineFile, const std::string &vertexFile) {
  emptyStore();
  loadTableFile(CDS_QlLine, lineFile);
  loadTableFile(CDS_QlDinh, vertexFile);
  counterAfterLoad();
}

// Loaded vertices keep their numbers, so the counter must continue above
// every number that a vertex or a line end uses, or new vertices would take
// numbers already in use.
void TFQlLine::counterAfterLoad() {
  int top = vertexCounter();
  auto highest = [&top](Table &t, const char *index, int field) {
    t.setIndexName(index);
    t.last();
    if (!t.isEmpty()) top = std::max(top, t.asInt(field));
  };
  highest(CDS_QlDinh, "IDVitri", fVitri);
  highest(CDS_QlLine, "IDVt1", fVt1);
  highest(CDS_QlLine, "IDVt2", fVt2);
  vertexCounter() = top;
}

}  // namespace land::survey
