// The parcel book dialog through the built library's automation interface.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/vntext.h"
#include "parcel_book/book_api.h"
#include "support/recorder.h"
#include "support/scratch.h"

namespace {

using booktest::BookApi;
using booktest::line;
using booktest::Rec;
using landtest::Lib;
using land::base::toTcvn3;

// Fixture that plays the user of the parcel book dialog. A test pushes records through the
// exports, then calls show with a callback. The recorder runs that callback when the form opens,
// feeds the scripted answers, inputs and file names to the prompts raised meanwhile, and keeps
// those prompts for messages(). Once show returns, the exports read back what the dialog left
// behind: filter, order, current record and Kt marks.
class BookDialog : public ::testing::Test {
 protected:
  void SetUp() override { api.QlThuaB_CreateForm(); }
  void push(const Rec &r) { api.QlThuaB_AcadToDp(line(r).c_str()); }
  // No management number is passed, so the book hands out its own: A2, for example, gets 2, which
  // the record line expected after the update command relies on.
  void pushThree() {
    for (int i = 1; i <= 3; ++i) push({.acad = "A" + std::to_string(i), .socu = std::to_string(i)});
  }
  // Shows the dialog with user acting on it; the action code.
  int show(std::function<void(Lib &)> user) {
    // The callback has to be registered before ShowForm, which returns once the dialog has closed.
    // A callback that ends with the dialog still open counts as closing by the window frame, code
    // 0. The entry stays in the map afterwards and the next show replaces it.
    rec.onForm["TFQlThuaB1"] = [user](Lib &l) { user(l); };
    return api.QlThuaB_ShowForm();
  }
  // act answers 1 when the control took the action and 0 when it could not be reached. The member
  // name goes into the failure text because the helper is called in loops over many commands.
  static void click(Lib &l, const std::string &member) {
    EXPECT_EQ(l.act(("TFQlThuaB1." + member).c_str(), "click"), 1) << member;
  }
  static bool open(Lib &l) { return l.get("TFQlThuaB1.Visible") == "1"; }
  // Edits the Lrd cell of the n-th row in the grid.
  static void editRow(Lib &l, int n) {
    // Field and row are chosen before the text, since the text goes into the current cell. A
    // failing ASSERT leaves just this helper, not the test that called it.
    ASSERT_EQ(l.set("TFQlThuaB1.DBG1.SelectedField", "Lrd"), 1);
    ASSERT_EQ(l.set("TFQlThuaB1.DBG1.RecNo", std::to_string(n).c_str()), 1);
    ASSERT_EQ(l.set("TFQlThuaB1.DBG1.Text", "ONT"), 1);
  }

  BookApi api;
  // Has to stay below api: it is built from api.lib, and members are constructed in declaration
  // order and destroyed in reverse.
  landtest::Recorder rec{api.lib};
};

// The expected texts are turned into TCVN3 because they are compared byte for byte with what the
// library sends. M1 answers a command on an empty view, M2 a command refused for pending edits, M3
// an attempt to close with pending edits, M4 an update with nothing to send.
const std::string M1 = toTcvn3("Không có dữ liệu");
const std::string M2 = toTcvn3("Bạn hãy cập nhật dữ liệu thay đổi lên Acad trước khi thực hiện lệnh này");
const std::string M3 = toTcvn3("Dữ liệu có thay đổi, mời bạn chọn chức năng\nCập nhật toàn bộ các thay đổi vào Acad");
const std::string M4 = toTcvn3("Không có dữ liệu thay đổi");

TEST_F(BookDialog, CloseWithPendingChangesAsksForTheUpdate) {
  pushThree();
  // Row 2 is A2, so the edit leaves one pending record. Button1 and Button3 then keep the dialog
  // open and show M3 once each; the update command is the way out and gives code 14.
  int code = show([](Lib &l) {
    EXPECT_EQ(l.get("TFQlThuaB1.Lsodong"), toTcvn3("Số dòng : 3"));
    editRow(l, 2);
    click(l, "Button1");
    EXPECT_TRUE(open(l));
    click(l, "Button3");
    EXPECT_TRUE(open(l));
    click(l, "mnCapnhat");
    EXPECT_FALSE(open(l));
  });
  EXPECT_EQ(code, 14);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{M3, M3}));
  // Only the changed record is in view, current, for the host's walk.
  EXPECT_EQ(api.table("Filter"), "kt>0");
  EXPECT_EQ(api.count(), 1);
  EXPECT_EQ(api.QlThuaB_DpToAcad(), line({.acad = "A2", .soql = 2, .socu = "2", .lrd = "ONT", .kt = 1}));
  int count = -1;
  // The record read above still carries kt 1, yet this walk is empty, so it depends on the pending
  // flag and not on the field alone.
  EXPECT_STREQ(api.QlThuaB_KtCapnhatThua(0, &count), "");  // the update command cleared the flag
}

