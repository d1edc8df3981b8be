// Controls firing their handlers as the platform's did, for programmatic
// changes and for the user's actions through the automation interface.
#include <gtest/gtest.h>

#include "driver.h"
#include "port/port.h"
#include "ui/ui.h"

using namespace land::ui;

namespace {

// Sets up one form with several kinds of control, whose handlers append to clicks, and has the
// tests change the controls both by direct calls and by the automation's paths. A test compares
// the log as a whole, so an extra, missing or misplaced event fails it. Each test builds its own
// form, which starts with an empty log. Automation paths begin with the name given to Form, and
// user actions need show() first. The last two tests use small forms of their own, and the final
// one also answers dialogs from a handler.
struct TFchoices : Form {
  TFchoices() : Form("TFchoices") {
    RG1.items().assign({"Hộ gia đình", "Tổ chức", "Khác"});
    // E1 holds the focus after show(), so exits tells whether an action took the focus away from
    // it.
    E1.onExit = [this] { ++exits; };
    // The index is read inside the handler, so the log shows the value already in place when the
    // event fires.
    RG1.onClick = [this] { clicks.push_back("RG1=" + std::to_string(RG1.itemIndex())); };
    CB1.onClick = [this] { clicks.push_back(std::string("CB1=") + (CB1.checked() ? "1" : "0")); };
    // The pointer b is copied into each handler, because the loop variable is gone by the time a
    // click arrives.
    for (ToolButton *b : {&TbCn, &TBSx, &TBTim}) {
      b->style = ToolButtonStyle::Check;
      b->grouped = true;
      b->onClick = [this, b] { clicks.push_back(b->name()); };
    }
    CLB1.items().assign({"a", "b", "c"});
    CLB1.onClickCheck = [this] { clicks.push_back("check"); };
    Mdata.shortCut = "Ctrl+Q";
    Mdata.onClick = [this] { clicks.push_back("Mdata"); };
    Mlist.onClick = [this] { clicks.push_back("Mlist"); };
  }
  // Members are constructed in this order, before the constructor body assigns the handlers. E1
  // comes first and takes the first focus. TB precedes its buttons and Mfile its items, so the
  // parent they are handed already exists.
  Edit E1{*this, "E1"};
  RadioGroup RG1{*this, "RG1"};
  CheckBox CB1{*this, "CB1", "Mã ABC"};
  ToolBar TB{*this, "TB"};
  ToolButton TbCn{*this, "TbCn", "Sửa", &TB};
  ToolButton TBSx{*this, "TBSx", "SXếp", &TB};
  ToolButton TBTim{*this, "TBTim", "Tìm", &TB};
  CheckListBox CLB1{*this, "CLB1"};
  ComboBox Elrd{*this, "Elrd"};
  ComboBox Ekind{*this, "Ekind", ComboStyle::DropDownList};
  MenuItem Mfile{*this, "Mfile", "Dữ liệu"};
  MenuItem Mdata{*this, "Mdata", "Đặt lại", &Mfile};
  MenuItem Mlist{*this, "Mlist", "Lập", &Mfile};
  std::vector<std::string> clicks;
  int exits = 0;
};

}  // namespace

TEST(RadioGroup, ChoicesFireClickOnlyWhenTheyChange) {
  TFchoices f;
  f.RG1.setItemIndex(1);
  f.RG1.setItemIndex(1);
  f.RG1.setItemIndex(-1);  // clearing the choice fires nothing
  f.RG1.setItemIndex(9);   // out of range: the last item
  // Four writes leave two events: 1 fires, the repeated 1 and the -1 do not, and 9 is cut to index
  // 2 and fires.
  EXPECT_EQ(f.clicks, (std::vector<std::string>{"RG1=1", "RG1=2"}));
  f.clicks.clear();
  f.show();
  EXPECT_TRUE(automationSet("TFchoices.RG1.ItemIndex", "0"));
  EXPECT_EQ(f.exits, 1) << "choosing moves the focus to the group";
  // Choosing the current item again is accepted but logs nothing, so one event remains in the
  // check below.
  EXPECT_TRUE(automationSet("TFchoices.RG1.ItemIndex", "0"));
  // The user's path refuses an index past the end, where setItemIndex would have cut it to the
  // last item.
  EXPECT_FALSE(automationSet("TFchoices.RG1.ItemIndex", "3"));
  EXPECT_FALSE(automationSet("TFchoices.RG1.ItemIndex", "x"));
  EXPECT_EQ(f.clicks, std::vector<std::string>{"RG1=0"});
  EXPECT_EQ(automationGet("TFchoices.RG1.Items").value_or(""), "Hộ gia đình\nTổ chức\nKhác");
  f.RG1.setEnabled(false);
  EXPECT_FALSE(automationSet("TFchoices.RG1.ItemIndex", "1"));
  EXPECT_EQ(f.RG1.itemIndex(), 0);
}

