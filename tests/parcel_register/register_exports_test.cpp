// The parcel register's exports, through the built landreg.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/vntext.h"
#include "parcel_register/register_api.h"

namespace {

using regtest::Line;

// Runs the built library's register exports against a small table and compares the strings, counts
// and stored fields they give back. SetUp calls QlThua_CreateForm before each test, which empties
// the table and restarts the automatic number counter, so the literal numbers expected below hold
// whatever ran before. Records go in as tab-separated lines through push, and the management
// number it returns is the key for reading them back. The exports share one current record, one
// filter and one index, so the order of calls inside a test is part of what it checks.
class RegisterExports : public ::testing::Test {
 protected:
  void SetUp() override { api.QlThua_CreateForm("P1", "Q1", "T1"); }
  // Pushes a line built from l (update 0) and returns its management number.
  int push(const Line &l, int update = 0) { return api.QlThua_DocDl1Thua(update, l.str().c_str()); }
  // Fills both hsoct and hdt from the label handle, which makes the label fully linked and so
  // gives it the number its sheet and parcel call for. Tests that want a carried number kept clear
  // one of the two. The area goes through std::to_string, so 100.5 is sent as "100.500000" and is
  // expected back as "100.5".
  Line parcel(std::string acad, int ts, int soct, double dt = 100) {
    Line l;
    l.acad = std::move(acad);
    l.ts = std::to_string(ts);
    l.soct = std::to_string(soct);
    l.dt = std::to_string(dt);
    l.hsoct = "S" + l.acad;
    l.hdt = "D" + l.acad;
    return l;
  }
  regtest::RegisterApi api;
};

TEST_F(RegisterExports, UpdateZeroAppendsUpdateOneReplacesTheSameLabel) {
  Line l = parcel("A1", 2, 7);
  push(l);
  push(l);
  EXPECT_EQ(api.QlThua_length(0), 2);

  // Starts again from an empty table, because the two appended copies of A1 would spoil the count
  // of 1 expected after the replacing pushes.
  api.QlThua_CreateForm("P1", "Q1", "T1");
  push(l, 1);
  l.ten = "Lan";
  push(l, 1);
  EXPECT_EQ(api.QlThua_length(0), 1);
  EXPECT_EQ(api.field(20007, "ten"), "Lan");
}

// The rule number is sheet * 10000 + parcel: 12 and 345 give 120345. For a negative parcel the sum
// is built from its absolute value and then negated, so 12 and -3 give -(120000 + 3) = -120003.
// The pushes share one counter, so moving or adding one changes the automatic numbers expected
// after it.
TEST_F(RegisterExports, ManagementNumbers) {
  Line a = parcel("A", 12, 345);
  EXPECT_EQ(push(a), 120345);
  Line aux = parcel("X", 12, -3);
  EXPECT_EQ(push(aux), -120003);
  // Without sheet or parcel number the counter gives 10000002, 10000003, ...
  EXPECT_EQ(push(parcel("B", 0, 5)), 10000002);
  // A missing parcel number is enough to draw from the counter, even though the sheet is known.
  EXPECT_EQ(push(parcel("C", 4, 0)), 10000003);
  // An unlinked label keeps the number it carries; later automatic numbers follow it.
  Line kept = parcel("D", 12, 5);
  kept.soql = "10000050";
  // Clearing one of the two handles is enough to unlink the label; hdt is still set here.
  kept.hsoct = "";
  EXPECT_EQ(push(kept), 10000050);
  EXPECT_EQ(push(parcel("E", 0, 0)), 10000051);
  // A fully linked label always gets its rule number.
  Line linked = parcel("F", 3, 9);
  linked.soql = "777";
  EXPECT_EQ(push(linked), 30009);
  // A rule number that comes back does not move the counter.
  Line back = parcel("G", 5, 1);
  back.soql = "50001";
  back.hdt = "";
  EXPECT_EQ(push(back), 50001);
  // The last automatic number was 10000051, so getting 10000052 shows that neither the linked
  // label F nor the returning 50001 used up or moved the counter.
  EXPECT_EQ(push(parcel("H", 0, 0)), 10000052);

  // After CreateForm the counter starts again.
  api.QlThua_CreateForm("P1", "Q1", "T1");
  EXPECT_EQ(push(parcel("B", 0, 5)), 10000002);
}

// An empty or non-numeric xdtl takes the default of the land type, 8 for TL and 7 for XD, matched
// with case, so "tl" gives 0. A usable number wins over the default. "2.5" and "70000" give 0 and
// not the default 7, unlike "abc", which falls back to 8.
TEST_F(RegisterExports, SubclassDefaultsFromTheLandType) {
  struct Case {
    std::string lrd, xdtl;
    std::string expected;
  } cases[] = {{"TL", "", "8"}, {"XD", "", "7"}, {"tl", "", "0"}, {"T", "", "0"},
               {"XD", "3", "3"}, {"TL", "abc", "8"}, {"XD", "2.5", "0"}, {"XD", "70000", "0"}};
  // Gives each case its own label and parcel number, so the management number read back belongs to
  // that case's record.
  int soct = 1;
  for (const Case &c : cases) {
    Line l = parcel("A" + std::to_string(soct), 1, soct);
    l.lrd = c.lrd;
    l.xdtl = c.xdtl;
    int soql = push(l);
    EXPECT_EQ(api.field(soql, "xdtl"), c.expected) << c.lrd << " / " << c.xdtl;
    ++soct;
  }
}

// Bad input must neither stop the load nor leave stale values behind. A line without content
// returns 0 and leaves the count alone, while a line with unusable fields is still stored under
// its rule number, here 1 * 10000 + 2 = 10002.
TEST_F(RegisterExports, BadInputLines) {
  // A blank or null line stores nothing, and does not repeat the line before.
  push(parcel("A1", 1, 1));
  EXPECT_EQ(api.QlThua_DocDl1Thua(0, ""), 0);
  EXPECT_EQ(api.QlThua_DocDl1Thua(0, "    "), 0);
  EXPECT_EQ(api.QlThua_DocDl1Thua(1, nullptr), 0);
  EXPECT_EQ(api.QlThua_length(0), 1);

  // Numbers that are not numbers count as 0; texts are cut to their field.
  Line bad = parcel("LONGHANDLE99", 1, 2);
  bad.sotam = "12a";
  bad.dt = "1,5";
  bad.kt = "x";
  bad.dtsd = "70000";
  bad.holot = std::string(60, 'h');
  bad.lrd = "ABCDEFGHIJKL";
  int soql = push(bad);
  EXPECT_EQ(soql, 10002);
  EXPECT_EQ(api.field(soql, "Acad"), "LONGHAND");
  EXPECT_EQ(api.field(soql, "sotam"), "0");
  EXPECT_EQ(api.field(soql, "dt"), "0");
  EXPECT_EQ(api.field(soql, "kt"), "0");
  EXPECT_EQ(api.field(soql, "dtsd"), "0");
  EXPECT_EQ(api.field(soql, "holot"), std::string(50, 'h'));
  EXPECT_EQ(api.field(soql, "lrd"), "ABCDEFGHIJ");

  // A short line leaves the missing fields empty.
  EXPECT_EQ(api.QlThua_DocDl1Thua(0, "S1\t0\t4\t3\t8\t55.5"), 30008);
  // The output has all 23 fields, each closed by a tab. The soql sent as 0 comes back as 30008,
  // the missing texts stay empty, and the missing kt, dtsd and xdtl are written as 0.
  EXPECT_EQ(api.QlThua_LayDATA(30008), std::string("S1\t30008\t4\t3\t8\t55.5\t\t\t\t\t\t\t\t\t\t\t0\t\t\t\t\t0\t0\t"));
}

// The part number picks what the text is compared with: 1 the parcel number, 2 the area, 3 the
// land type with case, while 4 compares nothing. A mismatch returns the negated part. Areas may
// differ slightly: against 100, the text 100.01 passes and 100.02 gives -2.
TEST_F(RegisterExports, LabelTextsAreComparedWithTheRecord) {
  Line l = parcel("A1", 3, 9, 100);
  l.hsoct = l.hdt = "";
  int soql = push(l);
  struct Case {
    int part;
    const char *value;
    int expected;
    const char *field;  // where the handle goes
  } cases[] = {
      {1, "9", 0, "hsoct"},       {1, "8", -1, "hsoct"},   {1, "x", -1, "hsoct"},
      {2, "100.005", 0, "hdt"},   {2, "100.01", 0, "hdt"}, {2, "100.02", -2, "hdt"}, {2, "abc", -2, "hdt"},
      {3, "T", 0, "hlrd"},        {3, "t", -3, "hlrd"},    {4, "whatever", 0, "hsdl"},
      {9, "x", 0, nullptr},
  };
  int n = 0;
  for (const Case &c : cases) {
    // A fresh handle per case proves that this call stored it. The handle is expected in its field
    // even when the text did not match, so a negative result does not mean that nothing was
    // written.
    std::string h = "H" + std::to_string(++n);
    EXPECT_EQ(api.QlThua_CapnhatSDL(soql, c.part, h.c_str(), c.value), c.expected) << c.part << " " << c.value;
    if (c.field) {
      EXPECT_EQ(api.field(soql, c.field), h);
    }
  }
  // Storing handles has marked the record as changed, which is what the update walk looks for.
  EXPECT_EQ(api.field(soql, "kt"), "1");

  // An unknown number stores nothing.
  std::string before = api.QlThua_LayDATA(soql);
  // -5 stands apart from the mismatch results -1 to -3, so a caller can tell an unknown record
  // from a differing text.
  EXPECT_EQ(api.QlThua_CapnhatSDL(424242, 1, "ZZ", "9"), -5);
  EXPECT_EQ(api.QlThua_LayDATA(soql), before);
}

TEST_F(RegisterExports, RecordLinesAndLookups) {
  Line l = parcel("A1", 2, 5, 100.5);
  l.sotam = "17";
  l.ten = TV3("Nguyễn Văn An").data();
  l.kt = "2";
  l.hlrd = "L1";
  l.hsdl = "G1";
  l.dtsd = "3";
  push(l);
  std::string tail = std::string("\t\t\t") + l.ten + "\t\t\t\t\t\t\t";
  // The stored kt is 2, but this line carries 1: the output tells whether the record is changed,
  // not its marker value. QlThua_LayDlThua(1) takes no management number; it gives the record just
  // found here, with 0 in that place.
  EXPECT_EQ(api.QlThua_LayDATA(20005), "A1\t20005\t17\t2\t5\t100.5\tT" + tail + "1\tSA1\tDA1\tL1\tG1\t3\t0\t");
  EXPECT_EQ(api.QlThua_LayDlThua(1), "A1\t20005\t17\t2\t5\t100.5\tT" + tail + "0\tSA1\tDA1\tL1\tG1\t3\t0\t");
  EXPECT_STREQ(api.QlThua_LayDATA(99), "");

  EXPECT_EQ(api.field(20005, "TEN"), l.ten);
  EXPECT_EQ(api.field(20005, "dt"), "100.5");
  EXPECT_EQ(api.field(20005, "sotam"), "17");
  // An unset field, an unknown field name and an unknown management number give the same empty
  // string, so a caller cannot tell them apart by the result.
  EXPECT_EQ(api.field(20005, "chon"), "");
  EXPECT_EQ(api.field(20005, "nosuchfield"), "");
  EXPECT_EQ(api.field(123, "ten"), "");

  push(parcel("B2", 2, 6));
  // A management number in the first argument is looked up directly. With 0 there, the other two
  // are the parcel and then the sheet, and that lookup leaves the table ordered by IDtothua.
  EXPECT_STREQ(api.QlThua_TimNhanthua(20006, 0, 0), "B2");
  EXPECT_STREQ(api.QlThua_TimNhanthua(0, 5, 2), "A1");
  EXPECT_STREQ(api.QlThua_TimNhanthua(0, 7, 2), "");
  EXPECT_EQ(api.cds1("IndexName"), "IDtothua");

  EXPECT_STREQ(api.QlThua_XoaNhan("A1"), "A1;SA1;DA1;L1;G1");
  EXPECT_STREQ(api.QlThua_XoaNhan("A1"), "");
  Line bare = parcel("C3", 2, 8);
  bare.hsoct = bare.hdt = "";
  push(bare);
  // Empty handles keep their separators, so the position of a handle in the result still tells
  // which one it is.
  EXPECT_STREQ(api.QlThua_XoaNhan("C3"), "C3;;;;");
  EXPECT_EQ(api.QlThua_length(0), 1);
}

// Every field of a line lands in its own field and comes back in its own
// place, in each output line: a swap anywhere would rewrite labels wrongly.
TEST_F(RegisterExports, EveryFieldTravelsInItsPlace) {
  const char *names[] = {"Acad", "soql", "sotam", "ts",  "soct",  "dt",  "lrd",  "lkt",  "holot", "ten",  "sn",  "dg",
                         "to",   "kp",   "dc",    "gc",  "kt",    "hsoct", "hdt", "hlrd", "hsdl",  "dtsd", "xdtl"};
  // The values differ from one another, so two swapped fields cannot pass unnoticed.
  std::vector<std::string> in = {"AC1", "0",   "17", "3",   "9",   "123.25", "LRD", "LKT", "HOLOT", "TEN", "SN", "DG",
                                 "TO",  "KP",  "DC", "GC",  "5",   "HS",     "HD",  "HL",  "HG",    "2",   "4"};
  auto join = [](const std::vector<std::string> &fields) {
    std::string s;
    for (const std::string &f : fields) s += f + '\t';
    return s;
  };
  ASSERT_EQ(api.QlThua_DocDl1Thua(0, join(in).c_str()), 30009);
  std::vector<std::string> out = in;
  out[1] = "30009";
  // Index 16 is kt. The stored field keeps the 5 that was sent, while the output lines below
  // replace it with 1, 0 or nothing, depending on the export and on whether a change is pending.
  for (int i = 0; i < 23; ++i) EXPECT_EQ(api.field(30009, names[i]), i == 16 ? "5" : out[static_cast<size_t>(i)]) << names[i];

  out[16] = "1";
  EXPECT_EQ(api.QlThua_LayDATA(30009), join(out));
  out[16] = "0";
  EXPECT_EQ(api.QlThua_LayDlThua(1), join(out));
  // Stores the handle the field already holds, so the expected line stays the same while the
  // record is marked for the walk.
  api.QlThua_CapnhatSDL(30009, 4, "HG", "");
  int count = 0;
  EXPECT_EQ(api.QlThua_KtCapnhatThua(0, &count), join(out));
  EXPECT_STREQ(api.QlThua_KtCapnhatThua(1, &count), "");
  out[16] = "";  // written back: no change left
  EXPECT_EQ(api.QlThua_LayDlThua(1), join(out));
}

// Labels are pushed out of order so that the walk has to sort them, and N1 has a negative parcel
// so that the parcels-only view leaves it out: 4 of 5. For QlThua_HandVaNext, (1, 0) goes to the
// first record, (1, 1) and (1, -1) step, and (0, 0) reads the current one without moving.
TEST_F(RegisterExports, WalksKeepTheirCursorAndFilter) {
  for (auto [acad, ts, soct] : std::vector<std::tuple<const char *, int, int>>{
           {"H3", 2, 1}, {"H1", 1, 2}, {"N1", 1, -1}, {"H2", 1, 1}, {"H4", 2, 2}})
    push(parcel(acad, ts, soct));

  // Parcels only, then back to the full view.
  EXPECT_EQ(api.QlThua_length(1), 4);
  api.QlThua_Next(0, 0);  // order by sheet and parcel
  std::vector<std::string> seen;
  for (std::string h = api.QlThua_HandVaNext(1, 0); !h.empty(); h = api.QlThua_HandVaNext(1, 1)) seen.push_back(h);
  EXPECT_EQ(seen, (std::vector<std::string>{"H2", "H1", "H3", "H4"}));
  EXPECT_STREQ(api.QlThua_HandVaNext(1, 1), "");  // stays at the end
  // Running off an end gives an empty string but leaves the current record on the last one
  // reached, here H4. The same holds at the front, which is why a step forward after the empty
  // result gives H1, the second record, and not H2.
  EXPECT_STREQ(api.QlThua_HandVaNext(0, 0), "H4");
  EXPECT_STREQ(api.QlThua_HandVaNext(1, -1), "H3");
  EXPECT_STREQ(api.QlThua_HandVaNext(1, -1), "H1");
  EXPECT_STREQ(api.QlThua_HandVaNext(1, -1), "H2");  // stepping back onto the first record returns it
  EXPECT_STREQ(api.QlThua_HandVaNext(1, -1), "");
  EXPECT_STREQ(api.QlThua_HandVaNext(1, 1), "H1");
  api.QlThua_HandVaNext(1, 0);
  EXPECT_STREQ(api.QlThua_HandVaNext(1, -1), "");
  EXPECT_STREQ(api.QlThua_HandVaNext(0, 0), "H2");
  EXPECT_EQ(api.QlThua_length(-1), 1);
  EXPECT_EQ(api.QlThua_length(0), 5);

  // Next over one sheet; the filter stays.
  EXPECT_STREQ(api.QlThua_Next(0, 2), "H3");
  EXPECT_STREQ(api.QlThua_Next(1, 0), "H4");
  EXPECT_STREQ(api.QlThua_Next(1, 0), "");
  EXPECT_EQ(api.cds1("RecordCount"), "2");
  EXPECT_STREQ(api.QlThua_Next(0, 9), "");
  // The filter stays even when the sheet has no labels. The view must be reset with
  // QlThua_length(0) before the next walk, or it would still be limited to sheet 9.
  EXPECT_EQ(api.cds1("Filter"), "ts=9");
  api.QlThua_length(0);

  // -7 is a value no record has, so the later checks show whether the export wrote to the
  // variables. After the walk they hold the last record, sheet 2 parcel 2; for a sheet without
  // labels soct keeps its -7.
  int ts = -7, soct = -7, n = 0;
  for (int flag = 0; api.QlThua_ToThuaNext(flag, &ts, &soct); flag = 1) ++n;
  EXPECT_EQ(n, 5);
  EXPECT_EQ(ts, 2);
  EXPECT_EQ(soct, 2);

  soct = -7;
  std::vector<std::string> sheet1;
  for (std::string h = api.QlThua_ThuaThuocToNext(0, 1, &soct); !h.empty(); h = api.QlThua_ThuaThuocToNext(1, 1, &soct))
    sheet1.push_back(h);
  // Sheet 1 holds H1, H2 and the auxiliary N1, so this walk includes negative parcels.
  EXPECT_EQ(sheet1.size(), 3u);
  soct = -7;
  EXPECT_STREQ(api.QlThua_ThuaThuocToNext(0, 5, &soct), "");
  EXPECT_EQ(soct, -7);

  api.QlThua_CreateForm("", "", "");
  EXPECT_STREQ(api.QlThua_HandVaNext(1, 0), "");
  EXPECT_EQ(api.QlThua_ToThuaNext(0, &ts, &soct), 0);
  EXPECT_STREQ(api.QlThua_ThuaThuocToNext(0, 1, &soct), "");
  EXPECT_STREQ(api.QlThua_Next(0, 0), "");
}

// Flag 0 starts the walk, sets the count and returns the first changed record; flag 1 goes on
// until an empty string. A returned record loses its change mark, so a second walk finds nothing
// and a caller has to use each line when it gets it.
TEST_F(RegisterExports, UpdateWalkReturnsEachChangedRecordOnce) {
  for (int i = 1; i <= 5; ++i) push(parcel("A" + std::to_string(i), 1, i));
  int count = -1;
  // Nothing pending: nothing to walk.
  EXPECT_STREQ(api.QlThua_KtCapnhatThua(0, &count), "");
  EXPECT_EQ(count, 0);

  // Part 4 compares no text, so it is a plain way to mark records 2, 4 and 5 as changed.
  for (int soql : {10002, 10004, 10005}) api.QlThua_CapnhatSDL(soql, 4, "G", "");
  std::vector<std::string> lines;
  const char *l = api.QlThua_KtCapnhatThua(0, &count);
  EXPECT_EQ(count, 3);
  for (; *l; l = api.QlThua_KtCapnhatThua(1, &count)) lines.push_back(l);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 9), "A2\t10002\t");
  EXPECT_NE(lines[0].find("\t0\tSA2\t"), std::string::npos);  // kt written as "0"
  EXPECT_EQ(api.changedCount(), 0);
  EXPECT_STREQ(api.QlThua_KtCapnhatThua(0, &count), "");
  EXPECT_EQ(count, 0);
}