TEST_F(BookDialog, ClosingCommandsAndTheirCodes) {
  // The two buttons give 0 on an empty table but 1 and 2 when there are records, while mnHuybo
  // gives 18 either way. The host can thus tell an empty book from a chosen action by the code.
  struct Case {
    bool records;
    const char *member;  // "" closes by the window frame
    int code;
  } cases[] = {{false, "Button1", 0}, {false, "Button3", 0}, {true, "Button1", 1}, {true, "Button3", 2},
               {true, "mnHuybo", 18},  {true, "", 0},          {false, "mnHuybo", 18}};
  for (const Case &c : cases) {
    // A new form for each case empties the table, so a case with records false does not see the
    // three records of the case before.
    api.QlThuaB_CreateForm();
    if (c.records) pushThree();
    // Captured by value, because the stored callback outlives this pass of the loop.
    std::string member = c.member;
    EXPECT_EQ(show([member](Lib &l) {
                if (!member.empty()) click(l, member);
              }),
              c.code)
        << c.member << " " << c.records;
  }
  // The hidden Cancel button cannot be reached by the user.
  pushThree();
  show([](Lib &l) { EXPECT_EQ(l.act("TFQlThuaB1.Button2", "click"), 0); });
  // The recorder gathers prompts over the whole test, so this one check covers the closing cases
  // as well as the hidden button: with nothing pending, no way of closing asks anything.
  EXPECT_TRUE(rec.messages().empty());
}

TEST_F(BookDialog, ActionCommandsCheckEmptyViewAndPendingChanges) {
  // The order counts, as the messages are compared in sequence: the first six commands answer M1,
  // and mnCapnhat, placed last, answers M4 because it looks for changes and not for records.
  const char *all[] = {"mnTraveTaphop", "mnKiemtraDt", "mnTinhlaiDt", "mnTinhDtPhanchiet",
                       "mnVietSo",      "mnVietBang",  "mnCapnhat"};
  // Empty table: every command stays open with its message.
  EXPECT_EQ(show([&](Lib &l) {
              for (const char *m : all) click(l, m);
              EXPECT_TRUE(open(l));
            }),
            0);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{M1, M1, M1, M1, M1, M1, M4}));

  // Pending changes: the commands that need the drawing in step refuse.
  pushThree();
  // A split record with a legal area gives the split-area command something to work on, so its
  // refusal below cannot come from an empty view.
  push({.acad = "S1", .socu = "9", .sopc = 1, .dtpl = 50});
  // Drops the seven messages of the empty table, so that the next comparison sees the refusals
  // alone.
  rec.asked.clear();
  EXPECT_EQ(show([&](Lib &l) {
              editRow(l, 1);
              for (const char *m : {"mnTraveTaphop", "mnTinhlaiDt", "mnTinhDtPhanchiet", "mnVietBang"}) click(l, m);
              EXPECT_TRUE(open(l));
            }),
            0);
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{M2, M2, M2, M2}));
}

