// The parcel editor, acted on through the automation interface of the built
// landreg while QlThua_ShowForm shows it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/vntext.h"
#include "parcel_register/register_api.h"
#include "support/recorder.h"

namespace {

using landtest::Lib;
using landtest::Recorder;
using regtest::Line;

// Expected from every command in ActionCodeCommands that is refused while changes are pending. TV3
// gives the text in the encoding the register reports its messages in, so the two compare byte for
// byte.
const std::string kUpdateFirst(TV3("Bạn hãy cập nhật các they đổi trước khi thực hiện lệnh này"));

// Shared by all tests below. A test fills the table with push, passes its user actions to show as
// a callback, and afterwards checks the return code, the stored fields and the messages that rec
// collected.
class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    api.FreeFormBd1();  // a fresh form: boxes, lists and choices as built
    // Must follow the free, because the form keeps its state from one show to the next. Called
    // again on its own it also gives an empty table, which ActionCodeCommands uses between its
    // cases.
    api.QlThua_CreateForm("P1", "Q1", "T1");
  }
  // Sets only the fields that identify a label; the rest keep the defaults of Line, such as the
  // area "100" that UpdateRefusesDuplicatesAndNonNumbers reads back. Both handles derive from
  // acad, so they are distinct for distinct labels.
  Line parcel(std::string acad, int ts, int soct) {
    Line l;
    l.acad = std::move(acad);
    l.ts = std::to_string(ts);
    l.soct = std::to_string(soct);
    l.hsoct = "S" + l.acad;
    l.hdt = "D" + l.acad;
    return l;
  }
  int push(const Line &l) { return api.QlThua_DocDl1Thua(0, l.str().c_str()); }
  // Shows the editor; user acts on it while it is shown.
  int show(const std::string &line, int single, std::function<void(Lib &)> user, int *count = nullptr) {
    // The callback has to be registered before QlThua_ShowForm, which returns only once the form
    // has closed.
    rec.onForm["TFqlThua"] = std::move(user);
    int n = -1;
    // If the callback returns without closing the form, the code is 0, the same as for Cancel.
    // Tests use this to show that a command left the dialog open.
    int code = api.QlThua_ShowForm(line.c_str(), single, count ? count : &n);
    // The callback captures the caller's locals by reference, so it must not stay registered after
    // this call.
    rec.onForm.erase("TFqlThua");
    return code;
  }
  // All values come back as text: flags as "1" or "0", numbers in decimal.
  std::string get(const std::string &member) { return api.lib.get(("TFqlThua." + member).c_str()); }
  bool set(const std::string &member, const std::string &value) {
    return api.lib.set(("TFqlThua." + member).c_str(), value.c_str()) == 1;
  }
  // True only if the action was carried out; a focus change that the form refuses gives false.
  bool act(const std::string &member, const char *action) {
    return api.lib.act(("TFqlThua." + member).c_str(), action) == 1;
  }

  regtest::RegisterApi api;
  // Declared after api because it is built from api.lib; it is therefore also destroyed before it.
  Recorder rec{api.lib};
};

