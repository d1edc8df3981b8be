// The map frame templates and frame settings through the built landreg.
#include <cstring>
#include <string>
#include <vector>

#include "base/vntext.h"
#include "table/table.h"
#include "catalogs_fixture.h"

namespace {

using landtest::Lib;

// Collects what one Khungbd_ShowForm call hands back: ten integers, nine reals, the text style and
// the return value, which is 1 when the handler clicks OK and 2 when no handler acts on the
// dialog.
struct Frame {
  int ints[10];
  double reals[9];
  // A length-prefixed string: byte 0 holds the length and the characters follow without a
  // terminating NUL, so 150 bytes have room for at most 149 characters.
  unsigned char style[150];
  int result;
};

class MapFrames : public cattest::CatalogTest {
 protected:
  // Shows the dialog once and returns its outputs. A handler set in rec.onForm["TFKhungbd"] runs
  // while Khungbd_ShowForm is still executing, so handlers, answers and file names must be in
  // place before this is called.
  Frame showFrame(const char *styles = "Standard\r\nArial", const char *lineTypes = "CONTINUOUS\r\nDASHED") {
    Frame f;
    // The outputs start with values the dialog is not expected to return (-7 and 0xEE bytes), so
    // an output the library leaves unwritten shows up in the comparisons.
    for (int &i : f.ints) i = -7;
    for (double &d : f.reals) d = -7;
    std::memset(f.style, 0xEE, sizeof f.style);
    // The pointers go in array order, so ints[k] and reals[k] are the k-th integer and the k-th
    // real argument of the call.
    int *i = f.ints;
    double *d = f.reals;
    f.result = lib.Khungbd_ShowForm(i, i + 1, i + 2, i + 3, i + 4, i + 5, i + 6, i + 7, i + 8, i + 9, d,
                                              d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7, d + 8, f.style,
                                              styles, lineTypes);
    return f;
  }
  void add(const std::string &line) { lib.Khungbd_Add(line.c_str()); }
  // Flag 0 starts the walk at the first object of the current template; the nonzero flags used
  // here (1, 5 and -1) move on by one. An empty string means there is no further object.
  std::string next(int flag) { return lib.Khungbd_LoaiNext(flag); }
  // The Khungbd_Add line: mau, Hand, loai, tc, s1..s9, Ghichu, kt, In.
  static std::string addLine(const std::string &mau, const std::string &hand, const std::string &loai,
                             const std::string &tc, const std::string &s1, const std::string &kt,
                             const std::string &in) {
    // A tab ends every field, the last one included. s2 to s9 are filled with "p2" to "p9", so a
    // test can recognise a field by its text, as the check for "p9" in DBEs9 does.
    std::string l = mau + "\t" + hand + "\t" + loai + "\t" + tc + "\t" + s1 + "\t";
    for (int k = 2; k <= 9; ++k) l += "p" + std::to_string(k) + "\t";
    return l + "note\t" + kt + "\t" + in + "\t";
  }
  // The Khungbd_LoaiNext line for the same object.
  static std::string nextLine(const std::string &mau, const std::string &hand, const std::string &loai,
                              const std::string &tc, const std::string &s1, const std::string &kt,
                              const std::string &in) {
    // The same values come back in another order: tc and kt lead, and Hand stands before mau.
    // Callers pass the values as stored, not as added: 1C goes in with tc "x" and kt "abc" and is
    // expected back with "1" and "0".
    std::string l = tc + "\t" + kt + "\t" + hand + "\t" + mau + "\t" + loai + "\t" + s1 + "\t";
    for (int k = 2; k <= 9; ++k) l += "p" + std::to_string(k) + "\t";
    return l + "note\t" + in + "\t";
  }
};

TEST_F(MapFrames, LoaiNextBeforeTheDialogExistsTellsTheUser) {
  EXPECT_EQ(next(0), "");
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0], "Ban chua khoi dong khung ban do");
  // Created by an Add without objects of the current template: silent.
  add("");
  EXPECT_EQ(next(0), "");
  EXPECT_EQ(rec.messages().size(), 1u);
}

