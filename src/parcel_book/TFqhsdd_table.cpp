// The land-use planning table, its record line and push.
#include "base/split.h"
#include "frame/forms.h"
#include "parcel_book/TFqhsdd.h"
#include "parcel_book/book_common.h"

namespace land::parcel_book {

using namespace land::table;

namespace {
// Not released by FreeFormBd1: it lives until the library is unloaded.
land::frame::FormRef<TFqhsdd> g_planning(land::frame::Slot::Unreleased);
}  // namespace

TFqhsdd *planningForm() { return g_planning.get(); }

// The indexes are added just when the form is made, so byCreateForm counts on the first call only;
// later calls return the same form with its order as it stands.
TFqhsdd &ensurePlanningForm(bool byCreateForm) {
  if (!g_planning) g_planning.ensure().addIndexes(byCreateForm);
  return *g_planning.get();
}

// Leaves the table without indexes, so the form is not ready until addIndexes has run, which
// ensurePlanningForm sees to. kt stands last, outside the six fields of the record line.
TFqhsdd::TFqhsdd()
    : Form("TFqhsdd"),
      cds_Qhsdd1("cds_Qhsdd1", {stringField("Acad", 8), int32Field("soql"), doubleField("dt"),
                                stringField("Maht", 3), stringField("Maqh", 3), int32Field("Kyqh"), int16Field("kt")}) {
  addTable("cds_Qhsdd1", cds_Qhsdd1);
  buildDialog();
}

void TFqhsdd::addIndexes(bool byCreateForm) {
  if (byCreateForm) {
    cds_Qhsdd1.addIndexes({{"IDacad", "Acad"}, {"IDmaht", "maht"}, {"IDmaqh", "maqh"}, {"IDdt", "dt"},
                           {"IDkyqh", "kyqh"}, {"IDsoql", "soql"}});
    cds_Qhsdd1.setIndexName("IDsoql");
  } else {
    cds_Qhsdd1.addIndexes({{"IDacad", "Acad"}, {"IDsoql", "soql"}, {"IDmaht", "maht"}, {"IDmaqh", "maqh"},
                           {"IDdt", "dt"}, {"IDkyqh", "kyqh"}});
    cds_Qhsdd1.setIndexName("IDkyqh");
  }
}

TFqhsdd::~TFqhsdd() = default;

// Empties the form for reuse but keeps its indexes and returnCode.
void TFqhsdd::reset() {
  clearTable(cds_Qhsdd1);
  counter = 0;
}

std::string TFqhsdd::recordLine() const { return recordLineOf(cds_Qhsdd1, qh::LineFields); }

// A line whose handle is already in the table overwrites that record. kt is not part of the line
// and is left alone. beginPush also switches the order to IDacad, which stays in force afterwards.
void TFqhsdd::pushLine(std::string_view line) {
  Table &t = cds_Qhsdd1;
  if (!beginPush(t, line, qh::Acad, qh::soql, counter)) return;
  t.setDouble(qh::dt, base::fieldNumber(2));
  t.setString(qh::Maht, base::field(3));
  t.setString(qh::Maqh, base::field(4));
  t.setInt(qh::Kyqh, lineInt(5));
  t.post();
}

}  // namespace land::parcel_book