TEST_F(BookDialog, ActionCommandsLeaveTheTableForTheHost) {
  pushThree();
  // S2 goes in before S1 on purpose. By management number S1 is the last record, but by split
  // number S2 is, so the current handle shows which order a command left in force.
  push({.acad = "S2", .soto = 4, .socu = "9", .sopc = 2, .dtpl = 50});
  push({.acad = "S1", .soto = 4, .socu = "9", .sopc = 1, .dtpl = 50});
  struct Case {
    const char *member;
    std::vector<int> answers;
    int code;
    const char *current;
  } cases[] = {{"mnTraveTaphop", {}, 11, "S1"}, {"mnTinhlaiDt", {}, 12, "S1"}, {"mnVietSo", {}, 16, "S1"},
               {"mnKiemtraDt", {6}, 17, "S1"},  {"mnKiemtraDt", {7}, 15, "S1"}, {"mnVietBang", {1}, 19, "S1"},
               {"mnTinhDtPhanchiet", {}, 13, "S2"}};
  // The earlier commands leave the cursor where the user put it, on S1. mnTinhDtPhanchiet switches
  // to the split view and ends on its last record, S2. It stands last in the table because the
  // checks after the loop read the filter and order it leaves.
  for (const Case &c : cases) {
    // A command may leave its own filter and order behind, so both are set anew; otherwise "last"
    // in the grid could land on another record than S1.
    api.QlThuaB_locdulieutuCAD("");
    api.QlThuaB_IndexFirst("IDsoql", "");
    // One answer per question: 6 is Yes, 7 is No, 1 is OK. The area check returns 17 or 15
    // depending on Yes or No. Commands that ask nothing get an empty list.
    rec.answers.assign(c.answers.begin(), c.answers.end());
    std::string member = c.member;
    EXPECT_EQ(show([member](Lib &l) {
                ASSERT_EQ(l.act("TFQlThuaB1.DBG1", "last"), 1);
                click(l, member);
              }),
              c.code)
        << c.member;
    EXPECT_STREQ(api.QlThuaB_HandVaNext(0, 0), c.current) << c.member;
  }
  EXPECT_EQ(api.table("Filter"), "sopc>0 and dtpl>0.0");
  EXPECT_EQ(api.table("IndexName"), "IDPxToSocuSopc");
  // Of the five records just S1 and S2 have a split number above 0 and a legal area, so the split
  // view holds two.
  EXPECT_EQ(api.count(), 2);

  // The area check and the area index table answered Cancel stay open, code 0.
  api.QlThuaB_locdulieutuCAD("");
  rec.answers = {2, 2};
  EXPECT_EQ(show([](Lib &l) {
              click(l, "mnKiemtraDt");
              click(l, "mnVietBang");
              EXPECT_TRUE(open(l));
            }),
            0);
}