TEST_F(MapFrames, AddedObjectsWalkBackInCreationOrder) {
  add(addLine("M1", "1A", "TEXT", "1", "0", "3", "1"));
  add(addLine("M1", "1B", "LINE", "0", "Layer1", "-2", "0"));
  add(addLine("M2", "2A", "POINT", "", "x", "", ""));  // another template becomes current
  add(addLine("M1", "1C", "CIRCLE", "x", "c", "abc", "0 "));
  // Adding 1C under M1 again makes the existing template row current instead of creating a third
  // one. TotalCount below covers the objects of both templates, three of M1 and one of M2, while
  // the walk stays within M1.
  EXPECT_EQ(lib.get("TFKhungbd.cdsMau.RecordCount"), "2");
  EXPECT_EQ(lib.get("TFKhungbd.cds1.TotalCount"), "4");
  EXPECT_EQ(lib.get("TFKhungbd.cdsMau.mau"), "M1");

  // The objects of M1, in the order they were added (not by type), with
  // empty and non-"0" flags true and a kt that is no integer stored as 0.
  EXPECT_EQ(next(0), nextLine("M1", "1A", "TEXT", "1", "0", "3", "1"));
  EXPECT_EQ(next(1), nextLine("M1", "1B", "LINE", "0", "Layer1", "-2", "0"));
  // The In flag was added as "0 " with a trailing blank; that is not exactly "0", so it reads back
  // as 1.
  EXPECT_EQ(next(1), nextLine("M1", "1C", "CIRCLE", "1", "c", "0", "1"));
  EXPECT_EQ(next(1), "");
  // Stepping on past the end keeps returning an empty string; only the flag 0 in the next call
  // brings the walk back to 1A.
  EXPECT_EQ(next(1), "");
  EXPECT_EQ(next(0), nextLine("M1", "1A", "TEXT", "1", "0", "3", "1"));

  // Adding 2B makes M2 current, so the walk now starts at 2A, whose empty tc and In were stored as
  // true and whose empty kt became 0.
  add(addLine("M2", "2B", "TEXT", "0", "t", "32767", ""));
  EXPECT_EQ(next(0), nextLine("M2", "2A", "POINT", "1", "x", "0", "1"));
  EXPECT_EQ(next(5), nextLine("M2", "2B", "TEXT", "0", "t", "32767", "1"));
  EXPECT_EQ(next(-1), "");
  EXPECT_TRUE(rec.messages().empty());
}

TEST_F(MapFrames, FrameSettingsDefaultsAndNumbersThatAreNot) {
  Frame f = showFrame();
  // No handler is set yet, so the dialog ends without OK; the outputs are filled in all the same.
  EXPECT_EQ(f.result, 2);
  const int ints[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(f.ints[k], ints[k]) << k;
  // The boxes' initial texts (the grid spacing box shows 100).
  const double initial[9] = {500, 100, 720, 630, 0, 1, 10, 1.6, 1};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(f.reals[k], initial[k]) << k;
  // The style is "Arial" although "Standard" was passed first, because the list is sorted and its
  // first entry is preselected.
  EXPECT_EQ(f.style[0], 5);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(f.style + 1), 5), "Arial");
  EXPECT_EQ(f.style[6], 0xEE);  // no terminating NUL

  const char *boxes[9] = {"Emausotl", "Ekhoangcachluoi", "Ekhungngang", "Ekhungdoc", "Edodaykhtrong",
                          "Edodaykhngoai", "Ekc2khung", "EDocaotextluoi", "ETylevedt"};
  const char *checks[9] = {"CB_xoadlcu", "CB_Veluoi", "CB_Vekhtrong", "CB_Vekhngoai", "CB_VeXbenduoi",
                           "CB_veXbentren", "CB_VeYbentrai", "CB_VeYbenphai", "CB_Taodtcb"};
  rec.onForm["TFKhungbd"] = [&](Lib &l) {
    // A failing ASSERT leaves only this lambda, not the test; OK would then stay unclicked and the
    // result check after showFrame would fail as well.
    for (const char *b : boxes) ASSERT_EQ(l.set(("TFKhungbd." + std::string(b) + ".Text").c_str(), "abc"), 1);
    for (const char *c : checks) ASSERT_EQ(l.set(("TFKhungbd." + std::string(c) + ".Checked").c_str(), "1"), 1);
    l.set("TFKhungbd.RG_Vitri.ItemIndex", "4");
    l.act("TFKhungbd.OK", "click");
  };
  f = showFrame();
  EXPECT_EQ(f.result, 1);
  // ints[0] carries the ItemIndex of RG_Vitri, and the other nine integers turn from 0 to 1 once
  // all nine boxes are ticked.
  EXPECT_EQ(f.ints[0], 4);
  for (int k = 1; k < 10; ++k) EXPECT_EQ(f.ints[k], 1) << k;
  // Text that is no number gives a fallback value, which need not be the box's initial text: the
  // first two reals become 1000 and 5 where the untouched dialog gave 500 and 100.
  const double defaults[9] = {1000, 5, 720, 630, 0, 1, 10, 1.6, 1};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(f.reals[k], defaults[k]) << k;
  EXPECT_EQ(lib.get("TFKhungbd.Emausotl.Text"), "abc");  // the box keeps its text
}

