// The parcel book operations, run on a form of the parcel book code linked
// into the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/vntext.h"
#include "parcel_book/TFQlThuaB1.h"
#include "parcel_book/book_forms.h"
#include "parcel_book/answers.h"
#include "parcel_book/book_api.h"
#include "support/scratch.h"

namespace {

using booktest::Answers;
using booktest::line;
using booktest::Rec;
using land::parcel_book::TFQlThuaB1;
namespace hsb = land::parcel_book::hsb;
namespace tgdt = land::parcel_book::tgdt;
using land::table::Value;

// Fixture that calls the operations on a form object directly, without the library boundary.
// Prompts are answered by a local Answers object, which a test creates just before the operation
// that asks. The form begins with editing off; tests that depend on the marking done while the
// user edits switch it on themselves. Files go into a directory made for each test and removed
// after it.
class BookOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    // The operations select orders by name, so the indexes have to exist before a test sets or
    // expects one.
    f.addIndexes();
    dir = landtest::makeTempDir("book_ops");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void push(const Rec &r) { f.pushLine(line(r)); }
  // The record line of the record with handle h (without moving the view).
  std::string rec(const std::string &h) {
    auto &t = f.cds_qlthuaB;
    auto here = t.bookmark();
    bool filtered = t.filtered();
    // The wanted record may lie outside the filter left by the operation under test, so the filter
    // is off during the search. It is restored before the bookmark, so that switching it cannot
    // leave the cursor elsewhere.
    t.setFiltered(false);
    EXPECT_TRUE(t.locate("acad", {Value(h)})) << h;
    std::string l = f.recordLine(false);
    t.setFiltered(filtered);
    t.gotoBookmark(here);
    return l;
  }
  // Counts tabs, so the hsb constants have to match the column order of the record line. For
  // column 2 it skips two tabs and cuts up to the third. The number has to be within the line:
  // past the last tab, find gives npos, and adding 1 starts again at the beginning.
  std::string field(const std::string &h, int fld) {
    std::string l = rec(h);
    size_t b = 0;
    for (int i = 0; i < fld; ++i) b = l.find('\t', b) + 1;
    return l.substr(b, l.find('\t', b) - b);
  }
  std::string file(const std::string &name) { return (dir / name).string(); }
  std::string read(const std::string &path) {
    std::string data;
    EXPECT_TRUE(land::base::readFile(path, data)) << path;
    return data;
  }

  TFQlThuaB1 f;
  std::filesystem::path dir;
};

TEST_F(BookOperations, ZeroPaddingAndStripping) {
  const char *socu[] = {"5", "12", "107", "12a", "007", "0"};
  for (int i = 0; i < 6; ++i) push({.acad = "A" + std::to_string(i), .socu = socu[i], .soct = i < 2 ? socu[i] : ""});
  // The filter text is set but not switched on. zeroPadding adds khu>0 to it and switches it on,
  // as the checks below show.
  f.cds_qlthuaB.setFilter("soto=5");
  f.zeroPadding();
  // Width 3 comes from 107, the longest old number made of digits; 12a has a letter and is left
  // alone. The new numbers have their own width, 2, so 5 becomes 05 there.
  const char *padded[] = {"005", "012", "107", "12a", "007", "000"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(field("A" + std::to_string(i), hsb::socu), padded[i]);
  EXPECT_EQ(field("A0", hsb::Soct), "05");
  EXPECT_EQ(f.cds_qlthuaB.filter(), "soto=5 and khu>0");
  EXPECT_TRUE(f.cds_qlthuaB.filtered());
  EXPECT_EQ(f.cds_qlthuaB.indexName(), "");
  EXPECT_EQ(field("A0", hsb::Kt), "0");  // the editing flag is off

  f.editing = true;
  f.stripLeadingZeros();
  // Just the old numbers are stripped; the new number stays 05. A number of zeros alone keeps
  // them.
  const char *stripped[] = {"5", "12", "107", "12a", "7", "000"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(field("A" + std::to_string(i), hsb::socu), stripped[i]);
    // Records 2, 3 and 5 had nothing to strip. They are not marked, so the host gets no update for
    // them.
    EXPECT_EQ(field("A" + std::to_string(i), hsb::Kt), i == 3 || i == 2 || i == 5 ? "0" : "1") << i;
  }
  EXPECT_EQ(field("A0", hsb::Soct), "05");
  EXPECT_EQ(f.cds_qlthuaB.indexName(), "IDKhuPxToSocuSopc");
  EXPECT_TRUE(f.changesPending);
}

TEST_F(BookOperations, RenumberGivesEveryRecordOneNumberInTheCurrentOrder) {
  // Equal management numbers under the IDsoql order: each record is
  // renumbered once although the numbering reorders them.
  for (const char *h : {"C", "A", "B", "D"}) push({.acad = h, .soql = 1});
  f.cds_qlthuaB.setIndexName("IDsoql");
  f.renumber();
  std::vector<std::string> seen;
  for (int n = 1; n <= 4; ++n) {
    // findKey searches the order in force, so this also needs renumber to leave IDsoql selected.
    ASSERT_TRUE(f.cds_qlthuaB.findKey({Value(n)})) << n;
    seen.push_back(std::string(f.cds_qlthuaB.text(hsb::Acad)));
    EXPECT_EQ(f.cds_qlthuaB.asInt(hsb::Kt), 1);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"C", "A", "B", "D"}));
  EXPECT_EQ(f.counter, 4);
}