TEST_F(BookDialog, ReplaceAndFilterWalks) {
  struct Case {
    const char *filter;
    // The first filter picks the three LUC parcels; the second adds S5, which lies on sheet 5
    // though its land type is ONT. O8 matches neither and has to stay unchanged. The replacement
    // overwrites the very field the filter tests, so records drop out of the filter as they
    // change, and still none may be skipped.
    std::vector<std::string> changed;
  } cases[] = {{"lrd='LUC'", {"L5", "L6", "L7"}}, {"lrd='LUC' or soto=5", {"L5", "L6", "L7", "S5"}}};
  for (const Case &c : cases) {
    api.QlThuaB_CreateForm();
    for (int s : {5, 6, 7}) push({.acad = "L" + std::to_string(s), .soto = s, .socu = "1", .lrd = "LUC"});
    push({.acad = "S5", .soto = 5, .socu = "2", .lrd = "ONT"});
    push({.acad = "O8", .soto = 8, .socu = "2", .lrd = "ONT"});
    std::string filter = c.filter;
    // Runs nested inside the first dialog's callback, at the moment mnThaytheLoc opens the second
    // form.
    rec.onForm["TFQlThuaB2"] = [filter](Lib &l) {
      EXPECT_EQ(l.get("TFQlThuaB2.CBLoc.Checked"), "1");
      EXPECT_EQ(l.get("TFQlThuaB2.CBThaythe.Checked"), "0");
      l.set("TFQlThuaB2.Eloc.Text", filter.c_str());
      l.act("TFQlThuaB2.CBThaythe", "click");
      // The refusal adds a message and keeps the form open, so the same callback can choose a
      // field and press OK again.
      l.act("TFQlThuaB2.BOK", "click");  // no field chosen: refused
      EXPECT_EQ(l.get("TFQlThuaB2.Visible"), "1");
      l.set("TFQlThuaB2.RGField.ItemIndex", "8");  // Loai rd
      l.set("TFQlThuaB2.Emoi.Text", "BHK");
      l.act("TFQlThuaB2.BOK", "click");
    };
    show([](Lib &l) {
      click(l, "mnThaytheLoc");
      // The replacement takes its own filter off again and returns to the default order, so the
      // row count covers all five records and not just the changed ones.
      EXPECT_EQ(l.get("TFQlThuaB1.cds_qlthuaB.Filtered"), "0");
      EXPECT_EQ(l.get("TFQlThuaB1.cds_qlthuaB.IndexName"), "IDKhuPxToSocuSopc");
      EXPECT_EQ(l.get("TFQlThuaB1.Lsodong"), toTcvn3("Số dòng : 5"));
    });
    EXPECT_EQ(rec.messages(), std::vector<std::string>{toTcvn3("Bạn chưa chọn field cần thay thế")});
    rec.asked.clear();
    // Asking for kt=1 as well as the new land type proves that the dialog also marked what it
    // replaced. The IDacad order makes the sequence of handles predictable.
    api.QlThuaB_IndexFirst("IDacad", "lrd='BHK' and kt=1");
    std::vector<std::string> changed;
    for (std::string h = api.QlThuaB_HandVaNext(1, 0); !h.empty(); h = api.QlThuaB_HandVaNext(1, 1)) changed.push_back(h);
    EXPECT_EQ(changed, c.changed) << c.filter;
  }
  // An empty table is refused before the dialog.
  api.QlThuaB_CreateForm();
  // With no callback left for the second form, the single message expected below has to come from
  // the check made before that form opens.
  rec.onForm.erase("TFQlThuaB2");
  show([](Lib &l) { click(l, "mnThaytheLoc"); });
  EXPECT_EQ(rec.messages(), std::vector<std::string>{toTcvn3("Bạn chưa có dữ liệu")});
}

TEST_F(BookDialog, CalculatorStoresTheSumInTheCell) {
  push({.acad = "A1", .socu = "1", .dtmoi = 120.5});
  show([](Lib &l) {
    // The double click copies the cell into the calculator and ties the next result to that cell.
    // Enter stores 120.5+30 = 150.5, gives the focus back to the grid and ends the tie.
    ASSERT_EQ(l.act("TFQlThuaB1.DBG1", "dblclick Dtmoi"), 1);
    EXPECT_EQ(l.get("TFQlThuaB1.E_congtru.Text"), "120.5");
    EXPECT_EQ(l.get("TFQlThuaB1.E_congtru.Focused"), "1");
    l.set("TFQlThuaB1.E_congtru.Text", "120.5+30");
    l.act("TFQlThuaB1.E_congtru", "enter");
    EXPECT_EQ(l.get("TFQlThuaB1.lTri"), "= 150.5");
    EXPECT_EQ(l.get("TFQlThuaB1.DBG1.Focused"), "1");
    // A plain calculation afterwards leaves the cell alone; a wrong text
    // shows the parser's message and changes nothing.
    l.set("TFQlThuaB1.E_congtru.Text", "1.23456+1");
    l.act("TFQlThuaB1.E_congtru", "enter");
    // The sum is 2.23456, shown with three decimals. The failed text "10 + 2" then leaves this
    // label as it was; its error position 3 is the first blank, counted from 1.
    EXPECT_EQ(l.get("TFQlThuaB1.lTri"), "= 2.235");
    l.set("TFQlThuaB1.E_congtru.Text", "10 + 2");
    l.act("TFQlThuaB1.E_congtru", "enter");
    EXPECT_EQ(l.get("TFQlThuaB1.lTri"), "= 2.235");
  });
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"loi ky tu thu 3"});
  // The stored area is still 150.5, from the tied calculation, and storing it set Kt to 1.
  EXPECT_EQ(api.QlThuaB_DpToAcad(), line({.acad = "A1", .soql = 1, .socu = "1", .dtmoi = 150.5, .kt = 1}));
}