TEST_F(MapFrames, StyleNameIsCutTo149Characters) {
  std::string longName(200, 'S');
  // A repeating alphabet makes a shifted or wrongly cut copy visible. The last character kept is
  // at index 148, and 148 % 26 = 18 gives 's'.
  for (int k = 0; k < 200; ++k) longName[static_cast<size_t>(k)] = static_cast<char>('a' + k % 26);
  rec.onForm["TFKhungbd"] = [&](Lib &l) {
    // The order ignores case: a plain byte comparison would put "Standard" before "romans".
    EXPECT_EQ(l.get("TFKhungbd.LBTstyle.Items"), "Arial\nromans\nStandard");
    EXPECT_EQ(l.get("TFKhungbd.LBTstyle.Text"), "Arial");
    // The box takes a name that is not in its list, and the name is returned although the handler
    // never clicks OK.
    ASSERT_EQ(l.set("TFKhungbd.LBTstyle.Text", longName.c_str()), 1);
  };
  Frame f = showFrame("Standard\r\nromans\r\nArial");
  // One length byte and 149 characters fill the buffer exactly, so style[149] is the last byte the
  // library may write.
  EXPECT_EQ(f.style[0], 149);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(f.style + 1), 149), longName.substr(0, 149));
  EXPECT_EQ(f.style[149], static_cast<unsigned char>(longName[148]));
}

TEST_F(MapFrames, ColumnTitlesAndPickListsFollowTheRowType) {
  // The rows are added as TEXT, DONUT, LINE, an order that differs from the sorted one, so the two
  // sort buttons give distinguishable results.
  add(addLine("A1", "h1", "TEXT", "1", "L", "0", "1"));
  add(addLine("A1", "h2", "DONUT", "1", "L", "0", "1"));
  add(addLine("A1", "h3", "LINE", "1", "L", "0", "1"));
  rec.onForm["TFKhungbd"] = [&](Lib &l) {
    // IDmauloaitc: DONUT, LINE, TEXT.
    ASSERT_EQ(l.act("TFKhungbd.DBGrid1", "first"), 1);
    EXPECT_EQ(l.get("TFKhungbd.cds1.loai"), "DONUT");
    EXPECT_EQ(l.get("TFKhungbd.DBEs9.Visible"), "0");
    l.act("TFKhungbd.DBGrid1", "next");
    EXPECT_EQ(l.get("TFKhungbd.cds1.loai"), "LINE");
    std::string line = l.get("TFKhungbd.DBGrid1.Columns");
    EXPECT_NE(line.find("Layer\nDX1\nDY1\nDX2\nDY2\nLtscale\nLweight\nLtype\n-\n"), std::string::npos) << line;
    l.act("TFKhungbd.DBGrid1", "next");
    std::string text = l.get("TFKhungbd.DBGrid1.Columns");
    EXPECT_NE(text.find("Layer\nDX\nDY\nHeigth\nRotation\nWidth\nFont\nJustyfi\nText\n"), std::string::npos);
    EXPECT_EQ(l.get("TFKhungbd.DBEs9.Visible"), "1");
    EXPECT_EQ(l.get("TFKhungbd.DBEs9.Text"), "p9");
    l.act("TFKhungbd.DBGrid1", "prior");
    l.act("TFKhungbd.DBGrid1", "prior");  // DONUT keeps the LINE titles
    EXPECT_EQ(l.get("TFKhungbd.DBGrid1.Columns"), line);
    // Sorted by creation order, then by type again.
    l.act("TFKhungbd.TB_SXtheoSTT", "click");
    EXPECT_EQ(l.get("TFKhungbd.cds1.IndexName"), "IDmaustt");
    l.act("TFKhungbd.DBGrid1", "first");
    // h1 is the TEXT row: first by creation number, last by type.
    EXPECT_EQ(l.get("TFKhungbd.cds1.Hand"), "h1");
    EXPECT_EQ(l.get("TFKhungbd.cds1.RecordCount"), "3");
    l.act("TFKhungbd.TB_SXloaidt", "click");
    EXPECT_EQ(l.get("TFKhungbd.cds1.IndexName"), "IDmauloai");
    EXPECT_EQ(l.get("TFKhungbd.cds1.RecordCount"), "3");
  };
  showFrame();
}

