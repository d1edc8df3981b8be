// The land type and text style dialog through the built landreg.
#include <string>
#include <vector>

#include "base/vntext.h"
#include "catalogs_fixture.h"

namespace {

using landtest::Lib;

// Drives the land type and text style dialog by control name and checks what the library hands
// back afterwards. A test installs a script with onDialog, runs it by calling show(), then reads
// the returned values, resultLrd() and resultTstyle(). The script must therefore be installed
// before the show() it belongs to. The dialog outlives a single show: additions, the code mode and
// the loaded catalog carry over to the next show within a test, and several tests depend on that
// order.
class LandTypes : public cattest::CatalogTest {
 protected:
  // The -1 starts matter: a 0 found in mode or rotation after the call was written by the library
  // and is not a leftover.
  struct Shown {
    int result = -1, mode = -1, rotation = -1;
    double height = 0;
  };
  // The height goes both ways: it is the value offered to the dialog and, after the call, the
  // value returned. The counter is read before the call so that the check proves this call showed
  // the form exactly once.
  Shown show(double height = 2.5, const char *styles = "Standard") {
    Shown s;
    s.height = height;
    int before = shown("TFloaird");
    s.result = lib.ShowFormLrd(&s.mode, &s.rotation, &s.height,
                                                                             styles);
    EXPECT_EQ(shown("TFloaird"), before + 1);
    return s;
  }
  std::string resultLrd() { return lib.ResultLrd(); }
  std::string resultTstyle() { return lib.ResultTstyle(); }
  void onDialog(std::function<void(Lib &)> act) { rec.onForm["TFloaird"] = std::move(act); }
  std::string text() { return lib.get("TFloaird.CBLoaird.Text"); }
  std::string items() { return lib.get("TFloaird.CBLoaird.Items"); }
};

// The text is cut at the first carriage return, then split at the first equals sign: checked gives
// the left part, unchecked the right. So "A=B=C" gives "A" or "B=C". "BC\r=Ban" unchecked gives
// "BC", because the cut has already removed the equals sign; splitting first would give "Ban".
// Text without an equals sign comes back whole, and outer blanks are kept.
TEST_F(LandTypes, AbbreviationRuleOnTheEditLine) {
  struct Case {
    std::string typed;
    bool abbreviated;
    std::string expected;
  } cases[] = {
      {std::string(TVNI("BC=Ban công")), true, "BC"},
      {std::string(TVNI("BC=Ban công")), false, std::string(TVNI("Ban công"))},
      {"Ao", true, "Ao"},
      {"Ao", false, "Ao"},
      {std::string(TVNI(" Ranh đất ")), false, std::string(TVNI(" Ranh đất "))},
      {"A=B=C", true, "A"},
      {"A=B=C", false, "B=C"},
      {"T.V=Tho\rvuon", false, "Tho"},
      {"BC\r=Ban", false, "BC"},
  };
  for (const Case &c : cases) {
    onDialog([&](Lib &l) {
      // A failed ASSERT leaves only this lambda, so OK is then not pressed and the result check
      // after show() fails as well.
      ASSERT_EQ(l.set("TFloaird.CBLoaird.Text", c.typed.c_str()), 1);
      // Set in both directions on each pass, since the box could still hold the previous row's
      // state.
      l.set("TFloaird.ChBviettac.Checked", c.abbreviated ? "1" : "0");
      ASSERT_EQ(l.act("TFloaird.OK", "click"), 1);
    });
    EXPECT_EQ(show().result, 1);
    EXPECT_EQ(resultLrd(), c.expected) << c.typed << " abbreviated " << c.abbreviated;
  }
}

// Closing without OK still leaves a readable land type: the selected first item, with its outer
// blanks.
TEST_F(LandTypes, FirstShowSelectsTheFirstBuiltinItemAndModeZero) {
  onDialog([&](Lib &l) {
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Count"), "48");
    EXPECT_EQ(l.get("TFloaird.RGchonkieu.ItemIndex"), "0");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Focused"), "1");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Font.Name"), "VNI-Times");
  });
  Shown s = show();
  EXPECT_EQ(s.result, 2);  // closed by the close box
  EXPECT_EQ(s.mode, 0);
  EXPECT_EQ(s.rotation, 0);
  EXPECT_EQ(resultLrd(), std::string(TVNI(" Ranh đất ")));
}

