// Grids and navigators follow their table, and the form's tables answer the
// automation interface.
#include <gtest/gtest.h>

#include "table/table.h"
#include "ui/ui.h"

using namespace land::ui;
namespace tb = land::table;

namespace {

// The members are declared below the constructor but initialised before its body runs, in their
// declared order. The table therefore has to stay above the data source that takes its address.
// The name given to Form is the first part of the automation paths used in the tests.
struct TFgrid : Form {
  TFgrid() : Form("TFgrid") {
    cds1.appendRecord({1, "an"});
    cds1.appendRecord({2, "binh"});
    cds1.appendRecord({3, "chi"});
    // Runs before onDataChange is assigned, so filling and rewinding the table leave no entry in
    // seen, and a test starts on record 1.
    cds1.first();
    DBGrid1.setDataSource(&DS1);
    DBGrid1.addColumn("so", "Số");
    DBGrid1.addColumn("ten", "Tên").readOnly = true;
    DBGrid1.addColumn("gc", "Ghi chú");
    // Index 2 is gc, which leaves so and ten as the visible columns.
    DBGrid1.columns[2].visible = false;
    DBNavigator1.setDataSource(&DS1);
    // Keeps a trace of the names the cursor stopped at, in order. An empty table has no current
    // record to read, so it adds an empty string.
    DS1.onDataChange = [this] { seen.push_back(cds1.isEmpty() ? "" : cds1.asString("ten")); };
    // An entry such as "ten@2" joins the selected field and the number of the current record,
    // which shows both column and row at the time of the click.
    DBGrid1.onDblClick = [this] { dbl.push_back(DBGrid1.selectedField() + "@" + cds1.asString("so")); };
    // Registers the table with the form under this name, which is what lets paths such as
    // TFgrid.cds1.RecNo reach it.
    addTable("cds1", cds1);
  }
  tb::Table cds1{"cds1", {tb::int32Field("so"), tb::stringField("ten", 20), tb::stringField("gc", 20)}};
  DataSource DS1{*this, "DS1", &cds1};
  DBGrid DBGrid1{*this, "DBGrid1"};
  DBNavigator DBNavigator1{*this, "DBNavigator1"};
  std::vector<std::string> seen, dbl;
};

}  // namespace

TEST(Grid, FollowsItsTableBothWays) {
  TFgrid f;
  f.show();
  EXPECT_EQ(f.DBGrid1.cellText("ten"), "an");
  // Moves of the table show in the grid and reach the form's data handler.
  f.cds1.last();
  // Text is the cell in the selected column, which is so at the start, hence "3" and not "chi".
  EXPECT_EQ(automationGet("TFgrid.DBGrid1.Text").value_or(""), "3");
  EXPECT_EQ(f.seen, std::vector<std::string>{"chi"});
  // Moves in the grid and the navigator move the table.
  EXPECT_TRUE(automationDo("TFgrid.DBGrid1", "prior"));
  // From record 3, prior goes to 2; the navigator's first and the Down key then take it to 1 and
  // back to 2.
  EXPECT_EQ(f.cds1.recNo(), 2);
  EXPECT_TRUE(automationDo("TFgrid.DBNavigator1", "first"));
  EXPECT_EQ(f.cds1.recNo(), 1);
  EXPECT_TRUE(f.DBGrid1.userKey(VK_DOWN));
  EXPECT_EQ(f.cds1.recNo(), 2);
  EXPECT_TRUE(automationSet("TFgrid.DBGrid1.RecNo", "3"));
  // One entry for each move: last, prior, first, Down and RecNo=3. Showing the form added none.
  EXPECT_EQ(f.seen, (std::vector<std::string>{"chi", "binh", "an", "binh", "chi"}));
  // A detached source or disabled controls keep the form out of it.
  f.DS1.setEnabled(false);
  // Moves the table to record 1 while the source is detached, so nothing is recorded until the
  // source is attached again.
  f.cds1.first();
  f.DS1.setEnabled(true);  // one refill when attached again
  // The two moves from record 1 to 3 are held back and reported once by enableControls, with the
  // final record.
  f.cds1.disableControls();
  f.cds1.next();
  f.cds1.next();
  f.cds1.enableControls();
  // Five earlier moves, one refill on attaching and one on enabling the controls make seven.
  EXPECT_EQ(f.seen.size(), 7u);
  EXPECT_EQ(f.seen.back(), "chi");
}