TEST_F(BookDialog, SearchSortFilterAndFont) {
  push({.acad = "A", .soto = 5, .socu = "12"});
  push({.acad = "B", .soto = 6, .socu = "12"});
  push({.acad = "C", .khu = 2, .soto = 6, .socu = "3"});
  show([](Lib &l) {
    l.set("TFQlThuaB1.ETimTo.Text", "6");
    l.act("TFQlThuaB1.ETimTo", "enter");  // the old number is still empty
    EXPECT_EQ(l.get("TFQlThuaB1.cds_qlthuaB.IndexName"), "IDKhuPxToSocuSopc");
    l.set("TFQlThuaB1.ETimsocu.Text", "12");
    l.act("TFQlThuaB1.ETimsocu", "enter");
    EXPECT_EQ(l.get("TFQlThuaB1.cds_qlthuaB.IndexName"), "IDToSocu");
    // Sheet 6 and old number 12 are looked up together: A has the number on another sheet, C has
    // the sheet with another number. The search for 99 finds nothing and leaves the cursor on B.
    EXPECT_EQ(l.get("TFQlThuaB1.cds_qlthuaB.Acad"), "B");
    l.set("TFQlThuaB1.ETimsocu.Text", "99");
    l.act("TFQlThuaB1.ETimsocu", "enter");
    EXPECT_EQ(l.get("TFQlThuaB1.cds_qlthuaB.Acad"), "B");

    // No index name occurs twice, and the search left IDToSocu, so a sort command that did nothing
    // would show up at once.
    const char *orders[][2] = {{"mnTheoAcad", "IDacad"},
                               {"mnTheoSoql", "IDsoql"},
                               {"mnTheoKhuPxToSocu", "IDKhuPxToSocu"},
                               {"mnTheoKhuPxToSocuSopc", "IDKhuPxToSocuSopc"},
                               {"mnTheoKhuPxToSoct", "IDKhuPxToSoct"},
                               {"mnTheoPxToSocuSopc", "IDPxToSocuSopc"},
                               {"mnTheoSocuSopc", "IDsocusopc"},
                               {"mnTheoSoct", "IDsoct"},
                               {"mnTheoKhuPxToLrd", "IDKhuPxToLrd"},
                               {"mnTheoLrd", "IDLrd"},
                               {"mnTheoKhuPxToDt", "IDKhuPxToDt"},
                               {"mnTheoKhuLoaibdPxToSocuSopc", "IDKhuLoaibdPxToSocuSopc"},
                               {"mnTheoLoaibdKhuPxToSocuSopc", "IDLoaibdKhuPxToSocuSopc"}};
    for (auto &o : orders) {
      click(l, o[0]);
      EXPECT_EQ(l.get("TFQlThuaB1.cds_qlthuaB.IndexName"), o[1]);
    }
    EXPECT_EQ(l.get("TFQlThuaB1.mnTheoSoql.Caption"), toTcvn3("Theo số quản lý"));
    EXPECT_EQ(l.get("TFQlThuaB1.mnDatlaiSoql.ShortCut"), "Ctrl+Alt+Q");

    click(l, "mnThoiLoc");
    EXPECT_EQ(l.get("TFQlThuaB1.cds_qlthuaB.Filter"), "");
    EXPECT_EQ(l.get("TFQlThuaB1.cds_qlthuaB.Filtered"), "0");
    EXPECT_EQ(l.get("TFQlThuaB1.Lsodong"), toTcvn3("Số dòng : 3"));

    EXPECT_EQ(l.get("TFQlThuaB1.DBG1.Font.Name"), "VK Sans Serif");
    click(l, "cb_font");
    EXPECT_EQ(l.get("TFQlThuaB1.DBG1.Font.Name"), "VNI-Helve-Condense");
    EXPECT_EQ(l.get("TFQlThuaB1.DBG1.Font.Size"), "10");
    click(l, "cb_font");
    EXPECT_EQ(l.get("TFQlThuaB1.DBG1.Font.Size"), "8");
    EXPECT_EQ(l.get("TFQlThuaB1.DBGrid1.Enabled"), "0");
    EXPECT_EQ(l.get("TFQlThuaB1.cb_congtru.Enabled"), "0");
  });
  api.QlThuaB_locdulieutuCAD("kt>0");
  EXPECT_EQ(api.count(), 0);  // searching and sorting change no record
}