// An incoming 0 and a typed empty or zero height both come back as 1.0, while text that is no
// number gives back the incoming height: 3 with "abc" stays 3. The heights in the table are exact
// in binary, so comparing doubles with EXPECT_EQ holds.
TEST_F(LandTypes, HeightsModeAndRotation) {
  struct Case {
    double in;
    const char *typed;  // null: the box is left as shown
    double out;
  } cases[] = {{2.5, nullptr, 2.5}, {0, nullptr, 1.0}, {3, "", 1.0}, {3, "0.0", 1.0},
               {3, "4.5", 4.5},     {3, "abc", 3},     {1.25, nullptr, 1.25}};
  for (const Case &c : cases) {
    std::string shownHeight;
    onDialog([&](Lib &l) {
      shownHeight = l.get("TFloaird.CBCao.Text");
      if (c.typed) l.set("TFloaird.CBCao.Text", c.typed);
      l.set("TFloaird.RGchonkieu.ItemIndex", "10");
      l.set("TFloaird.ChBdatgoc0.Checked", "1");
      l.act("TFloaird.OK", "click");
    });
    Shown s = show(c.in);
    EXPECT_EQ(s.height, c.out) << c.in << " " << (c.typed ? c.typed : "-");
    EXPECT_EQ(s.mode, 10);
    EXPECT_EQ(s.rotation, 1);
    if (c.in == 2.5) {
      EXPECT_EQ(shownHeight, "2.5");
    }
  }
}

// The order ignores case; by bytes "Standard" would come before "romans". The initial choice
// follows the host's order instead: "romans" is first in the host's text but sits at index 1 of
// the sorted list.
TEST_F(LandTypes, StyleListIsSortedAndTheHostsFirstNameIsChosen) {
  onDialog([&](Lib &l) { EXPECT_EQ(l.get("TFloaird.LBTstyle.Items"), "Arial\nromans\nStandard"); });
  show(1, "romans\r\nStandard\r\nArial");
  EXPECT_EQ(resultTstyle(), "romans");

  onDialog([&](Lib &l) {
    // The index counts in the sorted list, so 2 is "Standard", although the host named it second.
    ASSERT_EQ(l.set("TFloaird.LBTstyle.ItemIndex", "2"), 1);
    EXPECT_EQ(l.get("TFloaird.Ltstyle.Caption"), "Standard");
  });
  show(1, "romans\r\nStandard\r\nArial");
  EXPECT_EQ(resultTstyle(), "Standard");

  // An empty list from the host leaves no chosen style.
  onDialog([](Lib &) {});
  // The previous show ended with "Standard" chosen, so an empty result here also proves that the
  // old choice is dropped.
  show(1, "");
  EXPECT_EQ(resultTstyle(), "");
  show(1, nullptr);
  EXPECT_EQ(resultTstyle(), "");
}

TEST_F(LandTypes, AddIsCaseSensitiveAndDeleteSelectsTheFirstItem) {
  onDialog([&](Lib &l) {
    l.set("TFloaird.CBLoaird.Text", "Ao");
    l.act("TFloaird.Add", "click");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Count"), "48");  // same bytes: nothing added
    l.set("TFloaird.CBLoaird.Text", "ao");
    l.act("TFloaird.Add", "click");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Count"), "49");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Focused"), "1");
    l.set("TFloaird.CBLoaird.Text", "");
    l.act("TFloaird.Add", "click");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Count"), "49");  // an empty edit line adds nothing
    // Delete removes the selected item and selects the first.
    l.set("TFloaird.CBLoaird.ItemIndex", "5");
    // Read before the click, because afterwards the edit line shows the newly selected first item.
    std::string deleted = l.get("TFloaird.CBLoaird.Text");
    l.act("TFloaird.Delete", "click");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Count"), "48");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.ItemIndex"), "0");
    // The newlines around the name make it match a whole item and not part of a longer one. The
    // list has no outer newlines, so this search would miss a first or last item; index 5 of 49 is
    // neither.
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Items").find("\n" + deleted + "\n"), std::string::npos);
  });
  show();
  // Outer newlines let the searches below match the first and last items too.
  std::string all = "\n" + items() + "\n";
  EXPECT_NE(all.find("\nao\n"), std::string::npos);
  EXPECT_NE(all.find("\nAo\n"), std::string::npos);
}