// An empty view left by an earlier walk (no auxiliary labels, a sheet without
// labels, a walk interrupted on another view) hides nothing from the update
// walk: every changed record comes back, and the flag stays on until then.
TEST_F(RegisterExports, UpdateWalkFindsTheChangesWhateverViewWasLeft) {
  struct Case {
    const char *name;
    // A plain function pointer is enough because the lambdas capture nothing; the register is
    // passed in as an argument.
    void (*leaveView)(regtest::RegisterApi &);
  } cases[] = {
      {"no auxiliary labels", [](regtest::RegisterApi &a) { EXPECT_EQ(a.QlThua_length(-1), 0); }},
      {"sheet without labels", [](regtest::RegisterApi &a) { EXPECT_STREQ(a.QlThua_Next(0, 9), ""); }},
      {"parcels of sheet 1", [](regtest::RegisterApi &a) { EXPECT_STREQ(a.QlThua_Next(0, 1), "A1"); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    api.QlThua_CreateForm("P1", "Q1", "T1");
    for (int i = 1; i <= 3; ++i) push(parcel("A" + std::to_string(i), i, i));
    // The changed records are on sheets 2 and 3, outside the view each case leaves, so a walk that
    // kept that view would miss them.
    for (int soql : {20002, 30003}) api.QlThua_CapnhatSDL(soql, 4, "G", "");
    c.leaveView(api);
    int count = -1;
    std::vector<std::string> lines;
    // The later calls pass a null count, so the 2 checked below must come from the first call.
    for (const char *l = api.QlThua_KtCapnhatThua(0, &count); *l; l = api.QlThua_KtCapnhatThua(1, nullptr))
      lines.push_back(std::string(l).substr(0, 3));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"A2\t", "A3\t"}));
    EXPECT_EQ(api.changedCount(), 0);
  }

  // A walk with flag 1 after another export changed the view goes on over
  // the changed records; the flag stays on while one is left.
  api.QlThua_CreateForm("P1", "Q1", "T1");
  for (int i = 1; i <= 3; ++i) push(parcel("A" + std::to_string(i), i, i));
  for (int soql : {10001, 20002, 30003}) api.QlThua_CapnhatSDL(soql, 4, "G", "");
  int count = -1;
  EXPECT_EQ(std::string(api.QlThua_KtCapnhatThua(0, &count)).substr(0, 3), "A1\t");
  // Switches to an empty view in the middle of the walk. The next call must still find A2, and
  // must not return A1 again.
  EXPECT_EQ(api.QlThua_length(-1), 0);
  EXPECT_EQ(std::string(api.QlThua_KtCapnhatThua(1, &count)).substr(0, 3), "A2\t");
  EXPECT_STREQ(api.QlThua_Next(0, 9), "");
  EXPECT_EQ(std::string(api.QlThua_KtCapnhatThua(1, &count)).substr(0, 3), "A3\t");
  EXPECT_STREQ(api.QlThua_KtCapnhatThua(1, &count), "");
  EXPECT_EQ(api.changedCount(), 0);
}