TEST(Grid, ColumnsSelectionDoubleClickAndEditing) {
  TFgrid f;
  f.show();
  EXPECT_EQ(automationGet("TFgrid.DBGrid1.Columns").value_or(""), "Số\nTên");
  EXPECT_EQ(automationGet("TFgrid.DBGrid1.Rows").value_or(""), "1\tan\t\n2\tbinh\t\n3\tchi\t");
  int colEnters = 0;
  f.DBGrid1.onColEnter = [&] { ++colEnters; };
  // Going from so to ten fires onColEnter. The refused change to the hidden column must not, so
  // the count stays at 1.
  EXPECT_TRUE(automationSet("TFgrid.DBGrid1.SelectedField", "ten"));
  EXPECT_FALSE(automationSet("TFgrid.DBGrid1.SelectedField", "gc")) << "hidden column";
  EXPECT_EQ(colEnters, 1);
  EXPECT_TRUE(automationDo("TFgrid.DBGrid1", "next"));
  EXPECT_TRUE(automationDo("TFgrid.DBGrid1", "dblclick"));
  // A column named after dblclick is selected before the handler runs, which is why the second
  // entry reads "so@2" although ten was selected.
  EXPECT_TRUE(automationDo("TFgrid.DBGrid1", "dblclick so"));
  EXPECT_EQ(f.dbl, (std::vector<std::string>{"ten@2", "so@2"}));
  // The read-only column refuses typing; the other one edits and posts.
  f.DBGrid1.setSelectedField("ten");
  EXPECT_FALSE(automationSet("TFgrid.DBGrid1.Text", "x"));
  // Index 0 is the column so, which can be edited.
  EXPECT_TRUE(automationSet("TFgrid.DBGrid1.SelectedIndex", "0"));
  EXPECT_TRUE(automationSet("TFgrid.DBGrid1.Text", "20"));
  EXPECT_EQ(f.cds1.asInt("so"), 20);
  // Typing into a browsing table through Text also posts the record, so the state is back to
  // Browse at once.
  EXPECT_EQ(f.cds1.state(), tb::State::Browse);
  // The grid's own flag wins over its columns: so took "20" above and now refuses "21".
  f.DBGrid1.readOnly = true;
  EXPECT_FALSE(automationSet("TFgrid.DBGrid1.Text", "21"));
  f.DBGrid1.setVisible(false);
  // A hidden grid refuses actions, and the table stays on record 2.
  EXPECT_FALSE(automationDo("TFgrid.DBGrid1", "first"));
  EXPECT_EQ(f.cds1.recNo(), 2);
}

// The form is built but not shown here: its tables answer from construction on.
TEST(Grid, FormTablesAnswerAutomation) {
  TFgrid f;
  struct Case {
    const char *path, *value;
  } cases[] = {
      {"TFgrid.cds1.RecordCount", "3"}, {"TFgrid.cds1.RecNo", "1"}, {"TFgrid.cds1.ten", "an"},
      {"TFgrid.cds1.TEN", "an"},        {"TFgrid.cds1.Eof", "0"},   {"TFgrid.cds1.Filtered", "0"},
      {"TFgrid.cds1.IndexName", ""},    {"TFgrid.cds1.Fields", "so\nten\ngc"},
  };
  // The "<null>" default separates a path that gives no answer from one that answers with an empty
  // text, as IndexName does.
  for (auto &c : cases) EXPECT_EQ(automationGet(c.path).value_or("<null>"), c.value) << c.path;
  EXPECT_FALSE(automationGet("TFgrid.cds1.nofield"));
  // Setting the filter text only prepares it; setFiltered(true) applies it and leaves records 2
  // and 3.
  ASSERT_TRUE(f.cds1.setFilter("so>1"));
  f.cds1.setFiltered(true);
  EXPECT_EQ(automationGet("TFgrid.cds1.RecordCount").value_or(""), "2");
  EXPECT_EQ(automationGet("TFgrid.cds1.Filter").value_or(""), "so>1");
  EXPECT_TRUE(automationDo("TFgrid.cds1", "last"));
  EXPECT_EQ(automationGet("TFgrid.cds1.so").value_or(""), "3");
  EXPECT_EQ(automationGet("TFgrid.cds1.Eof").value_or(""), "1");
  f.cds1.emptyTable();
  // A field of an empty table still answers, with an empty text, unlike an unknown field, which
  // gives no answer.
  EXPECT_EQ(automationGet("TFgrid.cds1.ten").value_or("<null>"), "");
  EXPECT_EQ(automationGet("TFgrid.DBGrid1.Rows").value_or("<null>"), "");
}