// Switching the code mode on swaps the catalog for 44 codes, and switching it off must bring back
// the earlier list including "Zz moi", which was never saved to a file. The two scripts run in
// separate shows, so the second starts with the mode still on.
TEST_F(LandTypes, HsaModeRoundTripKeepsUnsavedAdditions) {
  show();  // create
  std::string before;
  onDialog([&](Lib &l) {
    l.set("TFloaird.CBLoaird.Text", "Zz moi");
    l.act("TFloaird.Add", "click");
    // Taken after the addition, so the later comparison fails if the round trip loses the new
    // item.
    before = l.get("TFloaird.CBLoaird.Items");
    ASSERT_EQ(l.set("TFloaird.CBLoaird.ItemIndex", "3"), 1);  // a blank-led boundary item
    ASSERT_EQ(l.set("TFloaird.CBLoaiHsa.Checked", "1"), 1);
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Count"), "44");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Text"), std::string(TV3("ĐM")));
    EXPECT_EQ(l.get("TFloaird.cbfont.Checked"), "1");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Font.Name"), "VK Sans Serif");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Font.Size"), "10");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Focused"), "1");
    l.act("TFloaird.OK", "click");
  });
  show();
  EXPECT_EQ(resultLrd(), std::string(TV3("ĐM")));
  onDialog([&](Lib &l) {
    l.set("TFloaird.CBLoaird.Text", "XYZ");
    l.act("TFloaird.Add", "click");  // lost when the mode is switched off
    ASSERT_EQ(l.set("TFloaird.CBLoaiHsa.Checked", "0"), 1);
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Items"), before);
    EXPECT_EQ(l.get("TFloaird.CBLoaird.ItemIndex"), "0");
    EXPECT_EQ(l.get("TFloaird.cbfont.Checked"), "0");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Font.Name"), "VNI-Times");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Font.Size"), "11");
    // Switched on again, the codes are rebuilt from the built-in list.
    l.set("TFloaird.CBLoaiHsa.Checked", "1");
    // Still 44 and not 45: "XYZ" does not come back with the codes.
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Count"), "44");
  });
  show();
}

TEST_F(LandTypes, QuickJumps) {
  show();
  onDialog([&](Lib &l) {
    // Works out the expected target from the list itself: the first item whose leading byte is b.
    // The cast to unsigned char is needed for bytes such as 0xD1, which are negative where char is
    // signed and would never equal b.
    auto firstWith = [&](unsigned char b) {
      std::string all = l.get("TFloaird.CBLoaird.Items");
      std::size_t start = 0;
      // The start may equal the size when the list ends in a newline, which means a last, empty
      // item; substr accepts that position.
      while (start <= all.size()) {
        std::size_t end = all.find('\n', start);
        std::string item = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!item.empty() && static_cast<unsigned char>(item[0]) == b) return item;
        if (end == std::string::npos) break;
        start = end + 1;
      }
      // Spelled as a std::string because the lambda has no declared return type, so its returns
      // must agree on one type.
      return std::string("<none>");
    };
    l.act("TFloaird.ToolButton17", "click");  // S
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Text"), firstWith('S'));
    l.act("TFloaird.ToolButton15", "click");  // Q: no item, nothing changes
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Text"), firstWith('S'));
    l.act("TFloaird.ToolButton23", "click");  // any D-stroke byte
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Text"), firstWith(0xD1));
    l.act("TFloaird.ToolButton24", "click");  // blank-led items
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Text"), std::string(TVNI(" Ranh đất ")));
    // The one-letter edit: upper case, jump, whole text selected.
    ASSERT_EQ(l.set("TFloaird.et.Text", "r"), 1);
    EXPECT_EQ(l.get("TFloaird.et.Text"), "R");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Text"), firstWith('R'));
    ASSERT_EQ(l.set("TFloaird.et.Text", "v"), 1);
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Text"), firstWith('V'));
    // The HSA codes hold the TCVN3 capital D-stroke.
    l.set("TFloaird.CBLoaiHsa.Checked", "1");
    // Pressed first so that the D-stroke jump does not start from whatever item the mode switch
    // selected.
    l.act("TFloaird.ToolButton1", "click");
    l.act("TFloaird.ToolButton23", "click");
    // The same button that found 0xD1 in the VNI list must find 0xA7 here, so the jump has to know
    // both encodings.
    EXPECT_EQ(static_cast<unsigned char>(l.get("TFloaird.CBLoaird.Text")[0]), 0xA7);
  });
  show();
  EXPECT_EQ(lib.get("TFloaird.ToolButton23.Caption"), std::string(TVNI("Đ")));
}

