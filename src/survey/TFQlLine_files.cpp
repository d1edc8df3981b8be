// TFQlLine: saving and loading the two tables.
#include <algorithm>
#include <utility>

#include "base/file_io.h"
#include "frame/file_failure.h"
#include "survey/common.h"
#include "survey/TFQlLine.h"

namespace land::survey {

using namespace land::table;

// A table without records is not written: a file of that name stays as it
// was. Two tables with records are saved as a pair, both files or neither.
void TFQlLine::saveFiles(const std::string &lineFile, const std::string &vertexFile) {
  const bool lines = CDS_QlLine.totalCount() > 0, vertices = CDS_QlDinh.totalCount() > 0;
  if (!lines || !vertices) {
    if (lines) saveTableFile(CDS_QlLine, lineFile);
    if (vertices) saveTableFile(CDS_QlDinh, vertexFile);
    return;
  }
  if (lineFile.empty() || vertexFile.empty()) return;
  std::string error;
  if (Table::savePair(CDS_QlLine, lineFile, CDS_QlDinh, vertexFile, &error)) return;
  // The reason names the file that could not be written.
  const bool second = error.find('"' + vertexFile + '"') != std::string::npos;
  frame::showFileFailure(base::FileAccess::Write, second ? vertexFile : lineFile, error);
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
  // A pair whose save was cut short is put back as it was first.
  base::settleFilePair(lineFile, vertexFile);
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