TEST_F(MapFrames, NewRowDefaults) {
  add(addLine("B7", "h1", "LINE", "1", "L", "0", "1"));
  rec.onForm["TFKhungbd"] = [&](Lib &l) {
    ASSERT_EQ(l.act("TFKhungbd.DBNavigator1", "insert"), 1);
    EXPECT_EQ(l.get("TFKhungbd.cds1.mau"), "B7");  // the template on view
    // A fresh row starts with tc False; entering a loai is what turns it True and fills in the
    // placeholder note.
    EXPECT_EQ(l.get("TFKhungbd.cds1.tc"), "False");
    ASSERT_EQ(l.set("TFKhungbd.DBGrid1.SelectedField", "loai"), 1);
    ASSERT_EQ(l.set("TFKhungbd.DBGrid1.Text", "TEXT"), 1);
    EXPECT_EQ(l.get("TFKhungbd.cds1.tc"), "True");
    EXPECT_EQ(l.get("TFKhungbd.cds1.Ghichu"), "[ghi chu]");
    ASSERT_EQ(l.act("TFKhungbd.DBNavigator1", "post"), 1);
    EXPECT_EQ(l.get("TFKhungbd.cds1.RecordCount"), "2");
    // A row posted under a new template name gets its template row.
    ASSERT_EQ(l.act("TFKhungbd.DBNavigator1", "insert"), 1);
    ASSERT_EQ(l.set("TFKhungbd.DBGrid1.SelectedField", "mau"), 1);
    ASSERT_EQ(l.set("TFKhungbd.DBGrid1.Text", "NEW"), 1);
    ASSERT_EQ(l.act("TFKhungbd.DBNavigator1", "post"), 1);
    EXPECT_EQ(l.get("TFKhungbd.cdsMau.RecordCount"), "2");
    EXPECT_EQ(l.get("TFKhungbd.cdsMau.mau"), "B7");  // the view stays on B7
    l.act("TFKhungbd.OK", "click");
  };
  // The prompt comes up inside showFrame because rows were posted before OK. Answering No skips
  // the saving but does not cancel the OK, so the result is still 1.
  rec.answers = {7};  // the save prompt: No
  EXPECT_EQ(showFrame().result, 1);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0], "Co Save du lieu khong?");
  EXPECT_EQ(rec.asked.back().buttons, 3);
}