TEST_F(BookOperations, SplitNumbersForRoadsAndCanals) {
  {
    Answers a;
    f.splitNumbersRoadsCanals();
    EXPECT_EQ(a.messages(), std::vector<std::string>{std::string(TV3("Không có dữ liệu"))});
  }
  // Pushed out of order to show that numbering follows the old number: R1 with 10 comes first, R3
  // with 30 last. R2 has neither of the land types GT_ and TL_ and is numbered all the same.
  push({.acad = "R3", .khu = 1, .socu = "30", .lrd = "GT_"});
  push({.acad = "R1", .khu = 1, .socu = "10", .lrd = "TL_"});
  push({.acad = "R2", .khu = 1, .socu = "20", .lrd = "XD"});
  {
    // No input is scripted, which acts as Cancel, so the question is asked once and not repeated.
    Answers a;  // cancelled: nothing changes
    f.splitNumbersRoadsCanals();
    EXPECT_EQ(a.count(LANDUI_INPUT), 1);
    EXPECT_EQ(field("R1", hsb::Sopc), "0");
  }
  Answers a;
  // The start has to be a whole number above 0. The first three texts fail that and the question
  // comes again, hence four prompts; 5 is then the number of the first record.
  a.inputs = {"0", "abc", "2.5", "5"};
  f.splitNumbersRoadsCanals();
  ASSERT_EQ(a.count(LANDUI_INPUT), 4);
  EXPECT_EQ(a.asked[0].subject, TV3("Thay đổi số phân chiết của giao thông và thủy lợi"));
  EXPECT_EQ(a.asked[0].text, "Hay nhap so phan chiet xuat phat >0");
  EXPECT_EQ(field("R1", hsb::Sopc), "5");
  EXPECT_EQ(field("R2", hsb::Sopc), "6");
  EXPECT_EQ(field("R3", hsb::Sopc), "7");
  EXPECT_EQ(field("R3", hsb::Kt), "1");
}