TEST(CheckBox, WritesAndClicksFireClick) {
  TFchoices f;
  // The first write fires CB1=1 and the repeat fires nothing. The click then toggles the box to 0,
  // and the write of 1 brings the third event.
  f.CB1.setChecked(true);
  f.CB1.setChecked(true);
  f.show();
  EXPECT_TRUE(automationDo("TFchoices.CB1", "click"));
  EXPECT_TRUE(automationSet("TFchoices.CB1.Checked", "1"));
  EXPECT_TRUE(automationSet("TFchoices.CB1.Checked", "true"));  // already checked: nothing fires
  EXPECT_EQ(f.clicks, (std::vector<std::string>{"CB1=1", "CB1=0", "CB1=1"}));
  EXPECT_EQ(automationGet("TFchoices.CB1.Checked").value_or(""), "1");
  // A hidden box refuses the user, and its state stays as it was.
  f.CB1.setVisible(false);
  EXPECT_FALSE(automationSet("TFchoices.CB1.Checked", "0"));
  EXPECT_TRUE(f.CB1.checked());
}

TEST(CheckListBox, UserChecksFireClickCheck) {
  TFchoices f;
  f.CLB1.setChecked(2, true);  // no event
  f.show();
  EXPECT_TRUE(automationSet("TFchoices.CLB1.Checked[0]", "1"));
  // Item 2 was checked by the program above, so this changes nothing and only item 0 logs a check.
  EXPECT_TRUE(automationSet("TFchoices.CLB1.Checked[2]", "1"));
  EXPECT_FALSE(automationSet("TFchoices.CLB1.Checked[3]", "1"));
  EXPECT_EQ(f.clicks, std::vector<std::string>{"check"});
  EXPECT_EQ(automationGet("TFchoices.CLB1.Checked[1]").value_or(""), "0");
  // Without an index, Checked gives the captions of the checked items, one to a line.
  EXPECT_EQ(automationGet("TFchoices.CLB1.Checked").value_or(""), "a\nc");
  EXPECT_EQ(f.CLB1.checkedCount(), 2);
}

TEST(ToolButton, GroupedButtonsKeepOneDownAndTakeNoFocus) {
  TFchoices f;
  f.show();
  EXPECT_TRUE(f.E1.focused());
  EXPECT_TRUE(automationDo("TFchoices.TBSx", "click"));
  // Setting Down through the automation counts as a user's click: it fires onClick and releases
  // TBSx.
  EXPECT_TRUE(automationSet("TFchoices.TBTim.Down", "1"));
  // A click on the button that is already down still fires, which is why TBTim is logged twice.
  EXPECT_TRUE(automationDo("TFchoices.TBTim", "click"));  // stays down
  EXPECT_EQ(automationGet("TFchoices.TBSx.Down").value_or(""), "0");
  EXPECT_EQ(automationGet("TFchoices.TBTim.Down").value_or(""), "1");
  f.TbCn.setDown(true);  // programmatic: releases the others, fires nothing
  EXPECT_FALSE(f.TBTim.down());
  EXPECT_EQ(f.clicks, (std::vector<std::string>{"TBSx", "TBTim", "TBTim"}));
  EXPECT_EQ(f.exits, 0);
  EXPECT_TRUE(f.E1.focused());
}