TEST_F(MapFrames, TemplateFileRoundTrip) {
  add(addLine("M1", "1A", "TEXT", "1", std::string(TV3("Tờ")), "3", "1"));
  add(addLine("M1", "1B", "LINE", "0", "L", "4", "0"));
  add(addLine("M2", "2A", "__MAU", "1", "x", "5", "1"));
  std::string file = path("frames.mau");
  rec.files = {file};
  rec.onForm["TFKhungbd"] = [](Lib &l) {
    // Nothing changed since the dialog was shown: no question.
    EXPECT_EQ(l.act("TFKhungbd.Tsave1", "click"), 1);
  };
  showFrame();
  EXPECT_TRUE(rec.messages().empty());

  // Releasing the forms drops the tables, so the M1 and M2 rows seen later can only have come from
  // the file.
  lib.FreeFormBd1();
  add(addLine("OLD", "o", "POINT", "1", "x", "0", "1"));  // kept: rows already in the template table
  rec.files = {file};
  rec.onForm["TFKhungbd"] = [](Lib &l) {
    ASSERT_EQ(l.act("TFKhungbd.topen1", "click"), 1);
    // Loading replaces the objects but merges the templates: 1A, 1B and 2A remain and the object
    // "o" is gone, while the row OLD stays beside M1 and M2.
    EXPECT_EQ(l.get("TFKhungbd.cds1.TotalCount"), "3");
    EXPECT_EQ(l.get("TFKhungbd.cds1.IndexName"), "IDmauloaitc");
    EXPECT_EQ(l.get("TFKhungbd.TB_SXtheoloaivadong.Down"), "1");
    EXPECT_EQ(l.get("TFKhungbd.cdsMau.RecordCount"), "3");
  };
  showFrame();
  EXPECT_TRUE(rec.messages().empty());
  // The template rows: OLD kept, M1 and M2 rebuilt with the note of their first object.
  EXPECT_EQ(lib.get("TFKhungbd.DBGrid2.Rows"), "M1\tnote\t\nM2\tnote\t\nOLD\t\t");
  // The objects came back whole, with their creation numbers.
  lib.act("TFKhungbd.cdsMau", "first");
  EXPECT_EQ(next(0), nextLine("M1", "1A", "TEXT", "1", std::string(TV3("Tờ")), "3", "1"));
  EXPECT_EQ(lib.get("TFKhungbd.cds1.stt"), "1");
  EXPECT_EQ(next(1), nextLine("M1", "1B", "LINE", "0", "L", "4", "0"));
  EXPECT_EQ(next(1), "");
  // New objects continue the numbering.
  add(addLine("M1", "1C", "LINE", "0", "L", "4", "0"));
  // The file brought back numbers 1 to 3, so the next object gets 4.
  EXPECT_EQ(lib.get("TFKhungbd.cds1.stt"), "4");
}

TEST_F(MapFrames, FilesThatCannotBeLoadedLeaveTheTablesUsable) {
  add(addLine("M1", "1A", "TEXT", "1", "x", "3", "1"));
  writeFile(path("bad.mau"), "not a table file");
  {
    // This file is a well-formed table with different fields, so it tests a refusal based on the
    // structure rather than on unreadable content.
    land::table::Table other("other", {land::table::stringField("Acad", 8)});  // another table's file
    other.appendRecord({"Z"});
    ASSERT_TRUE(other.saveToFile(path("other.mau")));
  }
  // One name for each of the three open clicks: no table, another table, no file. Each attempt
  // must give one message and leave 1A in place.
  rec.files = {path("bad.mau"), path("other.mau"), path("missing.mau")};
  rec.onForm["TFKhungbd"] = [](Lib &l) {
    for (int k = 0; k < 3; ++k) {
      l.act("TFKhungbd.topen1", "click");
      EXPECT_EQ(l.get("TFKhungbd.cds1.RecordCount"), "1");
      EXPECT_EQ(l.get("TFKhungbd.cds1.Hand"), "1A");
    }
  };
  showFrame();
  EXPECT_EQ(rec.messages().size(), 3u);
  EXPECT_EQ(next(0), nextLine("M1", "1A", "TEXT", "1", "x", "3", "1"));
  // Adding after the failed loads shows that the table still accepts rows and that the walk finds
  // old and new ones in creation order.
  add(addLine("M1", "1B", "TEXT", "1", "x", "3", "1"));
  EXPECT_EQ(next(0), nextLine("M1", "1A", "TEXT", "1", "x", "3", "1"));
  EXPECT_EQ(next(1), nextLine("M1", "1B", "TEXT", "1", "x", "3", "1"));
}

}  // namespace