TEST_F(BookOperations, RoundingAndAddingToNewAreas) {
  // Halves go to the even number, so 2.5 becomes 2 and 3.5 becomes 4. 100 is marked although its
  // value stays the same, while an area of 0 is passed over and keeps Kt 0.
  double areas[] = {2.5, 3.5, 0, 100, 7.49};
  for (int i = 0; i < 5; ++i) push({.acad = "A" + std::to_string(i), .socu = "1", .dtmoi = areas[i]});
  f.roundNewAreas();
  const char *rounded[] = {"2", "4", "0", "100", "7"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(field("A" + std::to_string(i), hsb::Dtmoi), rounded[i]);
    EXPECT_EQ(field("A" + std::to_string(i), hsb::Kt), i == 2 ? "0" : "1");
  }
  EXPECT_EQ(f.cds_qlthuaB.indexName(), "IDKhuPxToSocuSopc");

  Answers a;
  a.inputs = {"abc", "-0.5"};
  f.addToNewAreas();  // not a number: nothing
  EXPECT_EQ(field("A0", hsb::Dtmoi), "2");
  // Adding works on the records in view. A0 with 2 is outside and stays; A1 goes from 4 to 3.5 and
  // A3 from 100 to 99.5.
  f.cds_qlthuaB.setFilter("dtmoi>3");
  f.cds_qlthuaB.setFiltered(true);
  f.addToNewAreas();
  EXPECT_EQ(field("A0", hsb::Dtmoi), "2");
  EXPECT_EQ(field("A1", hsb::Dtmoi), "3.5");
  EXPECT_EQ(field("A3", hsb::Dtmoi), "99.5");
  EXPECT_EQ(a.asked[0].subject, "Nhap du lieu");
  EXPECT_EQ(a.asked[0].text, "Nhap so can thiet");
}

TEST_F(BookOperations, AreaTotalsByKind) {
  int kinds[] = {0, 1, 2, 3, 4, 1};
  // Each kind has its own power of ten, so a total shows which kinds went into it. Kind 3 counts
  // as allocated and as taken back: 10 + 1000 + 20.04 = 1030.04 and 100 + 1000 = 1100. The last
  // record counts with its new area 20.04, not the legal 5.
  double dtpl[] = {1, 10, 100, 1000, 10000, 5}, dtmoi[] = {0, 0, 0, 0, 0, 20.04};
  for (int i = 0; i < 6; ++i)
    push({.acad = "A" + std::to_string(i), .socu = "1", .dtpl = dtpl[i], .dtmoi = dtmoi[i], .loaidt = kinds[i]});
  struct {
    TFQlThuaB1::Total which;
    const char *label;
  } cases[] = {{TFQlThuaB1::Total::Allocated, "[S:Giao, sd] = 1030.0"},
               {TFQlThuaB1::Total::TakenBack, "[S:thu] = 1100.0"},
               {TFQlThuaB1::Total::Remaining, "[S:còn lại] = 10000.0"},
               {TFQlThuaB1::Total::All, "[S:trên bảng] = 11131.0"}};
  for (auto &c : cases) {
    f.areaTotal(c.which);
    EXPECT_EQ(f.Lghichu.caption(), land::base::toTcvn3(c.label));
  }
}

TEST_F(BookOperations, SplitAreaCheckNamesTheParcelsWhosePartsDoNotAddUp) {
  struct Case {
    double a, b;
    bool reported;
  } cases[] = {{300.05, 200, false}, {300.1, 200, false}, {300.2, 200, true}, {299.8, 200, true}};
  for (const Case &c : cases) {
    f.reset();
    push({.acad = "P1", .soto = 5, .socu = "12", .sopc = 1, .dtpl = 500, .dtmoi = c.a});
    push({.acad = "P2", .soto = 5, .socu = "12", .sopc = 2, .dtpl = 500, .dtmoi = c.b});
    push({.acad = "Q1", .soto = 5, .socu = "13", .sopc = 1, .dtpl = 80, .dtmoi = 80});
    // Without a split number the record falls outside the check, although 5 is far from 80.
    push({.acad = "N1", .soto = 5, .socu = "14", .sopc = 0, .dtpl = 80, .dtmoi = 5});  // not split
    Answers a;
    f.checkSplitAreas();
    if (c.reported)
      EXPECT_EQ(a.messages(), std::vector<std::string>{"thua 12, to 5, xa P1 sai tong DTPC voi DTPL\r"}) << c.a;
    else
      EXPECT_TRUE(a.messages().empty()) << c.a;
    EXPECT_EQ(f.cds_qlthuaB.filter(), "sopc>0 and dtpl>0.0");
    EXPECT_EQ(f.cds_qlthuaB.indexName(), "IDPxToSocuSopc");
  }
}