TEST(ComboBox, SortedListsAndUserChoices) {
  TFchoices f;
  // Items are placed as they are added, without regard to case: ao comes before LN.k, though a
  // plain byte comparison would put capitals first.
  f.Elrd.setSorted(true);
  for (const char *s : {"T", "LN.k", "1L", "ao"}) f.Elrd.items().add(s);
  EXPECT_EQ(f.Elrd.items().text(), "1L\nao\nLN.k\nT");
  std::vector<std::string> events;
  f.Elrd.onChange = [&] { events.push_back("change " + f.Elrd.text()); };
  f.Elrd.onClick = [&] { events.push_back("click"); };
  f.Ekind.items().assign({"Xét", "Không"});
  f.Ekind.onSelect = [&] { events.push_back("select " + f.Ekind.text()); };
  f.Elrd.setText("XD");  // programmatic: no event
  f.show();
  EXPECT_TRUE(automationSet("TFchoices.Elrd.Text", "TL"));
  // Index 2 counts in the sorted list (1L, ao, LN.k). Choosing fires click and then change, with
  // the new text already set, while typing TL fired change alone.
  EXPECT_TRUE(automationSet("TFchoices.Elrd.ItemIndex", "2"));
  EXPECT_FALSE(automationSet("TFchoices.Ekind.Text", "other"));
  EXPECT_TRUE(automationSet("TFchoices.Ekind.ItemIndex", "1"));
  EXPECT_EQ(events, (std::vector<std::string>{"change TL", "click", "change LN.k", "select Không"}));
  EXPECT_EQ(automationGet("TFchoices.Elrd.ItemIndex").value_or(""), "2");
}

TEST(MenuItem, ClicksShortcutsAndDisabledParents) {
  TFchoices f;
  EXPECT_FALSE(automationDo("TFchoices.Mdata", "click")) << "form not shown";
  f.show();
  EXPECT_TRUE(automationDo("TFchoices.Mdata", "click"));
  EXPECT_TRUE(automationDo("TFchoices", "shortcut Ctrl+Q"));
  // The key pressed in the edit reaches the same menu item as the form's shortcut, so Mdata is
  // logged three times in all.
  EXPECT_TRUE(f.E1.userKey('Q', ssCtrl));
  f.Mlist.enabled = false;
  EXPECT_FALSE(automationDo("TFchoices.Mlist", "click"));
  f.Mlist.enabled = true;
  // Mlist is enabled again here, so the refusals below come from the parent alone, and they cover
  // the shortcut as well as the click.
  f.Mfile.enabled = false;
  EXPECT_FALSE(automationDo("TFchoices.Mlist", "click"));
  EXPECT_FALSE(automationDo("TFchoices", "shortcut Ctrl+Q"));
  EXPECT_EQ(f.clicks, (std::vector<std::string>{"Mdata", "Mdata", "Mdata"}));
  EXPECT_EQ(automationGet("TFchoices.Mfile.Count").value_or(""), "2");
}