TEST_F(LandTypes, CatalogFileIsReadOnceAndSavedAndOpened) {
  // Mixes the three line endings: CRLF, a lone CR and a lone LF each end an item. The blank line
  // becomes an empty item, which sorts first, and the final LF adds none, giving four items.
  writeFile(path("vietchu.txt"), "Zeta\r\n\r\nAlpha\rBC=Ban cong\n");
  onDialog([&](Lib &l) {
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Items"), "\nAlpha\nBC=Ban cong\nZeta");
    // The empty item never matches a jump and fails nothing.
    l.act("TFloaird.ToolButton24", "click");
    l.act("TFloaird.ToolButton1", "click");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Text"), "Alpha");
    l.set("TFloaird.CBLoaird.Text", "Beta");
    l.act("TFloaird.Add", "click");
  });
  show();
  writeFile(path("vietchu.txt"), "Other\r\n");  // read only when the dialog is created

  rec.files = {path("saved")};  // the default extension is added
  onDialog([&](Lib &l) {
    // Four items from the first reading plus "Beta"; the rewritten file would have given one.
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Count"), "5");
    l.act("TFloaird.Save", "click");
  });
  show();
  // The empty item is written as a blank first line, and each item ends in CRLF whatever endings
  // the file was read with.
  EXPECT_EQ(readFile(path("saved.txt")), "\r\nAlpha\r\nBC=Ban cong\r\nBeta\r\nZeta\r\n");
  ASSERT_FALSE(rec.asked.empty());
  EXPECT_EQ(rec.asked.back().kind, LANDUI_SAVE);
  EXPECT_EQ(rec.asked.back().text, "File loai ruong dat (*.txt)|*.txt");

  // Saving over an existing file asks first; No keeps it.
  writeFile(path("keep.txt"), "old");
  rec.files = {path("keep.txt")};
  rec.answers = {7};
  onDialog([&](Lib &l) { l.act("TFloaird.Save", "click"); });
  show();
  EXPECT_EQ(readFile(path("keep.txt")), "old");
  ASSERT_FALSE(rec.messages().empty());
  EXPECT_EQ(rec.messages().back(), "keep.txt already exists.\r\nDo you want to replace it?");

  rec.files = {path("vietchu.txt")};
  onDialog([&](Lib &l) {
    l.act("TFloaird.Open", "click");
    // Open replaces the catalog instead of merging: the five earlier items are gone.
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Items"), "Other");
  });
  show();
}

TEST_F(LandTypes, OpeningAFileThatCannotBeReadKeepsTheCatalog) {
  rec.files = {path("missing.txt")};
  onDialog([&](Lib &l) {
    l.act("TFloaird.Open", "click");
    EXPECT_EQ(l.get("TFloaird.CBLoaird.Count"), "48");
  });
  show();
  EXPECT_EQ(rec.messages().size(), 1u);
}

}  // namespace

namespace {

// The dialog at the keyboard (the automation interface's key action, the
// path the window's keys take too): the tab cycle as the layout reads, the
// placement modes' arrows, the letter bar as one tab stop.
TEST_F(LandTypes, KeyboardTabCycleModesAndLetterBar) {
  // Codes are Windows virtual keys: 9 Tab, 27 Escape, 37 Left, 38 Up, 39 Right, 40 Down.
  auto key = [&](Lib &l, int code, const char *mods = "") {
    l.act("TFloaird", ("key " + std::to_string(code) + mods).c_str());
  };
  std::string cycle, modes, letters;
  onDialog([&](Lib &l) {
    std::string first = l.get("TFloaird.ActiveControl");
    cycle = first;
    // The limit ends the loop if focus never returns to the first control; the overlong cycle then
    // fails the comparison. A full cycle has 16 stops.
    for (int i = 0; i < 60; ++i) {
      key(l, 9);
      std::string now = l.get("TFloaird.ActiveControl");
      if (now == first) break;
      cycle += " " + now;
    }
    l.act("TFloaird.RGchonkieu", "focus");
    // Down, Down, Up, Right from mode 0 gives 1, 2, 1, 2, so Right steps forward as Down does.
    for (int k : {40, 40, 38, 39}) {
      key(l, k);
      modes += l.get("TFloaird.RGchonkieu.ItemIndex");
    }
    l.act("TFloaird.ToolBar1", "focus");
    // The first Right lights button 1, the next button 2; Left goes back to 1, and Left again
    // wraps round to 24.
    for (int k : {39, 39, 37, 37}) {
      key(l, k);
      letters += l.get("TFloaird.ToolBar1.HotButton") + " ";
    }
    key(l, 27);
  });
  EXPECT_EQ(show().result, 2) << "Escape: Cancel";
  EXPECT_EQ(cycle,
            "CBLoaird RGchonkieu LBTstyle CBCao ChBviettac ChBdatgoc0 cbfont CBLoaiHsa Add Delete Open Save OK "
            "Cancel ToolBar1 et");
  EXPECT_EQ(modes, "1212");
  EXPECT_EQ(letters, "ToolButton1 ToolButton2 ToolButton1 ToolButton24 ");
}

}  // namespace