TEST_F(BookOperations, TotalsByZoneAndSheet) {
  f.editing = true;  // as in the dialog: dttru follows dtcong and dtbao
  push({.acad = "A", .khu = 1, .soto = 1, .socu = "1", .dtpl = 1000.04});
  push({.acad = "B", .khu = 1, .soto = 2, .socu = "1", .dtpl = 150, .dtmoi = 0});
  push({.acad = "C", .khu = 1, .soto = 2, .socu = "2", .dtpl = 9, .dtmoi = 50});
  // Joins the columns with blanks, so an empty enclosing area shows as two blanks in a row.
  auto rows = [&] {
    std::vector<std::string> r;
    auto &g = f.cds_tgdt;
    for (g.first(); !g.eof(); g.next())
      r.push_back(g.asString(tgdt::Khu) + " " + g.asString(tgdt::soto) + " " + g.asString(tgdt::dtcong) + " " +
                  g.asString(tgdt::dtbao) + " " + g.asString(tgdt::dttru));
    return r;
  };
  {
    Answers a;
    a.answers = {7};  // No: start afresh
    f.totalsByZoneAndSheet();
    EXPECT_EQ(a.messages(), std::vector<std::string>{"Ban muon giu lai dien tich bao, khong can cap nhat lai?"});
    // Sheet -1 is the zone row. Sums are rounded to whole numbers: 1000.04 gives 1000. Sheet 2
    // adds the legal 150 of B, whose new area is 0, to the new area 50 of C.
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 -1 1200  1200", "1 1 1000  1000", "1 2 200  200"}));
  }
  // The user types the enclosing area of sheet 1; Yes keeps it.
  auto &g = f.cds_tgdt;
  ASSERT_TRUE(g.findKey({Value(1), Value(1)}));
  g.edit();
  g.setDouble(tgdt::dtbao, 999.9);
  // The post works out the difference 1000 - 999.9 = 0.1. Answering Yes on the next run rebuilds
  // the sums but keeps the typed area, so the difference survives.
  g.post();
  Answers a;
  a.answers = {6};
  f.totalsByZoneAndSheet();
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 -1 1200  1200", "1 1 1000 999.9 0.1", "1 2 200  200"}));
}

TEST_F(BookOperations, AreaBookLines) {
  push({.acad = "A1", .khu = 1, .soto = 5, .socu = "012", .sopc = 1, .dtpl = 150, .dtmoi = 100.24, .loaidt = 1,
        .lrd = "ONT"});
  push({.acad = "A2", .khu = 1, .soto = 5, .socu = "012", .sopc = 2, .dtpl = 150, .dtmoi = 50, .loaidt = 4,
        .lrd = "ONT"});
  push({.acad = "A3", .khu = 1, .soto = 5, .socu = "013", .dtpl = 70, .loaidt = 2});   // taken back: no line
  push({.acad = "A4", .khu = 1, .soto = 5, .socu = "014", .sopc = 1, .dtpl = 30, .loaidt = 3});
  push({.acad = "A5", .khu = 1, .soto = 5, .socu = "014", .sopc = 2, .dtpl = 20, .loaidt = 1});
  push({.acad = "A6", .khu = 1, .soto = 5, .socu = "015", .dtpl = 9, .loaidt = 0});    // skipped
  push({.acad = "A7", .khu = 1, .soto = 6, .socu = "015", .dtpl = 9.96, .loaidt = 1});
  push({.acad = "A8", .khu = 2, .soto = 6, .socu = "015", .dtpl = 1, .loaidt = 4, .lrd = "T", .px = "P2"});
  std::string path = file("book.txt");
  ASSERT_TRUE(f.writeAreaBook(path, nullptr));
  std::string sheet = std::string(TV3("Tờ số "));
  // Kind 1 has its area in the fourth column, kind 4 in the fifth. A2 leaves the old number blank
  // because A1 above has it, while A5 prints 14 since A4 wrote no line. Zeros in front are
  // dropped, so 012 is shown as 12. A new zone repeats the sheet heading although the sheet number
  // stays 6.
  EXPECT_EQ(read(path), "Khu 1\r\n" + sheet + "5 P1\r\n" +
                            "12\t1\tONT\t100.2\r\n"
                            "\t2\tONT\t\t50.0\r\n"
                            "14\t2\tLUC\t20.0\r\n" +
                            sheet + "6 P1\r\n" +
                            "15\t\tLUC\t10.0\r\n"
                            "Khu 2\r\n" +
                            sheet + "6 P2\r\n" + "15\t\tT\t\t1.0\r\n");
}

