// The parcel editor at the keyboard, through the automation interface's key
// action of the built landreg (the same path the window front end's keys
// take): the tab cycle, the radio groups' arrows, the text a Tab selects,
// Escape, and the tool bar's and navigator's single tab stops.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "parcel_register/register_api.h"
#include "support/recorder.h"

namespace {

using landtest::Lib;
using landtest::Recorder;
using regtest::Line;

// Drives the parcel editor with key codes sent to the form as text, then reads back the focus,
// selection, hot button and record number the same way. The fixture loads three records and opens
// the editor. Each test passes its steps as a callback that runs while the form is shown, so keys
// and reads belong inside it, and a result checked after the form closes is first copied to a
// local of the test.
constexpr int kTab = 9, kEnter = 13, kEscape = 27, kSpace = 32, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

class EditorKeys : public ::testing::Test {
 protected:
  // The tests rely on these records: "99" is the text expected in Edt, and three records make
  // RecNo 3 the last one.
  void SetUp() override {
    api.FreeFormBd1();
    api.QlThua_CreateForm("P1", "Q1", "T1");
    for (int i = 1; i <= 3; ++i) {
      Line l;
      l.acad = "A" + std::to_string(i);
      l.ts = "1";
      l.soct = std::to_string(i);
      l.dt = "99";
      api.QlThua_DocDl1Thua(0, l.str().c_str());
    }
  }
  // The callback is removed after the form closes because it holds references to the caller's
  // locals, which a later show must not reach.
  int show(std::function<void()> user) {
    rec.onForm["TFqlThua"] = [user](Lib &) { user(); };
    int n = -1;
    int code = api.QlThua_ShowForm("", 0, &n);
    rec.onForm.erase("TFqlThua");
    return code;
  }
  std::string get(const std::string &member) { return api.lib.get(("TFqlThua." + member).c_str()); }
  // mods is appended as it stands, so it must bring its own leading space: kTab with " shift"
  // sends "key 9 shift".
  bool key(int code, const char *mods = "") {
    return api.lib.act("TFqlThua", ("key " + std::to_string(code) + mods).c_str()) == 1;
  }
  std::string focused() { return get("ActiveControl"); }
  // The controls Tab visits from the focused one, once round.
  std::vector<std::string> cycle() {
    std::vector<std::string> seen{focused()};
    // The bound ends the walk when Tab never returns to the starting control; the list is then too
    // long and the comparison fails instead of the test hanging.
    for (int i = 0; i < 100; ++i) {
      key(kTab);
      if (focused() == seen.front()) break;
      seen.push_back(focused());
    }
    return seen;
  }

