// The export tables of the two libraries and their runners.
#include "harness.h"
#include "invoke.h"
#include "landreg.h"
#include "landtool.h"

namespace landfuzz {

std::vector<Export> landregExports() {
  return {
#include "landreg_exports.inc"
  };
}

std::vector<Export> landtoolExports() {
  return {
#include "landtool_exports.inc"
  };
}

namespace {

// Every table of every form is checked; forms of the other library are
// simply not found.
void addTables(Runner &r) {
  for (const std::string &form : formNames())
    for (const Member &m : membersOf(form))
      if (m.kind == "Table") r.addTable(form + "." + m.name);
}

}  // namespace

Runner &landregRunner() {
  static Runner r = [] {
    Runner x(landreg(), landregExports());
    for (const char *p : {"QlThua", "QlThuaB", "QlThuaBNho", "Qhsdd", "QlDiem", "Qlcaodo1", "AcadToMF"})
      x.addCreate(p, std::string(p) + "_CreateForm");
    x.addCreate("QlPoint", "QlPoint_Khoidong");
    x.addCreate("QlLine", "QlLine_Khoidong");
    addTables(x);
    return x;
  }();
  return r;
}

Runner &landtoolRunner() {
  static Runner r = [] {
    Runner x(landtool(), landtoolExports());
    // The segment index is searched only once its indexes are defined.
    for (const char *p : {"Qltoado2", "Qltoado"}) x.addCreate(p, "Qltoado2_CreateForm\nQltoado2_AddIndex|1");
    x.addCreate("QlBMoi", "QlBMoi_CreateForm");
    addTables(x);
    return x;
  }();
  return r;
}

}  // namespace landfuzz