// The arguments are a flag, the sheet, the scale and the area. Flag 0 empties the table before
// adding, so it starts a new list; flag 1 adds a row or updates the one that has the sheet.
TEST_F(RegisterExports, SheetAreaRows) {
  api.QlThua_AddDtTo(0, 3, 500, 351);
  api.QlThua_AddDtTo(1, 4, 1000, 20);
  api.QlThua_AddDtTo(1, 3, 2000, 352.5);  // existing row: new area, old scale
  EXPECT_EQ(api.lib.get("TFqlThua.cds_dtto.RecordCount"), "2");
  // The fields are read from the current row, so the cursor is first moved to sheet 3, the row
  // that was updated.
  api.lib.act("TFqlThua.cds_dtto", "first");
  EXPECT_EQ(api.lib.get("TFqlThua.cds_dtto.Toso"), "3");
  EXPECT_EQ(api.lib.get("TFqlThua.cds_dtto.DtBao"), "352.5");
  EXPECT_EQ(api.lib.get("TFqlThua.cds_dtto.Tyle"), "500");
  api.QlThua_AddDtTo(1, 5, 50000, 1);  // a scale beyond the 16-bit column is kept as unknown
  EXPECT_EQ(api.lib.get("TFqlThua.cds_dtto.Tyle"), "0");
  // Three rows are there before this call, and the count of 1 after it shows that flag 0 removed
  // them.
  api.QlThua_AddDtTo(0, 7, 500, 10);
  EXPECT_EQ(api.lib.get("TFqlThua.cds_dtto.RecordCount"), "1");
}