TEST_F(BookOperations, AreaBookCommandAsksForTheFileAndThePadding) {
  push({.acad = "A1", .khu = 1, .soto = 5, .socu = "12", .dtpl = 150, .loaidt = 1});
  push({.acad = "A2", .khu = 1, .soto = 5, .socu = "7", .dtpl = 20, .loaidt = 1});
  Answers a;
  a.files = {file("book")};
  // Unpadded, the text 12 would sort before 7. Yes turns 7 into 07 before the book is written.
  a.answers = {6};  // pad first
  f.areaBook();
  ASSERT_EQ(a.count(LANDUI_SAVE), 1);
  EXPECT_EQ(a.asked[0].subject, TV3("Save ra file text, phần mở rộng (txt)"));
  EXPECT_EQ(a.asked[0].text, "Text file (*.txt)|*.txt|All file (*.*)|*.*");
  EXPECT_EQ(a.messages(), std::vector<std::string>{std::string(
                              TV3("Bạn có muốn thêm số 0 vào trước số cũ để tiện việc sắp xếp không?"))});
  // Padded, so 7 comes before 12; the book shows the numbers without zeros.
  EXPECT_EQ(read(file("book.txt")), "Khu 1\r\n" + std::string(TV3("Tờ số ")) + "5 P1\r\n7\t\tLUC\t20.0\r\n12\t\tLUC\t150.0\r\n");
  // An existing file is replaced only when the user agrees.
  a.files = {file("book.txt")};
  // Answers the question about replacing the file with No. A3 was added in between, so its absence
  // shows that the old file is still there.
  a.answers = {7};
  push({.acad = "A3", .khu = 1, .soto = 5, .socu = "13", .dtpl = 1, .loaidt = 1});
  f.areaBook();
  EXPECT_EQ(read(file("book.txt")).find("13\t"), std::string::npos);
}

TEST_F(BookOperations, ImportLegalAreas) {
  push({.acad = "A1", .soto = 5, .socu = "12", .dtpl = 1});
  push({.acad = "A2", .soto = 6, .socu = "12", .dtpl = 2});
  push({.acad = "A3", .soto = 5, .socu = "13", .dtpl = 3});
  std::string path = file("areas.txt");
  // Covers a trailing comment, an empty line, a line with a comment alone, an unknown parcel, an
  // unreadable area and both kinds of line end.
  ASSERT_TRUE(land::base::writeFileAtomic(path, "12\t250.5 //comment\r\n\r\n// only a comment\n99\t5\n13\tabc\n"));
  f.editing = true;
  Answers a;
  a.files = {path};
  f.importLegalAreas();
  EXPECT_EQ(a.messages(),
            std::vector<std::string>{std::string(TV3("Chức năng này bổ sung diện tích theo thửa của chỉ 1 tờ bản đồ"))});
  EXPECT_EQ(a.asked[1].subject, TVNI("Mở file text"));
  EXPECT_EQ(field("A1", hsb::Dtpl), "250.5");
  EXPECT_EQ(field("A1", hsb::Kt), "1");
  // A2 has old number 12 too, but a line changes one record, which is why the note restricts a
  // file to one map sheet.
  EXPECT_EQ(field("A2", hsb::Dtpl), "2");
  EXPECT_EQ(field("A2", hsb::Kt), "0");
  // An unreadable area is stored as 0 and replaces the former 3, unlike in the free import, which
  // skips such a line.
  EXPECT_EQ(field("A3", hsb::Dtpl), "0");
  EXPECT_EQ(f.cds_qlthuaB.indexName(), "IDsocu");
}

