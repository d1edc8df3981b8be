// landtable as a user runs it: info, dump and convert on packets made by the
// tests' own builder (every kind the dump writes, a pending change log) and
// on the files version 1.0 wrote; every failure is one line naming the
// file, a non-zero exit status and no output file.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/packets.h"
#include "support/scratch.h"

namespace pk = landtest::packets;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF and NUL bytes as they are, which the byte comparisons below need. A file
// that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what the file held. The temporary stream is closed at the end of the statement, so the
// bytes are on file before landtable is started on it.
void put(const fs::path &p, const std::string &bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The status stays -1 when the program did not end by a normal exit, so no expected status (0, 1
// or 2) matches it by chance.
struct Result {
  int status = -1;
  std::string out, err;
};

// Runs landtable with the arguments, its output and its errors each into a file.
Result landtable(const landtest::TempDir &dir, const std::vector<std::string> &args) {
  // Both files lie in the test's own folder and are overwritten by each run. They therefore turn
  // up in any listing of that folder, and a Result has to hold copies of their text.
  const std::string out = dir.path("stdout"), err = dir.path("stderr");
#ifdef _WIN32
  // The whole line gets an extra pair of quotes, which cmd.exe strips, leaving each inner pair in
  // place: ""exe" "info" "file" >"out" 2>"err"" runs as "exe" "info" "file" >"out" 2>"err".
  std::string cmd = std::string("\"\"") + LANDTABLE_EXE + "\"";
  for (const std::string &a : args) cmd += " \"" + a + "\"";
  cmd += " >\"" + out + "\" 2>\"" + err + "\"\"";
#else
  // Single quotes keep the shell from expanding blanks, $ or * in a path. An argument must not
  // hold a single quote itself, since nothing here escapes one.
  std::string cmd = std::string("'") + LANDTABLE_EXE + "'";
  for (const std::string &a : args) cmd += " '" + a + "'";
  cmd += " >'" + out + "' 2>'" + err + "'";
#endif
  Result r;
  const int w = std::system(cmd.c_str());
#ifdef _WIN32
  r.status = w;
#else
  // system() gives a wait status here, not the exit code: on Linux an exit with 2 arrives as 512,
  // and WEXITSTATUS turns it back into 2.
  r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
#endif
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}

// The lines of info's output, each split into its columns (runs of two or
// more blanks apart).
std::vector<std::vector<std::string>> infoRows(const std::string &text) {
  // Empty columns leave no cell, so later ones move left: a memo without a width gives {"m",
  // "bytes, varying", "4", "Text"}, with the subtype in fourth place, where a string has its
  // width. Expected rows must be written that way.
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    // Leading blanks are dropped, so an indented line starts with its first word. A line of blanks
    // alone gives a row without cells.
    size_t at = line.find_first_not_of(' ');
    while (at != std::string::npos) {
      // Only two blanks end a cell; the single one in "signed integer" stays inside it.
      size_t end = line.find("  ", at);
      cells.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
      // Skips the rest of the run. When only blanks follow, this gives npos and the loop ends
      // without adding an empty cell.
      at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
    }
    rows.push_back(cells);
  }
  return rows;
}

using Rows = std::vector<std::vector<std::string>>;

// Milliseconds in a day: 24 * 60 * 60 * 1000. A timestamp in these packets is day number * kDay +
// milliseconds of the day.
constexpr int64_t kDay = 86'400'000;

// Every kind the dump writes, and a change log: record 1 was changed into
// record 4, record 3 was inserted and deleted; the user last saw 4 and 2.
std::string everyKind() {
  pk::Builder b;
  b.fields = {pk::str("s", 20), pk::i16("i16"), pk::field("u", 4, pk::UInt), pk::field("big", 8, pk::Int),
              pk::dbl("d"), pk::boolean("b"), pk::field("day", 4, pk::Date), pk::field("at", 4, pk::Time),
              pk::field("when", 8, pk::Stamp), pk::memo("m"), pk::picture("pic")};
  // Values chosen to show a wrong reading. 4000000000 turns negative if read as signed;
  // -9007199254740993 is -(2^53 + 1), which a double cannot hold. Day 730657 is 2001-06-21,
  // counting 0001-01-01 as day 1, and 50700000 ms are 14:05. The picture starts with a zero byte,
  // so its length has to be given.
  const std::vector<pk::Cell> changed = {pk::S("say \"hi\", ok"), pk::I16(-2), pk::I32(4000000000u),
                                         pk::le(static_cast<uint64_t>(-9007199254740993LL), 8), pk::D(0.1),
                                         pk::B(true), pk::I32(730657), pk::I32(50700000),
                                         pk::D(730657.0 * kDay + 50700000), pk::M("line 1\r\nline 2"),
                                         pk::M(std::string("\x00\xFF\x10", 3))};
  // Each record is its status and its cells in field order. The first three give fewer cells than
  // there are fields; the remaining ones are unset and are dumped as empty.
  b.records = {{5, {pk::S("old"), pk::I16(1)}}, {4, {pk::S("plain")}}, {6, {pk::S("gone")}}, {12, changed}};
  // Read in threes: record number from 1, the record it was made from (0 for none), the kind of
  // change. So 4, 1, 8 says that record 4 replaces record 1, and 3, 0, 2 that record 3 was deleted
  // after 3, 0, 4 had inserted it. Record 4 takes the place of record 1, hence the order 4, 2.
  b.changeLog = {1, 0, 4, 2, 0, 4, 3, 0, 4, 4, 1, 8, 3, 0, 2};
  return b.bytes();
}

}  // namespace