TEST(Grid, NavigatorButtonsEditTheTable) {
  // A static function, because the handler is a plain function pointer and reaches its state
  // through the user pointer, here the vector asked.
  struct Answer {
    static int LANDCALL handle(void *user, int kind, const char *, const char *text, int) {
      // The message is stored before the answer is chosen, so the size is 1 for the first
      // question, which gets Cancel, and 2 for the second, which gets OK.
      if (kind == LANDUI_MESSAGE) static_cast<std::vector<std::string> *>(user)->push_back(text);
      return static_cast<std::vector<std::string> *>(user)->size() == 1 ? ID_CANCEL : ID_OK;
    }
  };
  std::vector<std::string> asked;
  setHandler(&Answer::handle, &asked);
  TFgrid f;
  std::vector<std::string> pressed;
  f.DBNavigator1.onNavClick = [&](std::string_view b) { pressed.emplace_back(b); };
  f.show();
  // A refused button does not reach onNavClick either, so pressed starts with "insert".
  EXPECT_FALSE(automationDo("TFgrid.DBNavigator1", "post")) << "nothing to post while browsing";
  EXPECT_TRUE(automationDo("TFgrid.DBNavigator1", "insert"));
  EXPECT_TRUE(automationSet("TFgrid.DBGrid1.Text", "9"));  // column so
  // In an inserted record the typed text stays pending until post, unlike an edit made while
  // browsing.
  EXPECT_EQ(f.cds1.state(), tb::State::Insert);
  EXPECT_TRUE(automationDo("TFgrid.DBNavigator1", "post"));
  EXPECT_EQ(f.cds1.recordCount(), 4);
  EXPECT_EQ(f.cds1.asInt("so"), 9);
  // The action returns true even though the user cancels: the button was pressed, and pressed
  // records it.
  EXPECT_TRUE(automationDo("TFgrid.DBNavigator1", "delete"));  // answered Cancel: kept
  EXPECT_EQ(f.cds1.recordCount(), 4);
  EXPECT_TRUE(automationDo("TFgrid.DBNavigator1", "delete"));
  EXPECT_EQ(f.cds1.recordCount(), 3);
  EXPECT_EQ(asked, (std::vector<std::string>{"Delete record?", "Delete record?"}));
  EXPECT_EQ(pressed, (std::vector<std::string>{"insert", "post", "delete", "delete"}));
  // The handler holds a pointer to the local vector asked, so it has to be removed before the test
  // returns.
  setHandler(nullptr, nullptr);
}

// Halves round away from zero: 30.25 gives 30.3 and 2.5 gives 3, where rounding to even would give
// 30.2 and 2. A value that rounds to zero loses its minus sign, and a # digit appears only when it
// is needed.
TEST(Grid, DisplayFormatsRoundAsTheyShow) {
  struct Case {
    const char *format;
    double value;
    const char *shown;
  } cases[] = {
      {"0.00", 200.0 / 3, "66.67"}, {"0.0", 30.25, "30.3"},  {"0.000", 1234.5, "1234.500"},
      {"0.0#", 1.5, "1.5"},         {"0.0#", 1.234, "1.23"}, {"0.0#", 2, "2.0"},
      {"0", 2.5, "3"},              {"0.0", -0.04, "0.0"},   {"0.0", -0.05, "-0.1"},
  };
  for (const Case &c : cases) EXPECT_EQ(formatDisplay(c.format, c.value), c.shown) << c.format << " " << c.value;
}

// The listings escape what would break their lines and fields.
TEST(Grid, ListingsEscapeTabsLineBreaksAndBackslashes) {
  TFgrid f;
  f.setCaption("a\tb\\c\r\nd");
  // The expected text holds real tabs between the four fields and a backslash with a letter inside
  // the caption, so the caption cannot be split into more fields or lines.
  EXPECT_EQ(automationGet("Forms").value_or(""), "TFgrid\t0\t0\ta\\tb\\\\c\\r\\nd");
  // A grid's columns, hidden ones included.
  EXPECT_EQ(automationGet("TFgrid.DBGrid1.ColumnDefs").value_or(""),
            "so\tSố\t64\t\t1\t0\nten\tTên\t64\t\t1\t1\ngc\tGhi chú\t64\t\t0\t0");
}