TEST_F(BookOperations, ExportTheTable) {
  push({.acad = "A1", .soql = 4, .khu = 2, .soto = 5, .socu = "12", .sopc = 1, .soct = "8", .dtpl = 1.5,
        .dtmoi = 2.25, .loaidt = 1, .lrd = "ONT", .kt = 1});
  push({.acad = "A2", .socu = "13", .dtpl = 7});
  // The export follows the view, so A2 is left out. The line also differs from the record line: no
  // Kt, 2008 placed before P1, and no tab after the last field.
  f.cds_qlthuaB.setFilter("socu='12'");
  f.cds_qlthuaB.setFiltered(true);
  Answers a;
  a.files = {file("table.dat")};
  f.exportTable();
  EXPECT_EQ(read(file("table.txt")), "A1\t4\t2\t5\t12\t1\t8\t1.5\t2.25\t1\tONT\t2008\tP1\tQ1\tT1\r\n");
}

TEST_F(BookOperations, FreeImportChangesOnlyTheChosenFieldsOfReadableLines) {
  // The forms have to exist before importForm is called. The choices live in that form, so the
  // boxes are cleared first, and what is chosen in the block below still applies when the file is
  // read.
  land::parcel_book::ensureBookForms();
  auto &choice = *land::parcel_book::importForm();
  for (auto *cb : choice.cbs) cb->setChecked(false);
  auto choose = [&](int box, int column) {
    choice.cbs[box]->setChecked(true);
    choice.uds[box]->setValue(column);
  };
  {
    Answers a;
    choose(0, 16);  // Khu from column 16
    EXPECT_FALSE(choice.choicesValid());
    choose(0, 3);
    EXPECT_FALSE(choice.choicesValid());  // the link column (old number) is not chosen
    // The old number in column 1 is what ties a text line to a parcel; without it the choices are
    // refused.
    choose(2, 1);
    choose(5, 2);  // Dtpl
    choose(9, 3);  // administrative unit code: read, not stored
    EXPECT_TRUE(choice.choicesValid());
    EXPECT_EQ(a.messages(), (std::vector<std::string>{std::string(TVNI("Chương trình chưa xử lý trường hợp dữ liệu ở cột >15")),
                                                      std::string(TV3("Chưa xác định được dữ liệu liên kết"))}));
  }
  push({.acad = "A1", .khu = 1, .socu = "12", .dtpl = 1, .lrd = "LUC"});
  push({.acad = "A2", .khu = 1, .socu = "13", .dtpl = 2});
  push({.acad = "A3", .khu = 1, .socu = "14", .dtpl = 3});
  std::string path = file("free.txt");
  ASSERT_TRUE(land::base::writeFileAtomic(path, "12\t250.5\t3\r\n13\tabc\t1\r\n14\t7\n\n99\t1\t1\n"));
  std::string report;
  ASSERT_TRUE(f.readFreeImport(path, &report));
  EXPECT_EQ(rec("A1"), line({.acad = "A1", .soql = 1, .khu = 3, .socu = "12", .dtpl = 250.5, .lrd = "LUC"}));
  // A line is taken whole or not at all, so A3 keeps its area 3 although the 7 on its line could
  // be read.
  EXPECT_EQ(rec("A2"), line({.acad = "A2", .soql = 2, .khu = 1, .socu = "13", .dtpl = 2}));
  EXPECT_EQ(rec("A3"), line({.acad = "A3", .soql = 3, .khu = 1, .socu = "14", .dtpl = 3}));
  EXPECT_EQ(land::base::tcvn3ToUtf8(report),
            "Dòng 2: không đọc được dữ liệu\rDòng 3: không đọc được dữ liệu\rDòng 5: không có thửa 99\r");
}

TEST_F(BookOperations, SavesWhileEditingMarkTheRecord) {
  push({.acad = "A1", .socu = "1"});
  f.cds_qlthuaB.first();
  f.cds_qlthuaB.edit();
  f.cds_qlthuaB.setString(hsb::Lrd, "ONT");
  // With editing off, save stores the value without marking the record, as for data coming from
  // the host. The same save with editing on sets Kt to 1 and raises changesPending.
  f.save();
  EXPECT_EQ(field("A1", hsb::Kt), "0");
  EXPECT_FALSE(f.changesPending);
  f.editing = true;
  f.cds_qlthuaB.edit();
  f.cds_qlthuaB.setString(hsb::Lrd, "ODT");
  f.save();
  EXPECT_EQ(field("A1", hsb::Kt), "1");
  EXPECT_TRUE(f.changesPending);
}

}  // namespace