TEST_F(BookDialog, OperationsFromTheMenu) {
  push({.acad = "A", .khu = 1, .soto = 1, .socu = "7", .dtpl = 1000.04, .loaidt = 1});
  push({.acad = "B", .khu = 1, .soto = 2, .socu = "12", .dtpl = 150, .loaidt = 2});
  push({.acad = "C", .khu = 1, .soto = 2, .socu = "13", .dtpl = 9, .dtmoi = 50, .loaidt = 4});
  rec.answers = {7};  // totals by zone and sheet: start afresh
  rec.inputs = {"5"};
  show([](Lib &l) {
    click(l, "mnTongGiao");
    EXPECT_EQ(l.get("TFQlThuaB1.Lghichu"), toTcvn3("[S:Giao, sd] = 1000.0"));
    click(l, "mnTongBang");
    // The new area counts where it is above 0, otherwise the legal area: 1000.04 + 150 + 50 =
    // 1200.04, shown as 1200.0. The 9 of record C is not used.
    EXPECT_EQ(l.get("TFQlThuaB1.Lghichu"), toTcvn3("[S:trên bảng] = 1200.0"));
    click(l, "mnTongTheoTo");
    // Sheet -1 is the row for the whole zone. The empty column between the sums is the enclosing
    // area, which is still to be typed.
    EXPECT_EQ(l.get("TFQlThuaB1.DBGrid2.Rows"), "1\t\t-1\t1200\t\t1200\t\n1\t\t1\t1000\t\t1000\t\n1\t\t2\t200\t\t200\t");
    // The user types an enclosing area: the difference follows.
    ASSERT_EQ(l.set("TFQlThuaB1.DBGrid2.RecNo", "3"), 1);
    ASSERT_EQ(l.set("TFQlThuaB1.DBGrid2.SelectedField", "dtbao"), 1);
    ASSERT_EQ(l.set("TFQlThuaB1.DBGrid2.Text", "199.9"), 1);
    EXPECT_EQ(l.get("TFQlThuaB1.cds_tgdt.dttru"), "0.1");
    // Takes the scripted input 5 as its start, so A, B and C get 5, 6 and 7. The padding that
    // follows turns old number 7 into 07, as the longest number has two digits.
    click(l, "mnDatlaiSopc");
    click(l, "mnThemSo0");
    click(l, "mnCapnhat");
  });
  // Zero padding left "khu>0" and the default order; the update command
  // then showed the changed records: all three got split numbers.
  EXPECT_EQ(api.table("Filter"), "kt>0");
  std::vector<std::string> lines;
  for (std::string h = api.QlThuaB_HandVaNext(1, 0); !h.empty(); h = api.QlThuaB_HandVaNext(1, 1)) lines.push_back(api.QlThuaB_DpToAcad());
  // Has to be fatal, because lines[2] is read below.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], line({.acad = "A", .soql = 1, .soto = 1, .socu = "07", .sopc = 5, .dtpl = 1000.04, .kt = 1}));
  EXPECT_EQ(lines[2], line({.acad = "C", .soql = 3, .soto = 2, .socu = "13", .sopc = 7, .dtpl = 9, .dtmoi = 50,
                            .loaidt = 4, .kt = 1}));
}