// Runs info on a packet with a change log and on one without, since the record line differs: the
// first tells the 2 records seen from the 4 stored, the second gives a plain count.
TEST(Landtable, InfoShowsFormFieldsRecordsAndPendingChanges) {
  landtest::TempDir dir("landtable");
  const std::string file = dir.path("kinds.cds");
  put(file, everyKind());
  Result r = landtable(dir, {"info", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Compared as cells, so the test does not depend on how wide info makes its columns, only on
  // their order and text.
  EXPECT_EQ(infoRows(r.out), (Rows{
                                 {"form: data packet"},
                                 {"fields: 11"},
                                 {"name", "kind", "size", "width", "subtype", "attributes"},
                                 {"s", "8-bit string, varying", "1", "20"},
                                 {"i16", "signed integer", "2"},
                                 {"u", "unsigned integer", "4"},
                                 {"big", "signed integer", "8"},
                                 {"d", "float", "8"},
                                 {"b", "boolean", "2"},
                                 {"day", "date", "4"},
                                 {"at", "time", "4"},
                                 {"when", "timestamp", "8"},
                                 {"m", "bytes, varying", "4", "Text"},
                                 {"pic", "bytes, varying", "4", "Graphics"},
                                 {"records: 2 (4 stored, with the earlier versions of changed records and deleted ones)"},
                                 {"changes pending: yes"},
                             }));

  // A plain packet: its records, nothing pending; attributes by name.
  pk::Builder plain;
  // A subtype without a width, so "Autoinc" directly follows the size in the expected row.
  plain.fields = {pk::field("n", 4, pk::Int, {pk::subtype("Autoinc")})};
  // 0x12 is 0x02 + 0x10. The first bit is shown by its name, read-only; the second has none and is
  // shown as a number, so that no attribute is lost from the output.
  plain.fields[0].attributes = 0x12;
  plain.records = {{0, {pk::I32(1)}}, {0, {pk::I32(2)}}, {0, {pk::I32(3)}}};
  put(file, plain.bytes());
  r = landtable(dir, {"info", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(infoRows(r.out), (Rows{{"form: data packet"},
                                   {"fields: 1"},
                                   {"name", "kind", "size", "width", "subtype", "attributes"},
                                   {"n", "signed integer", "4", "Autoinc", "read-only,0x10"},
                                   {"records: 3"},
                                   {"changes pending: no"}}))
      << r.out;
}

TEST(Landtable, DumpWritesTheRecordsTheUserLastSawAsCsv) {
  landtest::TempDir dir("landtable");
  const std::string file = dir.path("kinds.cds");
  put(file, everyKind());
  Result r = landtable(dir, {"dump", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // A text with a comma, a quote or a line break is quoted and its quotes are doubled, while the
  // break inside the memo stays as it was. The picture's bytes 00 FF 10 become hex digits. The
  // second row has one text and ten commas for its 11 fields, and the replaced and deleted records
  // do not appear.
  EXPECT_EQ(r.out,
            "s,i16,u,big,d,b,day,at,when,m,pic\r\n"
            "\"say \"\"hi\"\", ok\",-2,4000000000,-9007199254740993,0.1,True,2001-06-21,14:05:00.000,"
            "2001-06-21T14:05:00.000,\"line 1\r\nline 2\",00FF10\r\n"
            "plain,,,,,,,,,,\r\n");
}

TEST(Landtable, DumpWritesNumbersAndCalendarValuesExactly) {
  // Edges of each kind. The doubles must come out in the shortest form that reads back to the same
  // value, with the sign of -0 kept. Day 0 is 0000-12-31 and day 3652059 is 9999-12-31; 2000-02-29
  // and 1900-03-01 test the leap year rule for centuries. 3723004 ms are 1 h, 2 min, 3 s and 4 ms.
  // The 0.4 ms in the fourth timestamp does not show in the output.
  struct Case {
    double d;
    int32_t day, at;
    double when;
    const char *row;
  } cases[] = {
      {1e300, 1, 0, 1.0 * kDay, "1e+300,0001-01-01,00:00:00.000,0001-01-01T00:00:00.000"},
      {-0.0, 730179, 86399999, 730179.0 * kDay + 86399999, "-0,2000-02-29,23:59:59.999,2000-02-29T23:59:59.999"},
      {5e-324, 3652059, 1, 3652059.0 * kDay + 1, "5e-324,9999-12-31,00:00:00.001,9999-12-31T00:00:00.001"},
      {123456.789, 693655, 43200000, 693655.0 * kDay + 43200000.4,
       "123456.789,1900-03-01,12:00:00.000,1900-03-01T12:00:00.000"},
      {0.30000000000000004, 0, 3723004, 0, "0.30000000000000004,0000-12-31,01:02:03.004,0000-12-31T00:00:00.000"},
  };
  pk::Builder b;
  b.fields = {pk::dbl("d"), pk::field("day", 4, pk::Date), pk::field("at", 4, pk::Time), pk::field("when", 8, pk::Stamp)};
  std::string want = "d,day,at,when\r\n";
  for (const Case &c : cases) {
    // All cases go into one packet, and the expected text grows in the same order, so row n of the
    // dump belongs to case n.
    b.records.push_back({0, {pk::D(c.d), pk::I32(c.day), pk::I32(c.at), pk::D(c.when)}});
    want += std::string(c.row) + "\r\n";
  }
  landtest::TempDir dir("landtable");
  const std::string file = dir.path("numbers.cds");
  put(file, b.bytes());
  Result r = landtable(dir, {"dump", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, want);
}

TEST(Landtable, DumpGivesEightBitTextsAsBytesOrInUtf8) {
  // Without an option the bytes pass unchanged. TCVN3 has one byte, D4, for the letter that VNI
  // writes as a plain e followed by E3; both must end as the same three bytes of UTF-8, E1 BB 85.
  struct Case {
    std::string bytes;  // of a string and of a memo
    std::vector<std::string> option;
    std::string shown;
  } cases[] = {
      {"Nguy\xD4n", {}, "Nguy\xD4n"},
      {"Nguy\xD4n", {"--text", "tcvn3"}, "Nguy\xE1\xBB\x85n"},
      {"Nguye\xE3n", {"--text", "vni"}, "Nguy\xE1\xBB\x85n"},
      {"L\xAA L\xE4i", {"--text", "tcvn3"}, "L\xC3\xAA L\xE1\xBB\x8Di"},
  };
  landtest::TempDir dir("landtable");
  const std::string file = dir.path("names.cds");
  for (const Case &c : cases) {
    pk::Builder b;
    b.fields = {pk::str("ten", 30), pk::memo("gc")};
    // The same bytes stand in a string and in a memo, so a conversion applied to only one of the
    // two kinds fails the test.
    b.records = {{0, {pk::S(c.bytes), pk::M(c.bytes)}}};
    put(file, b.bytes());
    std::vector<std::string> args = {"dump", file};
    args.insert(args.end(), c.option.begin(), c.option.end());
    Result r = landtable(dir, args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "ten,gc\r\n" + c.shown + "," + c.shown + "\r\n") << c.bytes;
  }
}

TEST(Landtable, ConvertWritesAPlainPacketOrA1_0FileAndBack) {
  // A catalogue as the platform saves it with changes pending: record 1
  // changed twice (into 3, then 4), record 2 deleted, record 5 inserted.
  pk::Builder b;
  // No date or time among these kinds, unlike in everyKind(): convert refuses a packet with such a
  // field, as the failure test shows.
  b.fields = {pk::str("cmd", 30), pk::i32("n"), pk::dbl("x"), pk::boolean("ok"), pk::memo("ghichu"),
              pk::picture("hinh")};
  b.records = {{1, {pk::S("first"), pk::I32(1)}},
               {2, {pk::S("deleted"), pk::I32(2)}},
               {13, {pk::S("between"), pk::I32(3)}},
               {8, {pk::S("last seen"), pk::I32(4), pk::D(2.5), pk::B(true), pk::M("a, \"note\""),
                    pk::M(std::string("\x89PNG\0", 5))}},
               {4, {pk::S("new"), pk::I32(5), pk::D(-1e-7), pk::B(false)}}};
  // In threes again: 3 replaces 1, 4 replaces 3, 2 is deleted, 5 is inserted. Following the chain
  // 1, 3, 4 to its end leaves "last seen" and "new"; "between" must not appear, although it was
  // itself a newer version once.
  b.changeLog = {3, 1, 8, 4, 3, 8, 2, 0, 2, 5, 0, 4};
  landtest::TempDir dir("landtable");
  const std::string in = dir.path("cmd.cds"), packet = dir.path("plain.cds"), sqlite = dir.path("v1.cds"),
                    again = dir.path("again.cds"), named = dir.path("named.cds");
  put(in, b.bytes());
  const std::string shown = landtable(dir, {"dump", in}).out;
  // Fixed here as text because the later steps only compare their dumps with this one; without it,
  // two equally wrong dumps would pass.
  ASSERT_EQ(shown,
            "cmd,n,x,ok,ghichu,hinh\r\n"
            "last seen,4,2.5,True,\"a, \"\"note\"\"\",89504E4700\r\n"
            "new,5,-1e-07,False,,\r\n");

  Result r = landtable(dir, {"convert", in, packet});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out + r.err, "");
  // The records the user saw, in that order, all at status 0, no change log.
  const pk::Read read = pk::read(slurp(packet));
  ASSERT_EQ(read.records.size(), 2u);
  for (const pk::Record &rec : read.records) EXPECT_EQ(rec.status, 0);
  for (const pk::Prop &p : read.props) EXPECT_NE(p.name, "CHANGE_LOG");
  EXPECT_EQ(landtable(dir, {"dump", packet}).out, shown);
  EXPECT_NE(landtable(dir, {"info", packet}).out.find("\nchanges pending: no\n"), std::string::npos);
  // Naming the packet form must give the same bytes as leaving the option out, so nothing in the
  // output may depend on its name or on the run.
  ASSERT_EQ(landtable(dir, {"convert", in, named, "--to", "packet"}).status, 0);
  EXPECT_EQ(slurp(named), slurp(packet));

  // To the form of 1.0 and back: the same records, the same packet.
  r = landtable(dir, {"convert", "--to", "sqlite", packet, sqlite});
  ASSERT_EQ(r.status, 0) << r.err;
  // The signature is 15 characters and a closing NUL, so the expected string needs its length of
  // 16 given.
  EXPECT_EQ(slurp(sqlite).substr(0, 16), std::string("SQLite format 3\0", 16));
  EXPECT_EQ(infoRows(landtable(dir, {"info", sqlite}).out).front(), std::vector<std::string>{"form: 1.0 file (SQLite)"});
  EXPECT_EQ(landtable(dir, {"dump", sqlite}).out, shown);
  ASSERT_EQ(landtable(dir, {"convert", sqlite, again}).status, 0);
  // Equal bytes, not just equal dumps: the way through SQLite must also keep what a dump does not
  // show, such as the kinds and widths of the fields.
  EXPECT_EQ(slurp(again), slurp(packet));
}

TEST(Landtable, ReadsAndConvertsTheFilesOf1_0) {
  // The folder comes from the build as a macro. Its files are only read; what is converted from
  // them goes into the temporary folder.
  const std::string v1 = LANDTABLE_V1_0;
  landtest::TempDir dir("landtable");
  Result r = landtable(dir, {"info", v1 + "/reg.cd1"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Rows rows = infoRows(r.out);
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], std::vector<std::string>{"form: 1.0 file (SQLite)"});
  EXPECT_EQ(rows[1], std::vector<std::string>{"fields: 24 (as the packet it converts to declares them)"});
  EXPECT_EQ(rows[3], (std::vector<std::string>{"Acad", "8-bit string, varying", "1", "8"}));
  // Three rows come before the fields (form, count, column heads), so field k, counted from 0, is
  // in row 3 + k, and the last of the 24 is in row 26.
  EXPECT_EQ(rows[26], (std::vector<std::string>{"chon", "boolean", "2"}));
  // Searched in the raw text with the line breaks on both sides, so that a whole line has to match
  // and "indexes: 12" is not found within a longer number.
  EXPECT_NE(r.out.find("\nindexes: 12\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n  IDtothua   ts;soct\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nrecords: 2\nchanges pending: no\n"), std::string::npos) << r.out;

  r = landtable(dir, {"dump", v1 + "/reg.cd1", "--text", "tcvn3"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Zeros and unset cells stay apart: kt is 0 in both records, while the fields around it are
  // empty.
  EXPECT_EQ(r.out,
            "Acad,soql,sotam,ts,soct,dt,lrd,lkt,holot,ten,sn,dg,to,kp,dc,gc,kt,hsoct,hdt,hlrd,hsdl,dtsd,xdtl,chon\r\n"
            "1A,10005,7,1,5,250.5,XD,,Nguy\xE1\xBB\x87n,An,12,L\xC3\xAA L\xE1\xBB\x8Di,,,,,0,,,,,3,5,\r\n"
            "2B,20009,0,2,9,99,LUC,,,B\xC3\xA8nh,,,,,,,0,,,,,0,0,\r\n");

  // The line store's file as a packet: the kinds and widths of its fields, its records.
  const std::string lines = dir.path("lines.cds");
  r = landtable(dir, {"convert", v1 + "/lines.cds", lines});
  ASSERT_EQ(r.status, 0) << r.err;
  const pk::Read read = pk::read(slurp(lines));
  std::vector<std::string> declared;
  for (const pk::Field &f : read.fields) declared.push_back(pk::describe(f));
  // Each entry is the name, the kind, the size and, where the field has one, its width after a w:
  // hand has size 1 and width 8.
  EXPECT_EQ(declared, (std::vector<std::string>{"Vt1:1/4", "hand:73/1/w8", "Vt2:1/4"}));
  EXPECT_EQ(read.records.size(), 2u);
  EXPECT_EQ(landtable(dir, {"dump", lines}).out, landtable(dir, {"dump", v1 + "/lines.cds"}).out);
  // The line before only says that both forms dump alike; this one fixes what they hold.
  EXPECT_EQ(landtable(dir, {"dump", lines}).out, "Vt1,hand,Vt2\r\n1,2A1,2\r\n2,2B7,3\r\n");
}

TEST(Landtable, FailuresAreOneLineNamingTheFileAndWriteNothing) {
  landtest::TempDir dir("landtable");
  const std::string good = dir.path("good.cds"), kinds = dir.path("kinds.cds"), cut = dir.path("cut.cds"),
                    text = dir.path("notes.txt"), missing = dir.path("missing.cds"), kept = dir.path("kept.cds"),
                    fresh = dir.path("fresh.cds"), nowhere = dir.path("no/such/folder/out.cds");
  pk::Builder b;
  b.fields = {pk::str("cmd", 30)};
  b.records = {{0, {pk::S("a")}}};
  put(good, b.bytes());
  put(kinds, everyKind());
  const std::string whole = everyKind();
  // Everything but the last three bytes, so the file begins like a good packet and the damage
  // shows only at its end.
  put(cut, whole.substr(0, whole.size() - 3));
  put(text, "cmd,lop\r\nnot a table\r\n");
  // Stands where a failing convert would write, to show that an existing output file is left as it
  // was.
  put(kept, "earlier file");

  // An empty says matches every message, because find("") gives 0. The two cases whose output
  // cannot be written use it: only the name in their message is checked.
  struct Case {
    std::vector<std::string> args;
    std::string named, says;  // the file the message names, and what it says
  } cases[] = {
      {{"info", missing}, missing, "does not exist"},
      {{"dump", text}, text, "not a table file"},
      {{"dump", cut}, cut, "cut short"},
      {{"info", dir.str()}, dir.str(), "folder"},
      {{"convert", missing, fresh}, missing, "does not exist"},
      {{"convert", text, kept}, text, "not a table file"},
      {{"convert", kinds, fresh}, kinds, "'day'"},  // a date, which no table here holds
      {{"convert", good, nowhere}, nowhere, ""},
      {{"convert", good, dir.str(), "--to", "sqlite"}, dir.str(), ""},
  };
  // Every case runs against the same folder, so the checks on fresh and kept also catch anything
  // an earlier case left behind.
  for (const Case &c : cases) {
    const std::string what = c.args[0] + " " + c.args[1];
    Result r = landtable(dir, c.args);
    EXPECT_EQ(r.status, 1) << what;
    EXPECT_EQ(r.out, "") << what;
    EXPECT_EQ(r.err.find("landtable: "), 0u) << what << ": " << r.err;
    // The first line break must be the last character, which means exactly one line. With no
    // output both sides would be npos and agree, so the check for "landtable: " before it is
    // needed too.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << ": " << r.err;
    EXPECT_NE(r.err.find("\"" + c.named + "\""), std::string::npos) << what << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << what << ": " << r.err;
    EXPECT_FALSE(fs::exists(fresh)) << what;
    EXPECT_EQ(slurp(kept), "earlier file") << what;
  }
  // Nothing but the files the cases made is left in the folder (no temporary file).
  std::vector<std::string> left;
  for (const auto &e : fs::directory_iterator(dir.str())) left.push_back(e.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before they are compared. The
  // list holds the five files put there above and the two that landtable() redirects into.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"cut.cds", "good.cds", "kept.cds", "kinds.cds", "notes.txt", "stderr",
                                            "stdout"}));

  // Command lines it does not understand: status 2, what is wrong, then the usage.
  const std::vector<std::string> wrong[] = {
      {}, {"show", good}, {"info"}, {"info", good, good}, {"dump", good, "--text", "utf8"}, {"dump", good, "--text"},
      {"info", good, "--text", "vni"}, {"convert", good}, {"convert", good, fresh, "--to", "xml"},
  };
  for (const auto &args : wrong) {
    Result r = landtable(dir, args);
    // The first command line is empty, so args[0] must not be read for it.
    EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.find("landtable: "), 0u) << r.err;
    // The line break before "usage" proves that a line saying what is wrong comes first.
    EXPECT_NE(r.err.find("\nusage: landtable info FILE\n"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(fresh));
  }
}
