// TFQlLine: saving and loading the two tables.
#include <algorithm>
#include <utility>

#include "frame/file_failure.h"
#include "survey/common.h"
#include "survey/TFQlLine.h"

namespace land::survey {

using namespace land::table;

// A table without records is not written: a file of that name stays as it was.
void TFQlLine::saveFiles(const std::string &lineFile, const std::string &vertexFile) {
  if (CDS_QlLine.totalCount() > 0) saveTableFile(CDS_QlLine, lineFile);
  if (CDS_QlDinh.totalCount() > 0) saveTableFile(CDS_QlDinh, vertexFile);
}

// Both files are read whole into scratch tables first, and the store is
// replaced only when both were read: each missing, damaged or foreign file
// is reported with its reason, and the store (records, views, cursors and
// the vertex counter) stays as it was.
void TFQlLine::loadFiles(const std::string &lineFile, const std::string &vertexFile) {
  Table lines(CDS_QlLine.name(), CDS_QlLine.fieldDefs(), CDS_QlLine.indexDefs());
  Table vertices(CDS_QlDinh.name(), CDS_QlDinh.fieldDefs(), CDS_QlDinh.indexDefs());
  struct File {
    Table *scratch;
    const std::string *path;
    const char *key;
  };
  const File files[] = {{&lines, &lineFile, kLineKey}, {&vertices, &vertexFile, kVertexKey}};
  bool read = true;
  for (auto [scratch, path, key] : files) {
    std::string error;
    if (scratch->loadFromFile(*path, &error, LoadFields::ByName, key)) continue;
    frame::showFileFailure(base::FileAccess::Read, *path, error);
    read = false;
  }
  if (!read) return;
  CDS_QlLine.assignFrom(lines);
  CDS_QlDinh.assignFrom(vertices);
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
