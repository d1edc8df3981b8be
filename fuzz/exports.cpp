// The exports of the two libraries (from the shared export table) and their runners.
#include "exports/table.h"
#include "harness.h"
#include "invoke.h"

namespace landfuzz {

namespace {

// Every export of the table (in name order), called through its declared type.
template <class Table>
std::vector<Export> exportsOf() {
  std::vector<Export> out;
  Table::forEach([&]<class F>(const char *name, F Table::*) {
    out.push_back({name, [](void *fn, const std::vector<std::string> &args) {
                     invoke(landexports::typed<F>(fn), args);
                   }});
  });
  return out;
}

// Every table of every form is checked; forms of the other library are
// simply not found.
void addTables(Runner &r) {
  for (const std::string &form : formNames())
    for (const Member &m : membersOf(form))
      if (m.kind == "Table") r.addTable(form + "." + m.name);
}

}  // namespace

std::vector<Export> landregExports() { return exportsOf<landexports::Landreg>(); }
std::vector<Export> landtoolExports() { return exportsOf<landexports::Landtool>(); }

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