TEST(DisplayFont, SwitchesFontsAndLeavesTextAlone) {
  struct TFdata : Form {
    TFdata() : Form("TFdata") {}
    CheckBox CBMaABC{*this, "CBMaABC"};
    Edit Eten{*this, "Eten"};
    Memo Mgc{*this, "Mgc"};
    DBGrid DBGrid1{*this, "DBGrid1"};
  } f;
  // The escape ends at n, which is no hex digit, so this is the single byte AD. On its own it is
  // not valid UTF-8, so a font switch that converted the text would show up in the comparison
  // below.
  f.Eten.setText("Nguy\xADn");
  f.CBMaABC.setChecked(true);
  int ownClicks = 0;
  // Attached after setChecked(true), so that write is not counted, and before the binding, which
  // has to leave this handler working.
  f.CBMaABC.onClick = [&] { ++ownClicks; };
  // The checked state picks the first font and the unchecked state the second. The binding applies
  // the current one at once, before any click.
  bindDisplayFont(f.CBMaABC, {{"VK Sans Serif", 10}, {"VNI-Times", 11}}, {&f.DBGrid1, &f.Eten, &f.Mgc});
  EXPECT_EQ(f.Eten.font().name, "VK Sans Serif");
  f.show();
  EXPECT_TRUE(automationSet("TFdata.CBMaABC.Checked", "0"));
  for (const char *c : {"TFdata.Eten", "TFdata.Mgc", "TFdata.DBGrid1"}) {
    EXPECT_EQ(automationGet((std::string(c) + ".Font.Name").c_str()).value_or(""), "VNI-Times") << c;
    EXPECT_EQ(automationGet((std::string(c) + ".Font.Size").c_str()).value_or(""), "11") << c;
  }
  EXPECT_EQ(f.Eten.text(), "Nguy\xADn");
  EXPECT_EQ(ownClicks, 1);
  EXPECT_TRUE(automationDo("TFdata.CBMaABC", "click"));
  EXPECT_EQ(f.DBGrid1.font(), (Font{"VK Sans Serif", 10}));
}

TEST(Edits, MaskMemoAndDialogAnswers) {
  struct TFedits : Form {
    TFedits() : Form("TFedits") {}
    MaskEdit ngaydo{*this, "ngaydo", "##/##/####"};
    Memo M1{*this, "M1"};
    Edit E1{*this, "E1"};
    SpinEdit Spin{*this, "Spin"};
  } f;
  f.E1.maxLength = 3;
  f.show();
  EXPECT_TRUE(automationSet("TFedits.ngaydo.Text", "12052020"));
  EXPECT_EQ(f.ngaydo.text(), "12/05/2020");
  // A typed separator moves on to the next group and blanks fill the rest, so 1/2 still takes up
  // all ten places of the mask.
  EXPECT_TRUE(automationSet("TFedits.ngaydo.Text", "1/2"));
  EXPECT_EQ(f.ngaydo.text(), "1 /2 /    ");
  EXPECT_TRUE(automationSet("TFedits.M1.Text", "a\nb"));
  // The memo ends every line with CR LF, the last one included, so two lines come back with two
  // line ends.
  EXPECT_EQ(automationGet("TFedits.M1.Text").value_or(""), "a\r\nb\r\n");
  EXPECT_EQ(automationGet("TFedits.M1.Count").value_or(""), "2");
  EXPECT_TRUE(automationSet("TFedits.E1.Text", "abcdef"));
  EXPECT_EQ(f.E1.text(), "abc");
  EXPECT_TRUE(automationDo("TFedits.Spin", "up"));
  EXPECT_EQ(f.Spin.value(), 1);

  // Input and file dialogs take their answers while they are open.
  static const std::string out = land::port::joinPath(land::port::tempDirectory(), "out");
  // The handler is a plain function pointer and cannot capture, so out is static to be reachable
  // from this local struct.
  struct Answers {
    static int LANDCALL handle(void *, int kind, const char *, const char *, int) {
      // The answer has to be given from inside the handler, as the box is open only during that
      // call. 1 accepts the dialog, and 2 reports that the answer was not taken.
      if (kind == LANDUI_INPUT) return automationSet("InputBox.Text", "typed") ? 1 : 2;
      if (kind == LANDUI_SAVE) return automationSet("FileDialog.FileName", out.c_str()) ? 1 : 2;
      return 0;
    }
  };
  EXPECT_FALSE(automationSet("InputBox.Text", "x")) << "no input box is open";
  setHandler(&Answers::handle, nullptr);
  std::string value = "old";
  EXPECT_TRUE(inputBox("Title", "Prompt", value));
  EXPECT_EQ(value, "typed");
  FileDialog dlg;
  dlg.defaultExt = "txt";
  EXPECT_TRUE(saveDialog(dlg));
  // The typed name has no extension, so defaultExt is added to it.
  EXPECT_EQ(dlg.fileName, out + ".txt");
  // The handler is shared by the whole process, so it is taken out before other tests run.
  setHandler(nullptr, nullptr);
}