// The location is built from sn, dg, to and kp, and a sn such as "KS" is replaced by the "0 số."
// form. For LUC just kp is left. A dc with a text of its own is returned as the address with its
// blanks kept, while "nt" in the T and XD rows gives the built address instead.
TEST_F(RegisterExports, LocationAddressAndName) {
  const std::string P1 = "P1";
  struct Case {
    std::string sn, dg, to, lrd, holot, ten, dc;
    std::string location, address, name;
  } cases[] = {
      {"12", TV3("Lê Lợi").data(), "", "T", "Tran", "An", "nt",
       std::string("12 ") + TV3("Lê Lợi").data() + ", P1", std::string("12 ") + TV3("Lê Lợi").data() + ", P1",
       "Tran An"},
      {"KS", TV3("Lê Lợi").data(), "", "T", "", "An", "", std::string(TV3("0 số. Lê Lợi")) + ", P1",
       std::string(TV3("0 số. Lê Lợi")) + ", P1", "An"},
      {"12", TV3("Lê Lợi").data(), "", "LUC", "Tran", "", "NT", "P1", "", "Tran"},
      {"", "", "3", "CDK", "", "", "", std::string(TV3("0 số. Khu phố 3")) + ", P1", "", ""},
      {"5", "", "2", "T", "A", "B", " 9 Hai Ba Trung ", "5. Kp 2, P1", " 9 Hai Ba Trung ", "A B"},
      // Blank sn and dg: the address tests them trimmed, the location as they are.
      {" ", " ", "2", "XD", "A", "", "nt", "   . Kp 2, P1", " . Kp 2, P1", "A"},
  };
  int soct = 1;
  for (const Case &c : cases) {
    Line l = parcel("A" + std::to_string(soct), 1, soct);
    l.sn = c.sn;
    l.dg = c.dg;
    l.to = c.to;
    l.kp = P1;
    l.lrd = c.lrd;
    l.holot = c.holot;
    l.ten = c.ten;
    l.dc = c.dc;
    // The three exports below take no management number; they answer for the record this call has
    // just fetched, so it has to come first.
    api.QlThua_LayDATA(push(l));
    EXPECT_EQ(api.QlThua_Layvitridat(), c.location) << soct;
    EXPECT_EQ(api.QlThua_Laydiachi(), c.address) << soct;
    EXPECT_EQ(api.QlThua_Layhoten(), c.name) << soct;
    ++soct;
  }
}