// OK still returns 1 here, so the code alone does not tell whether a record was stored; the length
// and the result line do.
TEST_F(Editor, SingleLabelOkWithNothingTypedStoresNothing) {
  int code = show("", 1, [&](Lib &) {
    EXPECT_EQ(get("BOK.Caption"), "OK");
    EXPECT_EQ(get("BCancel.Caption"), "Cancel");
    EXPECT_EQ(get("BCN.Enabled"), "0");
    EXPECT_TRUE(act("BOK", "click"));
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(api.QlThua_length(0), 0);
  EXPECT_STREQ(api.QlThua_LayDlThua(0), "");
}

TEST_F(Editor, SingleLabelOkStoresTheTypedLabel) {
  Line label;
  label.acad = "N1";
  // Blank rather than default values, so that what is stored can only come from the typing below.
  label.ts = label.soct = label.dt = label.lrd = "";
  label.hsoct = "S1";
  label.hdt = "D1";
  label.hlrd = "L1";
  label.hsdl = "G1";
  // A set change marker on the incoming line must not survive: the record is stored with kt 0.
  label.kt = "1";
  int code = show(label.str(), 1, [&](Lib &) {
    EXPECT_TRUE(set("Ets.Text", "5"));
    EXPECT_TRUE(set("ESoct.Text", "12"));
    EXPECT_TRUE(set("Eten.Text", "An"));
    EXPECT_TRUE(act("BOK", "click"));
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(api.QlThua_length(0), 1);
  // Records are looked up by sheet * 10000 + parcel, so sheet 5 and parcel 12 give 50012.
  EXPECT_EQ(api.field(50012, "kt"), "0");
  EXPECT_EQ(api.field(50012, "hsdl"), "G1");
  // Each value ends with a tab, the last one included. The number 50012 follows the handle, and
  // the blank area comes back as 0 in sixth place.
  EXPECT_STREQ(api.QlThua_LayDlThua(0), "N1\t50012\t0\t5\t12\t0\t\t\t\tAn\t\t\t\t\t\t\t0\tS1\tD1\tL1\tG1\t0\t0\t");
  // Cancel afterwards: no result line.
  show(label.str(), 1, [&](Lib &) { act("BCancel", "click"); });
  EXPECT_STREQ(api.QlThua_LayDlThua(0), "");
}

// The line shown carries the handle of a stored record, so the editor loads that record into its
// boxes and OK changes it in place. The length stays 1, and fields that were not touched keep
// their values.
TEST_F(Editor, SingleLabelOfAKnownLabelEditsItsRecord) {
  Line l = parcel("A1", 2, 7);
  l.lrd = "XD";
  l.xdtl = "3";
  l.dtsd = "2";
  l.ten = "Lan";
  push(l);
  show(l.str(), 1, [&](Lib &) {
    EXPECT_EQ(get("ESoct.Text"), "7");
    EXPECT_EQ(get("Eten.Text"), "Lan");
    EXPECT_EQ(get("RG_dtsd.ItemIndex"), "2");
    EXPECT_EQ(get("RG_DXD.ItemIndex"), "3");
    set("Eten.Text", "Hoa");
    act("BOK", "click");
  });
  EXPECT_EQ(api.QlThua_length(0), 1);
  EXPECT_EQ(api.field(20007, "ten"), "Hoa");
  EXPECT_EQ(api.field(20007, "xdtl"), "3");
  EXPECT_EQ(api.field(20007, "dtsd"), "2");
  EXPECT_EQ(api.field(20007, "hsoct"), "SA1");
  EXPECT_TRUE(rec.messages().empty());
}

TEST_F(Editor, SheetAndParcelLimits) {
  struct Case {
    const char *box, *next, *tooBig, *message;
  } cases[] = {{"Ets", "ESoct", "1000", "So to khong lon hon 999"},
               {"ESoct", "Edt", "10000", "So thua khong lon hon 9999"}};
  for (const Case &c : cases) {
    rec.asked.clear();
    show("", 1, [&](Lib &) {
      std::string box = c.box;
      set(box + ".Text", "3");
      // Leaving the box and entering it again makes 3 the value it was entered with, which is what
      // a refused value falls back to.
      act(c.next, "focus");
      act(box, "focus");  // entered with 3
      set(box + ".Text", c.tooBig);
      act(box, "enter");
      EXPECT_EQ(get(box + ".Text"), "3");
      EXPECT_EQ(get(box + ".Focused"), "1");
      set(box + ".Text", c.tooBig);
      // The box keeps the focus, so the action reports failure.
      EXPECT_FALSE(act(c.next, "focus"));  // leaving applies the same check
      EXPECT_EQ(get(box + ".Text"), "3");
      set(box + ".Text", "");
      act(c.next, "focus");
      EXPECT_EQ(get(box + ".Text"), "0");
      act("BCancel", "click");
    });
    // One message from Enter and one from the attempt to leave. The emptied box becomes 0 without
    // a message.
    EXPECT_EQ(rec.messages(), (std::vector<std::string>{c.message, c.message})) << c.box;
  }
}

TEST_F(Editor, DuplicateParcelWarningInSingleLabelMode) {
  Line b = parcel("B1", 4, 9);
  push(b);
  // The message has two lines joined by CR LF and names the parcel before the sheet.
  std::string warning = std::string(TV3("Thửa 9 thuộc tờ 4 đã có. Sự trùng tờ và thửa sẽ làm trùng số quản lý")) +
                        "\r\n" + TV3("Sau này khi đã phân tờ bạn sẽ làm rối loạn sự liên kết nhãn với thửa").data();
  Line fresh = parcel("N2", 0, 0);
  // Blank numbers keep this label from matching anything until 4 and 9 are typed.
  fresh.ts = fresh.soct = "";
  show(fresh.str(), 1, [&](Lib &) {
    set("Ets.Text", "4");
    set("ESoct.Text", "9");
    act("ESoct", "enter");
    EXPECT_EQ(get("ESoct.Focused"), "1");
    act("BCancel", "click");
  });
  EXPECT_EQ(rec.messages(), std::vector<std::string>{warning});
  // The label's own record does not count.
  rec.asked.clear();
  // The same sheet and parcel as before, but now under the handle of the record that holds them,
  // so Enter moves on to the area box.
  show(b.str(), 1, [&](Lib &) {
    act("ESoct", "enter");
    EXPECT_EQ(get("Edt.Focused"), "1");
    act("BCancel", "click");
  });
  EXPECT_TRUE(rec.messages().empty());
}

// Enter in ESotam looks for a stored label with the typed provisional number and copies its sheet,
// area, class, owner and street into the boxes.
TEST_F(Editor, ProvisionalNumberCopiesAnEarlierLabel) {
  Line l = parcel("A1", 3, 8);
  l.sotam = "17";
  l.dt = "45.5";
  l.lrd = "LN.k";
  l.ten = "Mai";
  l.dg = "Tran Phu";
  push(l);
  show("", 1, [&](Lib &) {
    set("ESotam.Text", "17");
    act("ESotam", "enter");
    EXPECT_EQ(get("Ets.Text"), "3");
    EXPECT_EQ(get("Edt.Text"), "45.5");
    EXPECT_EQ(get("Elrd.Text"), "LN.k");
    EXPECT_EQ(get("Eten.Text"), "Mai");
    EXPECT_EQ(get("Edg.Text"), "Tran Phu");
    // The parcel number is left blank: sheet 3 with parcel 8 would repeat the label that was
    // copied from.
    EXPECT_EQ(get("ESoct.Text"), "");
    act("BCancel", "click");
  });
}

TEST_F(Editor, RememberedValuesPrefillTheNextLabel) {
  Line a = parcel("N1", 0, 0);
  a.ts = a.soct = a.dt = a.lrd = "";
  show(a.str(), 1, [&](Lib &) {
    set("Eten.Text", "Nguyen");
    set("Edg.Text", "Duong Moi");
    // Moving on from the street box is what puts the typed street into its drop-down list.
    act("Ekp", "focus");
    EXPECT_EQ(get("Edg.Items").find("Duong Moi") != std::string::npos, true);
    act("BOK", "click");
  });
  // Same blank boxes under another handle, so this is a new label and the values seen below can
  // only be remembered ones.
  Line b = a;
  b.acad = "N2";
  show(b.str(), 1, [&](Lib &) {
    // Counted before the street is filled in, to show that leaving the box with a known street
    // adds no second entry.
    int items = std::stoi(get("Edg.Count"));
    act("Eten", "focus");
    EXPECT_EQ(get("Eten.Text"), "Nguyen");
    // The prefilled text is fully selected, so typing replaces it.
    EXPECT_EQ(get("Eten.SelectedAll"), "1");
    act("Edg", "focus");
    EXPECT_EQ(get("Edg.Text"), "Duong Moi");
    act("Ekp", "focus");
    EXPECT_EQ(std::stoi(get("Edg.Count")), items);  // already in the list
    act("BCancel", "click");
  });
  // Table mode has no prefill.
  show("", 0, [&](Lib &) {
    set("Eten.Text", "");
    // Focus goes elsewhere first, so that Eten is really entered by the next step, the moment at
    // which single-label mode would fill it.
    act("esn", "focus");
    act("Eten", "focus");
    EXPECT_EQ(get("Eten.Text"), "");
    act("BCancel", "click");
  });
}

TEST_F(Editor, TableModeOpensOnTheCurrentRecordAndFollowsIt) {
  for (int i = 1; i <= 3; ++i) push(parcel("A" + std::to_string(i), 1, i));
  int count = -1;
  int code = show("", 0, [&](Lib &) {
    EXPECT_EQ(get("BOK.Caption"), "Acad");
    EXPECT_EQ(get("BCancel.Caption"), "Close");
    EXPECT_EQ(get("BCN.Enabled"), "1");
    EXPECT_EQ(get("TbCn.Down"), "1");
    EXPECT_EQ(get("lgc.Caption"), std::string(TV3("Có 3 dòng")));
    EXPECT_EQ(get("lgc.Visible"), "1");
    // Clicking the count label hides it, while CB1 shows and hides the second grid in turn.
    act("lgc", "click");
    EXPECT_EQ(get("lgc.Visible"), "0");
    EXPECT_EQ(get("DBGrid2.Visible"), "0");
    act("CB1", "click");
    EXPECT_EQ(get("DBGrid2.Visible"), "1");
    act("CB1", "click");
    EXPECT_EQ(get("DBGrid2.Visible"), "0");
    act("DBGrid1", "first");
    EXPECT_EQ(get("ESoct.Text"), "1");
    act("DBGrid1", "next");
    EXPECT_EQ(get("ESoct.Text"), "2");
    act("DBNavigator1", "last");
    EXPECT_EQ(get("ESoct.Text"), "3");
    act("BOK", "click");
  }, &count);
  // In table mode the Acad button returns the same code as OK does for a single label, and count
  // receives the number of records.
  EXPECT_EQ(code, 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(api.changedCount(), 0);  // browsing changes nothing
}

TEST_F(Editor, UpdateStoresTheBoxesIntoTheCurrentRecord) {
  push(parcel("A1", 1, 1));
  push(parcel("A2", 1, 2));
  struct Case {
    const char *lrd;
    const char *group;
    int item;
    const char *xdtl;
  } cases[] = {{"XD", "RG_DXD", 3, "3"}, {"TL", "RG_DTL", 1, "9"}, {"T", "RG_DXD", 5, "0"}};
  // The cases work on the same record one after another; sheet and parcel stay as they are, so it
  // is found under 10001 each time.
  for (const Case &c : cases) {
    show("", 0, [&](Lib &) {
      act("DBGrid1", "first");
      set("Elrd.Text", c.lrd);
      set(std::string(c.group) + ".ItemIndex", std::to_string(c.item));
      // The update stores at once and leaves the dialog open, so the Cancel that follows does not
      // undo it.
      EXPECT_TRUE(act("BCN", "click"));
      act("BCancel", "click");
    });
    // The land class decides which group counts. XD stores the item itself (3), TL stores 8 plus
    // the item (1 gives 9), and any item under T is stored as 0.
    EXPECT_EQ(api.field(10001, "xdtl"), c.xdtl) << c.lrd;
    EXPECT_EQ(api.field(10001, "lrd"), c.lrd);
    EXPECT_EQ(api.field(10001, "kt"), "1");
  }
  int count = 0;
  EXPECT_STRNE(api.QlThua_KtCapnhatThua(0, &count), "");  // changes pending
  // One record, although it was updated three times.
  EXPECT_EQ(count, 1);
}

TEST_F(Editor, UpdateRefusesDuplicatesAndNonNumbers) {
  push(parcel("A1", 1, 1));
  push(parcel("A2", 1, 2));
  // Each step repairs the previous mistake before making the next, so every click meets exactly
  // one bad value and gives one message.
  show("", 0, [&](Lib &) {
    act("DBGrid1", "first");
    set("ESoct.Text", "2");
    act("BCN", "click");
    set("ESoct.Text", "1");
    set("Edt.Text", "abc");
    act("BCN", "click");
    set("Edt.Text", "12.5");
    set("ESotam.Text", "x");
    act("BCN", "click");
    act("BCancel", "click");
  });
  std::string dup = std::string(TV3("Thửa 2 thuộc tờ 1 đã có. Sự trùng tờ và thửa sẽ làm trùng số quản lý")) +
                    "\r\n" + TV3("Sau này khi đã phân tờ bạn sẽ làm rối loạn sự liên kết nhãn với thửa").data();
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{dup, "'abc' is not a valid floating point value",
                                                      "'x' is not a valid integer value"}));
  EXPECT_EQ(api.field(10001, "soct"), "1");
  // Still 100 although 12.5 was valid by the last click: the bad provisional number stopped the
  // whole update, and nothing was stored in part.
  EXPECT_EQ(api.field(10001, "dt"), "100");
  EXPECT_EQ(api.changedCount(), 0);
}

TEST_F(Editor, NoteAbbreviation) {
  push(parcel("A1", 1, 1));
  const std::string note(TV3("Bệnh viện=BV"));
  for (bool abbreviated : {true, false}) {
    show("", 0, [&](Lib &) {
      act("DBGrid1", "first");
      // The box is clicked only if it is not yet in the wanted state, since a click toggles it and
      // its state may carry over from the previous show.
      if ((get("cb_viettacGc.Checked") == "1") != abbreviated) act("cb_viettacGc", "click");
      set("Eghichu.Text", note);
      act("BCN", "click");
      act("BCancel", "click");
    });
    // A note of the form "full=short" is stored as the part after the sign when abbreviating (BV),
    // otherwise as the part before it.
    EXPECT_EQ(api.field(10001, "gc"), abbreviated ? "BV" : std::string(TV3("Bệnh viện")));
  }
  // OK in single-label mode stores the note as it stands.
  Line n = parcel("N1", 2, 2);
  n.gc = note;
  show(n.str(), 1, [&](Lib &) { act("BOK", "click"); });
  EXPECT_EQ(api.field(20002, "gc"), note);
}

TEST_F(Editor, ChoosingNoClassForBuildingLandWarns) {
  // Item 2 is chosen first so that going to 0 is a real change of choice. Only the second step
  // warns.
  show("", 1, [&](Lib &) {
    set("Elrd.Text", "XD");
    set("RG_DXD.ItemIndex", "2");
    set("RG_DXD.ItemIndex", "0");
    act("BCancel", "click");
  });
  EXPECT_EQ(rec.messages(), std::vector<std::string>{std::string(TV3("Đất xây dựng không dùng loại \"không XĐ\""))});
}

TEST_F(Editor, SortingAndSearching) {
  for (auto [acad, ts, soct, ten] : std::vector<std::tuple<const char *, int, int, const char *>>{
           {"A1", 9, 1, "Binh"}, {"A2", 7, 2, "An"}, {"A3", 7, 1, "Chi"}, {"A4", 2, 5, "An"}}) {
    Line l = parcel(acad, ts, soct);
    l.ten = ten;
    push(l);
  }
  show("", 0, [&](Lib &) {
    // No mode yet: the field buttons do nothing.
    set("Etim.Text", "7");
    // While the table is in its opening mode, this button neither searches nor changes the order.
    act("TBTimsotam", "click");
    EXPECT_EQ(get("cds1.IndexName"), "IDtothua");
    act("TBSx", "click");
    // The field buttons serve two modes: after TBSx they set the order, after TBTim they search
    // for the text in Etim.
    act("TBTimTen", "click");
    EXPECT_EQ(get("cds1.IndexName"), "IDhoten");
    act("TBTim", "click");
    act("TBTimsotam", "click");
    // By name the order is A2, A4, A1, A3. In sheet and parcel order the first of sheet 7 would
    // have been A3.
    EXPECT_EQ(get("cds1.Acad"), "A2");  // first of sheet 7 in name order
    set("Etim.Text", "Chi");
    act("TBTimTen", "click");
    EXPECT_EQ(get("cds1.Acad"), "A3");
    set("Etim.Text", "Nobody");
    act("TBTimTen", "click");
    // A search that finds nothing leaves the current record where it was.
    EXPECT_EQ(get("cds1.Acad"), "A3");
    set("Etim.Text", "20005");
    // Searches by the combined number: 20005 is sheet 2, parcel 5.
    act("ToolButton1", "click");
    EXPECT_EQ(get("cds1.Acad"), "A4");
    act("TbCn", "click");
    act("TBTimlrd", "click");
    EXPECT_EQ(get("cds1.Acad"), "A4");

    set("Etim.Text", "9");
    set("Etimsoct.Text", "1");
    // Takes the sheet from Etim and the parcel from Etimsoct, and returns the table to sheet and
    // parcel order.
    act("TBTimthua", "click");
    EXPECT_EQ(get("cds1.IndexName"), "IDtothua");
    EXPECT_EQ(get("cds1.Acad"), "A1");
    set("Etim.Text", "7");
    // Enter in the parcel box runs the same search, here for sheet 7, parcel 1.
    act("Etimsoct", "enter");
    EXPECT_EQ(get("cds1.Acad"), "A3");

    const char *orders[] = {"IDtothua", "IDtolrd", "IDtodt", "IDtoten", "IDtosotam"};
    // Item 0 comes last because its order is already in force here; checked first, it would pass
    // even if the choice did nothing.
    for (int i : {4, 1, 2, 3, 0}) {
      set("RG_sx.ItemIndex", std::to_string(i));
      EXPECT_EQ(get("cds1.IndexName"), orders[i]);
    }
    EXPECT_EQ(get("DBGrid1.Focused"), "1");
    act("BCancel", "click");
  });
}

TEST_F(Editor, ActionCodeCommands) {
  struct Case {
    const char *item;
    int code;
    // True for commands that are refused with kUpdateFirst while changes are pending; the others
    // close with their code regardless.
    bool needsNoPending;
  } cases[] = {{"traveSSnhan", 11, true}, {"KTDT", 12, false},         {"TinhDT", 13, true},
               {"Capnhatmoi", 14, false}, {"KtradlvoiSDL", 22, true}, {"InHskt", 25, true},
               {"vepolylinethua", 26, true}};
  for (const Case &c : cases) {
    // Empty table: the command does nothing and the dialog stays.
    api.QlThua_CreateForm("P1", "Q1", "T1");
    EXPECT_EQ(show("", 0, [&](Lib &) { EXPECT_TRUE(act(c.item, "click")); }), 0) << c.item;

    push(parcel("A1", 1, 1));
    push(parcel("A2", 1, 2));
    // Marks a change through the host interface rather than the editor, so that every case starts
    // with pending changes.
    api.QlThua_CapnhatSDL(10002, 4, "G", "");  // changes pending
    rec.asked.clear();
    int code = show("", 0, [&](Lib &) {
      // Starts on the last record so that ending on the first shows that the command moved there.
      act("DBGrid1", "last");
      act(c.item, "click");
    });
    if (c.needsNoPending) {
      EXPECT_EQ(code, 0) << c.item;
      EXPECT_EQ(rec.messages(), std::vector<std::string>{kUpdateFirst});
      int n;
      api.QlThua_KtCapnhatThua(0, &n);
      // The walk starts with 0 and goes on with 1 until it returns an empty string. Running it to
      // the end clears the pending changes, after which the command is accepted.
      while (*api.QlThua_KtCapnhatThua(1, &n)) {
      }
      code = show("", 0, [&](Lib &) {
        act("DBGrid1", "last");
        act(c.item, "click");
      });
    }
    EXPECT_EQ(code, c.code) << c.item;
    EXPECT_EQ(api.cds1("RecNo"), "1") << c.item;  // back on the first record
  }
}

TEST_F(Editor, UpdateAllDiscardAndDeleteAskFirst) {
  push(parcel("A1", 1, 1));
  push(parcel("A2", 1, 2));
  api.QlThua_CapnhatSDL(10001, 4, "G", "");
  api.QlThua_CapnhatSDL(10002, 4, "G", "");

  // Discard: No keeps the dialog open, Yes closes with 21.
  rec.answers = {7};
  // The recorder answers the question box with the queued button codes: 7 is No, 6 is Yes.
  EXPECT_EQ(show("", 0, [&](Lib &) { act("Huybothaydoi", "click"); }), 0);
  rec.answers = {6};
  // Code 21 only reports the decision to the caller. The changes are still in the table, which is
  // why the delete below is refused.
  EXPECT_EQ(show("", 0, [&](Lib &) { act("Huybothaydoi", "click"); }), 21);
  EXPECT_EQ(rec.messages().back(), "Ban muon huy bo toan bo cac thay doi?");

  // Delete with changes pending is refused.
  rec.asked.clear();
  EXPECT_EQ(show("", 0, [&](Lib &) { act("Xoacsdl", "click"); }), 0);
  EXPECT_EQ(rec.messages(),
            std::vector<std::string>{std::string(TV3("bạn cần cập nhật hay hủy bỏ các thay đổi trước khi dùng lệnh này"))});

  // Update all: clears every change marker and the pending changes.
  rec.answers = {6};
  rec.asked.clear();
  EXPECT_EQ(show("", 0, [&](Lib &) { act("CapnhapAll1", "click"); }), 15);
  // The question names the number of changed records, here both.
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"Du lieu cua ban co 2 ban muon cap nhat toan bo?"});
  EXPECT_EQ(api.changedCount(), 0);
  int n = -1;
  EXPECT_STREQ(api.QlThua_KtCapnhatThua(0, &n), "");

  // Delete: No keeps everything, Yes empties the table.
  rec.answers = {7};
  // Deleting gets as far as its question only because the update above left nothing pending.
  EXPECT_EQ(show("", 0, [&](Lib &) { act("Xoacsdl", "click"); }), 0);
  EXPECT_EQ(api.QlThua_length(0), 2);
  rec.answers = {6};
  EXPECT_EQ(show("", 0, [&](Lib &) { act("Xoacsdl", "click"); }), 24);
  EXPECT_EQ(api.QlThua_length(0), 0);
}

TEST_F(Editor, DisplayFontSwitch) {
  show("", 0, [&](Lib &) {
    EXPECT_EQ(get("CBMaABC.Checked"), "1");
    EXPECT_EQ(get("DBGrid1.Font.Name"), "VK Sans Serif");
    act("CBMaABC", "click");
    // The switch reaches the grid and the edit boxes alike, and changes the size along with the
    // font name.
    for (const char *c : {"DBGrid1", "ESotam", "Eten", "Eghichu"}) {
      EXPECT_EQ(get(std::string(c) + ".Font.Name"), "VNI-Times") << c;
      EXPECT_EQ(get(std::string(c) + ".Font.Size"), "11") << c;
    }
    act("CBMaABC", "click");
    EXPECT_EQ(get("Elrd.Font.Name"), "VK Sans Serif");
    EXPECT_EQ(get("Elrd.Font.Size"), "10");
    act("BCancel", "click");
  });
}

TEST_F(Editor, CloseBoxIsCancel) {
  push(parcel("A1", 1, 1));
  // The callback does nothing, so the form is closed from outside; the next line closes it by an
  // action on the form itself. Both count as Cancel.
  EXPECT_EQ(show("", 0, [&](Lib &) {}), 0);
  EXPECT_EQ(show("", 0, [&](Lib &) { api.lib.act("TFqlThua", "close"); }), 0);
}

}  // namespace