  regtest::RegisterApi api;
  // Must stay below api: members are initialised in declaration order, and this one uses api.lib.
  Recorder rec{api.lib};
};

std::string joined(const std::vector<std::string> &v) {
  std::string r;
  for (auto &s : v) r += (r.empty() ? "" : " ") + s;
  return r;
}

TEST_F(EditorKeys, TabFollowsTheLayoutRowByRowWithTheCommitButtonsLast) {
  std::string forward, backward;
  show([&] {
    api.lib.act("TFqlThua.ToolBar1", "focus");
    forward = joined(cycle());
    // cycle() ended back on ToolBar1, so one step backwards must wrap to the last stop.
    key(kTab, " shift");
    backward = focused();
  });
  EXPECT_EQ(forward,
            "ToolBar1 Etim Etimsoct CB1 CBMaABC cb_viettacGc DBGrid1 DBNavigator1 "
            "ESotam Ets ESoct Edt Elrd Elkt Eholot Eten esn Edg Eto Ekp Ediachi Eghichu "
            "RG_dtsd RG_DXD RG_DTL RG_sx BChon Tangthua Etangthua BCN BOK BCancel");
  EXPECT_EQ(backward, "BCancel");
}

TEST_F(EditorKeys, ArrowsCheckTheNextItemOfARadioGroupInReadingOrder) {
  // RG_dtsd: six items in two columns, down the first column then the second
  // (0 1 2 | 3 4 5): read row by row, 0 3 1 4 2 5.
  struct Step {
    int key;
    const char *index;
  };
  std::vector<std::string> seen;
  show([&] {
    api.lib.set("TFqlThua.RG_dtsd.ItemIndex", "0");
    // Down and Right both step forward in that order, Up and Left back: 0, 3, 1, 4, 2, 5, then
    // round to 0, back round to 5, and 2.
    for (Step s : {Step{kDown, "3"}, Step{kRight, "1"}, Step{kDown, "4"}, Step{kDown, "2"}, Step{kDown, "5"},
                   Step{kDown, "0"}, Step{kUp, "5"}, Step{kLeft, "2"}}) {
      key(s.key);
      seen.push_back(get("RG_dtsd.ItemIndex"));
      EXPECT_EQ(seen.back(), s.index) << "after key " << s.key;
    }
    EXPECT_EQ(focused(), "RG_dtsd");
  });
  EXPECT_EQ(seen.size(), 8u);
}

TEST_F(EditorKeys, TabAndTheEnterPathSelectTheWholeTextAndAClickDoesNot) {
  show([&] {
    api.lib.act("TFqlThua.Edt", "focus");
    EXPECT_EQ(get("Edt.SelectedAll"), "0") << "focused as by a click";
    // Starts two stops before Edt (Ets, ESoct, Edt), so that Edt is entered by Tab and not by the
    // focus action.
    api.lib.act("TFqlThua.Ets", "focus");
    key(kTab);
    key(kTab);
    // A failure here leaves only the callback; show() still finishes and removes it.
    ASSERT_EQ(focused(), "Edt");
    EXPECT_EQ(get("Edt.Text"), "99");
    EXPECT_EQ(get("Edt.SelectedAll"), "1");
    api.lib.act("TFqlThua.Eholot", "focus");
    key(kEnter);
    EXPECT_EQ(get(focused() + ".SelectedAll"), "1") << focused();
  });
}

TEST_F(EditorKeys, EscapeClosesTheEditorAsItsCloseButtonDoes) {
  std::string open;
  EXPECT_EQ(show([&] {
    api.lib.act("TFqlThua.Edt", "focus");
    key(kEscape);
    open = get("Visible");  // the handler's return would close it too, as the close box
  }), 0);
  EXPECT_EQ(open, "0");
}

TEST_F(EditorKeys, TheToolBarAndTheNavigatorAreOneTabStopEachWithAHotButton) {
  show([&] {
    api.lib.act("TFqlThua.ToolBar1", "focus");
    EXPECT_EQ(get("ToolBar1.HotButton"), "TbCn");
    key(kRight);
    EXPECT_EQ(get("ToolBar1.HotButton"), "TBSx");
    key(kLeft);
    // From TBSx the first Left returns to TbCn, the second wraps.
    key(kLeft);
    EXPECT_EQ(get("ToolBar1.HotButton"), "TBTimthua") << "round to the last";
    key(kRight);
    key(kRight);
    EXPECT_EQ(get("ToolBar1.HotButton"), "TBSx");
    key(kSpace);
    EXPECT_EQ(get("TBSx.Down"), "1");
    EXPECT_EQ(get("TbCn.Down"), "0");
    EXPECT_EQ(focused(), "ToolBar1");

    // On the last record next and last do not apply.
    api.lib.act("TFqlThua.DBNavigator1", "focus");
    EXPECT_EQ(get("cds1.RecNo"), "3");
    EXPECT_EQ(get("DBNavigator1.HotButton"), "first");
    key(kSpace);
    EXPECT_EQ(get("cds1.RecNo"), "1");
    EXPECT_EQ(get("DBNavigator1.HotButton"), "next") << "first applies no more";
    key(kRight);
    EXPECT_EQ(get("DBNavigator1.HotButton"), "last");
    key(kEnter);
    EXPECT_EQ(get("cds1.RecNo"), "3");
    EXPECT_EQ(get("Visible"), "1") << "Enter pressed the hot button, not the form's default";
    EXPECT_EQ(get("DBNavigator1.HotButton"), "insert");
    // On the last record Left from insert passes over last and next, which do not apply, and lands
    // on prior.
    key(kLeft);
    EXPECT_EQ(get("DBNavigator1.HotButton"), "prior");
    EXPECT_EQ(focused(), "DBNavigator1");
  });
}

}  // namespace