// Leaves a record, a pending change and a filter behind, so that QlThua_CreateForm has something
// of each kind to clear.
TEST_F(RegisterExports, CreateFormResetsAndFreeFormReleases) {
  push(parcel("A1", 1, 1));
  api.QlThua_CapnhatSDL(10001, 4, "G", "");
  api.QlThua_length(1);
  api.QlThua_CreateForm("Xa A", "Huyen B", "Tinh C");
  EXPECT_EQ(api.QlThua_length(0), 0);
  EXPECT_EQ(api.lib.get("TFqlThua.Caption"), std::string(TV3("Quản lý thửa [")) + "Xa A , Huyen B , Tinh C]");
  int count = -1;
  // Pushes the same label again, so a change mark kept from the old table would show up in the
  // walk.
  push(parcel("A1", 1, 1));
  EXPECT_STREQ(api.QlThua_KtCapnhatThua(0, &count), "");  // no changes pending after CreateForm

  api.FreeFormBd1();
  // With the form released, the exports must answer 0 or an empty string. Releasing it a second
  // time must be harmless too, and QlThua_CreateForm must then be able to build an empty register
  // again.
  EXPECT_EQ(api.lib.get("TFqlThua.Caption"), "<null>");
  EXPECT_EQ(api.QlThua_DocDl1Thua(0, parcel("A1", 1, 1).str().c_str()), 0);
  EXPECT_STREQ(api.QlThua_LayDATA(10001), "");
  EXPECT_STREQ(api.QlThua_HandVaNext(1, 0), "");
  api.FreeFormBd1();
  api.QlThua_CreateForm("P1", "Q1", "T1");
  EXPECT_EQ(api.QlThua_length(0), 0);
}

}  // namespace