TEST_F(BookDialog, FileCommandsFromTheMenu) {
  namespace fs = std::filesystem;
  landtest::TempDir scratch("book_dialog");
  const fs::path &dir = scratch.dir();
  push({.acad = "A1", .soto = 5, .socu = "12", .sopc = 1, .dtpl = 150, .dtmoi = 100.24, .loaidt = 1, .lrd = "ONT"});
  push({.acad = "A2", .soto = 5, .socu = "12", .sopc = 2, .dtpl = 150, .dtmoi = 50, .loaidt = 4, .lrd = "ONT"});
  ASSERT_TRUE(land::base::writeFileAtomic((dir / "areas.txt").string(), "12\t250.5 //comment\r\n"));
  // One name is used up per file prompt, in the order of the menu commands. "book" and "table.dat"
  // end up as book.txt and table.txt.
  rec.files = {(dir / "book").string(), (dir / "areas.txt").string(), (dir / "table.dat").string()};
  rec.answers = {7, 1};  // no zero padding; OK to the import's note
  show([](Lib &l) {
    click(l, "mnLapSo");
    click(l, "mnBosungDt");
    click(l, "mnGhiText");
  });
  std::string book, table;
  ASSERT_TRUE(land::base::readFile((dir / "book.txt").string(), book));
  EXPECT_EQ(book, "Khu 1\r\n" + toTcvn3("Tờ số ") + "5 P1\r\n12\t1\tONT\t100.2\r\n\t2\tONT\t\t50.0\r\n");
  ASSERT_TRUE(land::base::readFile((dir / "table.txt").string(), table));
  // The import came after the book was written, so the new legal area 250.5 shows up here. It
  // reached A1 alone although A2 has the same old number, because a text line changes one record.
  // Areas are exported unrounded, 100.24 where the book has 100.2.
  EXPECT_EQ(table, "A1\t1\t1\t5\t12\t1\t\t250.5\t100.24\t1\tONT\t2008\tP1\tQ1\tT1\r\n"
                   "A2\t2\t1\t5\t12\t2\t\t150\t50\t4\tONT\t2008\tP1\tQ1\tT1\r\n");
}

}  // namespace

namespace {

// The split-area check groups the parts by commune, sheet and old number:
// split parcels with one old number on two sheets or in two communes, which
// sort next to each other, are each right; only the wrong one is named.
TEST_F(BookDialog, SplitAreaCheckGroupsByCommuneSheetAndOldNumber) {
  push({.acad = "A1", .soto = 5, .socu = "12", .sopc = 1, .dtpl = 500, .dtmoi = 300, .px = "P1"});
  push({.acad = "A2", .soto = 5, .socu = "12", .sopc = 2, .dtpl = 500, .dtmoi = 200, .px = "P1"});
  push({.acad = "B1", .soto = 6, .socu = "12", .sopc = 1, .dtpl = 80, .dtmoi = 80, .px = "P1"});
  // The one wrong parcel: 90 against 100. The others agree: 300 + 200 = 500 on sheet 5, 80 on
  // sheet 6, 40 in commune P2. Adding up by old number alone would mix all five parts, since they
  // share number 12.
  push({.acad = "C1", .soto = 7, .socu = "12", .sopc = 1, .dtpl = 100, .dtmoi = 90, .px = "P1"});
  push({.acad = "D1", .soto = 5, .socu = "12", .sopc = 1, .dtpl = 40, .dtmoi = 40, .px = "P2"});
  show([](Lib &l) { click(l, "mnKtDtpc"); });
  EXPECT_EQ(rec.messages(), std::vector<std::string>{"thua 12, to 7, xa P1 sai tong DTPC voi DTPL\r"});
}

}  // namespace
