// The automation interface's listings through the built libraries: what a
// front end reads to draw a form it does not know (docs/automation.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/vntext.h"
#include "exports/listing.h"
#include "support/recorder.h"

namespace {

using landtest::Lib;
using land::base::toTcvn3;
using Record = std::vector<std::string>;

std::vector<Record> records(const std::string &listing) { return landexports::readListing(listing); }

// The record whose first field is name; empty when none.
Record find(const std::vector<Record> &rs, const std::string &name) {
  // Empty records are skipped before their first field is read. Since a miss returns an empty
  // record, callers use at(), which throws and fails the test instead of reading past the end.
  for (const Record &r : rs)
    if (!r.empty() && r[0] == name) return r;
  return {};
}

// Gives rs.size() when the name is missing, so check the result before using it as an index. Each
// record must have at least one field.
size_t indexOf(const std::vector<Record> &rs, const std::string &name) {
  for (size_t i = 0; i < rs.size(); ++i)
    if (rs[i][0] == name) return i;
  return rs.size();
}

TEST(Introspection, ParcelBookDialogDrawnFromItsListings) {
  auto &reg = landtest::landreg();
  reg.QlThuaB_CreateForm();
  landtest::Recorder rec(reg);
  bool seen = false;
  // The checks run in this callback, while the form is open. If the form never opens, none of them
  // run, and seen is what makes the test fail.
  rec.onForm["TFQlThuaB1"] = [&](Lib &l) {
    seen = true;
    auto forms = records(l.get("Forms"));
    // The library answers in TCVN3 bytes, so the expected Vietnamese texts are converted from
    // UTF-8 before comparing.
    EXPECT_EQ(find(forms, "TFQlThuaB1"), (Record{"TFQlThuaB1", "1", "1", toTcvn3("Quản lý nhãn thửa HSB")}));
    for (const Record &f : forms) EXPECT_EQ(f.size(), 4u) << f[0];

    auto members = records(l.get("TFQlThuaB1.Members"));
    // The number of fields is the same for all kinds of member. A table fills in its name and kind
    // and leaves the other six empty, as cds_qlthuaB shows below.
    for (const Record &m : members) EXPECT_EQ(m.size(), 8u) << m[0];
    EXPECT_EQ(find(members, "mnChucnang"), (Record{"mnChucnang", "TMenuItem", "MainMenu1",
                                                   toTcvn3(" Các chức năng "), "1", "1", "", ""}));
    EXPECT_EQ(find(members, "mnLapSo"), (Record{"mnLapSo", "TMenuItem", "mnChucnang",
                                                toTcvn3("Lập sổ theo bảng chỉ dẫn diện tích"), "1", "1", "", ""}));
    EXPECT_EQ(find(members, "mnBosungTudo").at(4), "0") << "a hidden item says so";
    EXPECT_EQ(find(members, "DBG1").at(1), "TDBGrid");
    EXPECT_EQ(find(members, "cds_qlthuaB"), (Record{"cds_qlthuaB", "Table", "", "", "", "", "", ""}));
    // In the form's order: a menu, then the items under it.
    EXPECT_LT(indexOf(members, "mnFile"), indexOf(members, "mnBosungDt"));
    EXPECT_LT(indexOf(members, "mnBosungDt"), indexOf(members, "mnSapxep"));

    // The menu tree: each item right after its parent's earlier sub-items.
    auto menus = records(l.get("TFQlThuaB1.Menus"));
    size_t ops = indexOf(menus, "mnChucnang");
    // Stops the test before the two indexed reads below. It also catches a missing mnChucnang, for
    // which ops equals menus.size().
    ASSERT_LT(ops + 1, menus.size());
    // The second field is the parent and the third the depth: the top item hangs from MainMenu1 at
    // 0, its sub-item from mnChucnang at 1.
    EXPECT_EQ(menus[ops], (Record{"mnChucnang", "MainMenu1", "0", toTcvn3(" Các chức năng "), "", "1", "1", "0"}));
    EXPECT_EQ(menus[ops + 1], (Record{"mnDatlaiSoql", "mnChucnang", "1", toTcvn3("Đặt lại số quản lý"), "Ctrl+Alt+Q",
                                      "1", "1", "0"}));
    // Both listings must hold the same menu items, so the count in the tree is compared with the
    // members of kind TMenuItem.
    EXPECT_EQ(menus.size(), static_cast<size_t>(std::count_if(members.begin(), members.end(),
                                                              [](const Record &m) { return m[1] == "TMenuItem"; })));
    auto sub = l.get("TFQlThuaB1.mnChucnang.Items");
    // The line break ends the name, so a longer name that begins with mnLapSo does not count as a
    // match.
    EXPECT_NE(sub.find("mnLapSo\n"), std::string::npos) << sub;

    auto cols = records(l.get("TFQlThuaB1.DBG1.ColumnDefs"));
    ASSERT_GE(cols.size(), 2u);
    // The fifth field is the column's visibility: Acad is hidden but still listed, and Soql is
    // shown.
    EXPECT_EQ(cols[0], (Record{"Acad", "Hand", "64", "", "0", "0"}));
    EXPECT_EQ(cols[1], (Record{"Soql", toTcvn3("Số ql"), "64", "", "1", "0"}));

    auto props = records(l.get("TFQlThuaB1.mnLapSo.Properties"));
    EXPECT_EQ(find(props, "Caption"), (Record{"Caption", "r", toTcvn3("Lập sổ theo bảng chỉ dẫn diện tích")}));
    // The second field describes the action's argument. It is empty for click, while cellclick
    // names a column.
    EXPECT_EQ(records(l.get("TFQlThuaB1.mnLapSo.Actions")), (std::vector<Record>{{"click", ""}}));
    EXPECT_EQ(find(records(l.get("TFQlThuaB1.DBG1.Actions")), "cellclick"), (Record{"cellclick", "[column]"}));
    EXPECT_EQ(find(records(l.get("TFQlThuaB1.Properties")), "Modal"), (Record{"Modal", "r", "1"}));
  };
  reg.QlThuaB_ShowForm();
  EXPECT_TRUE(seen);
}

// Every property a member lists reads as the listing says, every control and
// menu item lists actions, and a radio group's or list's items are its Items:
// on dialogs that hold every kind of control of both libraries.
TEST(Introspection, ListingsAgreeWithWhatTheMembersAnswer) {
  auto &reg = landtest::landreg();
  auto &tool = landtest::landtool();
  int checkedMembers = 0;
  std::vector<std::string> kinds;
  // Shared by all the dialogs below; it adds to checkedMembers and kinds across calls, and the
  // checks at the end of the test rely on those totals.
  auto checkForm = [&](Lib &l, const std::string &form) {
    auto members = records(l.get((form + ".Members").c_str()));
    EXPECT_FALSE(members.empty()) << form;
    for (const Record &m : members) {
      std::string path = form + "." + m[0];
      kinds.push_back(m[1]);
      for (const Record &p : records(l.get((path + ".Properties").c_str()))) {
        // A failed assertion leaves this lambda, not the whole test, so the remaining dialogs are
        // still opened. It also protects the reads of p[0] and p[2].
        ASSERT_EQ(p.size(), 3u) << path;
        EXPECT_EQ(l.get((path + "." + p[0]).c_str()), p[2]) << path << "." << p[0];
      }
      // Compared as an equality, so it fails both when a control has no actions and when a main
      // menu or data source lists some.
      bool acts = m[1] != "TMainMenu" && m[1] != "TDataSource";  // tables move: first, prior, ...
      EXPECT_EQ(!records(l.get((path + ".Actions").c_str())).empty(), acts) << path;
      if (m[1] == "TRadioGroup" || m[1] == "TListBox" || m[1] == "TComboBox") {
        // The same items are read in two ways, from the properties listing and by their own path.
        // at(2) throws if Items is not listed.
        EXPECT_EQ(find(records(l.get((path + ".Properties").c_str())), "Items").at(2),
                  l.get((path + ".Items").c_str()));
      }
      ++checkedMembers;
    }
  };
  struct Opening {
    Lib *lib;
    const char *form;
    std::function<void()> open;
  };
  // The dialogs get the addresses of these variables, and the lambdas capture them by reference,
  // so they must outlive the loop that calls open().
  int a = 0, b = 0, c = 0, d = 0, e = 0;
  double h = 0;
  Opening openings[] = {
      {&reg, "TFqlThua", [&] {
         reg.QlThua_CreateForm("P", "Q", "T");
         reg.QlThua_ShowForm("", 0, &a);
       }},
      {&reg, "TFFile", [&] { reg.ShowFfile(); }},
      {&reg, "TFsymbol", [&] { reg.ShowFsymbol(&a, &b, &h); }},
      {&tool, "TFlistfile", [&] { tool.ShowFormListfile(&a, &b, &c, &d, &e, ""); }},
  };
  for (const Opening &o : openings) {
    // A new recorder for each opening, tied to the library that owns the dialog and gone before
    // the next one opens.
    landtest::Recorder rec(*o.lib);
    bool seen = false;
    rec.onForm[o.form] = [&](Lib &l) {
      seen = true;
      checkForm(l, o.form);
    };
    o.open();
    EXPECT_TRUE(seen) << o.form;
  }
  // Guards against a pass with little checked: the loops above would also succeed on nearly empty
  // listings.
  EXPECT_GT(checkedMembers, 100);
  // Each of these kinds must have been met at least once, so that a change to the dialogs cannot
  // silently drop one from the test.
  for (const char *k : {"TPageControl", "TListView", "TCheckListBox", "TSpinEdit", "TFileListBox", "TRadioGroup",
                        "TDBGrid", "TDBNavigator", "TToolButton", "TComboBox", "TMenuItem"})
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), k), kinds.end()) << k << " not met";
}

}  // namespace
