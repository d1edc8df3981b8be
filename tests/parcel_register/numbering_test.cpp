// Numbering commands of the parcel register through the built landreg: the
// shift export and button, automatic renumbering, the numbering check, the
// reset of the management numbers and the auxiliary numbers.
#include <algorithm>
#include <random>
#include <set>

#include "parcel_register/commands_fixture.h"

namespace {

using namespace land::parcel_register;
using regtest::Line;
using regtest::Rec;
using regtest::tv3;

class Numbering : public regtest::Commands {
 protected:
  int shift(int ts, int soct, int d) { return api.QlThua_tanggiamthua(ts, soct, d); }
};

TEST_F(Numbering, ShiftExportMovesTheRestOfTheSheet) {
  EXPECT_EQ(shift(2, 5, 1), 0);  // empty table
  Line marked = parcel("A1", 1, 1);
  marked.kt = "7";  // the highest marker so far
  push(marked);
  for (int p = 1; p <= 8; ++p) push(parcel("B" + std::to_string(p), 2, p));

  EXPECT_EQ(shift(2, 5, 0), 0);
  EXPECT_EQ(shift(2, 42, 1), 0);
  EXPECT_EQ(shift(3, 1, 1), 0);
  EXPECT_EQ(shift(2, 5, 1), 1);

  auto all = byHandle();
  for (int p = 1; p <= 8; ++p) {
    const Rec &r = all["B" + std::to_string(p)];
    int expected = p < 5 ? p : p + 1;
    EXPECT_EQ(r.num(fSoct), expected) << p;
    EXPECT_EQ(r.num(fSoql), 20000 + expected) << p;
    EXPECT_EQ(r.num(fKt), p < 5 ? 0 : 7 + (p - 4)) << p;  // tags 8..11 in the old order
  }
  EXPECT_EQ(all["A1"].num(fKt), 7);
  EXPECT_EQ(changedByUpdateWalk(), 5);  // the four shifted and the marked one
}

TEST_F(Numbering, ShiftButtonStartsAtTheCurrentRecord) {
  for (int p = 1; p <= 8; ++p) push(parcel("B" + std::to_string(p), 2, p));
  const std::string note = tv3("Chúc năng tăng hoặc giảm số hiệu thửa theo vị trí ") + "\r" +
                           tv3("và tờ hiện tại, chỉ áp dụng khi số tờ khác 0");
  for (const char *none : {"", "0", "x"}) {
    rec.asked.clear();
    inEditor([&](landtest::Lib &) {
      EXPECT_TRUE(set("Etangthua.Text", none));
      EXPECT_TRUE(act("Tangthua", "click"));
    });
    EXPECT_EQ(rec.messages(), std::vector<std::string>{note}) << none;
    for (auto &[h, r] : byHandle()) EXPECT_EQ(r.num(fKt), 0) << none;
  }

  rec.asked.clear();
  inEditor([&](landtest::Lib &) {
    act("DBGrid1", "first");
    act("DBGrid1", "next");
    act("DBGrid1", "next");  // B3
    EXPECT_TRUE(set("Etangthua.Text", "-1"));
    EXPECT_TRUE(act("Tangthua", "click"));
    EXPECT_EQ(get("cds1.IndexName"), "IDktcn");
  });
  EXPECT_EQ(rec.messages(), std::vector<std::string>{note});
  auto all = byHandle();
  for (int p = 1; p <= 8; ++p) EXPECT_EQ(all["B" + std::to_string(p)].num(fSoct), p < 3 ? p : p - 1) << p;
  EXPECT_EQ(all["B3"].num(fSoql), 20002);  // collides with B2: the shift does not check
}

TEST_F(Numbering, AutomaticRenumbering) {
  struct Case {
    std::vector<int> parcels;
    std::multiset<int> after;  // the sheet's numbers afterwards
    int changed;
  };
  const Case cases[] = {
      {{1, 2, 2, 5}, {1, 2, 3, 4}, 2},
      {{1, 2, 3}, {1, 2, 3}, 0},
      {{3, 4}, {1, 2}, 2},
      {{-2, 0, 0, 2, 2}, {-2, 0, 0, 1, 2}, 2},
  };
  for (const Case &c : cases) {
    api.QlThua_CreateForm("P1", "Q1", "T1");
    Line kept = parcel("Z0", 0, 4);  // no sheet: never renumbered
    kept.kt = "3";
    push(kept);
    for (size_t i = 0; i < c.parcels.size(); ++i) push(parcel("R" + std::to_string(i), 5, c.parcels[i]));
    auto before = byHandle();

    rec.answers = {2};  // Cancel
    command("tudongdieuchinhthua");
    auto cancelled = byHandle();
    for (auto &[h, r] : before) EXPECT_EQ(cancelled[h].f, r.f);

    command("tudongdieuchinhthua");
    std::multiset<int> numbers, tags;
    for (auto &[h, r] : byHandle()) {
      EXPECT_EQ(r[fSoql], before[h][fSoql]) << h;  // management numbers are not recomputed
      if (h == "Z0") {
        EXPECT_EQ(r.f, before[h].f);
        continue;
      }
      numbers.insert(r.num(fSoct));
      if (r.num(fKt) != 0) tags.insert(r.num(fKt));
    }
    EXPECT_EQ(numbers, c.after);
    std::multiset<int> expectedTags;
    for (int k = 1; k <= c.changed; ++k) expectedTags.insert(3 + k);  // above the highest marker
    EXPECT_EQ(tags, expectedTags);
    EXPECT_EQ(changedByUpdateWalk(), c.changed ? c.changed + 1 : 0);  // the marked record too
  }
}

// Renumbering and shifting over tables of many shapes: gaps, duplicates,
// zeros, negative parcels and sheets, one sheet or several, markers already
// set. Each run must end, change exactly the records it should, tag them in
// their old order, and leave numbers the numbering check finds in sequence.
TEST_F(Numbering, RenumberAndShiftOverGeneratedTables) {
  std::mt19937 rng(20240611);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 60; ++round) {
    api.QlThua_CreateForm("P1", "Q1", "T1");
    int sheets = pick(1, 4), count = pick(1, 40);
    std::map<std::string, Rec> before;
    for (int i = 0; i < count; ++i) {
      Line l = parcel("H" + std::to_string(i), pick(0, sheets) - (pick(0, 9) == 0 ? 1 : 0), pick(-2, 12));
      l.kt = std::to_string(std::vector<int>{0, 0, 0, -1, 5}[static_cast<size_t>(pick(0, 4))]);
      push(l);
    }
    before = byHandle();
    int m = 0;
    for (auto &[h, r] : before) m = std::max(m, r.num(fKt));

    rec.asked.clear();
    command("tudongdieuchinhthua");
    auto after = byHandle();
    ASSERT_EQ(after.size(), before.size());

    // Expected: per sheet above 0, the positive parcels sorted; the prefix
    // 1..L stays, the rest is renumbered L+1..N.
    std::map<int, std::vector<int>> positives;
    for (auto &[h, r] : before)
      if (r.num(fTs) > 0 && r.num(fSoct) > 0) positives[r.num(fTs)].push_back(r.num(fSoct));
    std::vector<const Rec *> tagged;
    for (auto &[sheet, values] : positives) {
      std::sort(values.begin(), values.end());
      int prefix = 0;
      while (prefix < static_cast<int>(values.size()) && values[static_cast<size_t>(prefix)] == prefix + 1) ++prefix;
      std::multiset<int> finals;
      std::map<int, int> keptPerValue;
      int changed = 0;
      for (auto &[h, r] : after) {
        if (r.num(fTs) != sheet || before[h].num(fSoct) <= 0) continue;
        finals.insert(r.num(fSoct));
        bool untouched = r.num(fKt) == before[h].num(fKt) && r.num(fSoct) == before[h].num(fSoct);
        if (untouched) {
          EXPECT_LE(before[h].num(fSoct), prefix) << "round " << round;
          ++keptPerValue[before[h].num(fSoct)];
        } else {
          EXPECT_GT(r.num(fSoct), prefix) << "round " << round;
          tagged.push_back(&r);
          ++changed;
        }
      }
      std::multiset<int> sequence;
      for (int k = 1; k <= static_cast<int>(values.size()); ++k) sequence.insert(k);
      EXPECT_EQ(finals, sequence) << "round " << round << " sheet " << sheet;
      EXPECT_EQ(changed, static_cast<int>(values.size()) - prefix) << "round " << round;
      for (auto &[v, n] : keptPerValue) EXPECT_EQ(n, 1) << "round " << round;
    }
    // Records that are not numbered stay as they were; soql never changes.
    for (auto &[h, r] : after) {
      EXPECT_EQ(r[fSoql], before[h][fSoql]);
      if (before[h].num(fTs) <= 0 || before[h].num(fSoct) <= 0) {
        EXPECT_EQ(r.f, before[h].f) << "round " << round;
      }
    }
    // Tags m+1, m+2, ... in sheet and new parcel order.
    std::sort(tagged.begin(), tagged.end(), [](const Rec *a, const Rec *b) { return a->num(fKt) < b->num(fKt); });
    for (size_t i = 0; i < tagged.size(); ++i) {
      EXPECT_EQ(tagged[i]->num(fKt), m + 1 + static_cast<int>(i)) << "round " << round;
      if (i > 0) {
        auto key = [](const Rec *r) { return std::make_pair(r->num(fTs), r->num(fSoct)); };
        EXPECT_LT(key(tagged[i - 1]), key(tagged[i])) << "round " << round;
      }
    }
    // The numbering check finds every sheet in sequence now.
    rec.asked.clear();
    command("kiemtrathua");
    for (const std::string &msg : rec.messages()) {
      for (size_t p = 0, q = 0; p < msg.size(); p = q + 1) {
        q = std::min(msg.find('\r', p), msg.size());
        std::string line = msg.substr(p, q - p);
        for (const std::string &end : {tv3(" nhảy số"), tv3(" trùng số")})
          EXPECT_FALSE(line.ends_with(end)) << "round " << round << ": " << line;
      }
    }

    // A shift from a random record of a sheet above 0.
    std::vector<const Rec *> starts;
    for (auto &[h, r] : after)
      if (r.num(fTs) > 0) starts.push_back(&r);
    if (starts.empty()) continue;
    const Rec start = *starts[static_cast<size_t>(pick(0, static_cast<int>(starts.size()) - 1))];
    int d = pick(0, 1) ? pick(1, 3) : -pick(1, 3);
    int ts = start.num(fTs), from = std::max(start.num(fSoct), 1);
    int m2 = 0;
    for (auto &[h, r] : after) m2 = std::max(m2, r.num(fKt));
    int targets = 0;
    for (auto &[h, r] : after) targets += r.num(fTs) == ts && r.num(fSoct) >= from;
    EXPECT_EQ(shift(ts, start.num(fSoct), d), targets > 0 ? 1 : 0) << "round " << round;
    auto shifted = byHandle();
    std::vector<std::pair<int, int>> tags;  // tag, old parcel
    for (auto &[h, r] : shifted) {
      const Rec &old = after[h];
      if (old.num(fTs) == ts && old.num(fSoct) >= from) {
        int n = old.num(fSoct) + d;
        EXPECT_EQ(r.num(fSoct), n);
        int soql = r.num(fSoql);
        int rule = n > 0 ? ts * 10000 + n : n < 0 ? -(ts * 10000 - n) : 0;
        EXPECT_TRUE(n == 0 ? soql > 10000001 : soql == rule) << soql;
        tags.push_back({r.num(fKt), old.num(fSoct)});
      } else {
        EXPECT_EQ(r.f, old.f) << "round " << round;
      }
    }
    std::sort(tags.begin(), tags.end());
    for (size_t i = 0; i < tags.size(); ++i) {
      EXPECT_EQ(tags[i].first, m2 + 1 + static_cast<int>(i)) << "round " << round;
      if (i > 0) {
        EXPECT_LE(tags[i - 1].second, tags[i].second) << "round " << round;
      }
    }
  }
}

TEST_F(Numbering, CheckReportsJumpsDuplicatesAndWrongNumbers) {
  const std::string intro = tv3("Chúc năng kiểm tra trùng hay nhảy thửa") + "\r\n" +
                            tv3("theo dữ liệu hiện có trên bảng") + "\r\n" + tv3("Chỉ kiểm tra thửa đã có số tờ khác 0");
  push(parcel("A", 6, 1));
  push(parcel("B", 6, 3));
  push(parcel("C", 6, 3));
  Line automatic = parcel("Z", 0, 0);
  EXPECT_EQ(push(automatic), 10000002);  // an automatic number is right for it
  Line stale = parcel("W", 0, 0);
  stale.soql = "50012";  // unlinked: keeps the number of a sheet it left
  stale.hsoct = "";
  EXPECT_EQ(push(stale), 50012);

  command("kiemtrathua");
  const std::string report = "\r" + tv3("Tờ 6 thửa 3 nhảy số") + "\r" + tv3("Tờ 6 thửa 3 trùng số") + "\r" +
                             tv3("Tờ 0 thửa 0 sai số quản lý") + "\r" +
                             tv3("Dữ liệu của bạn còn trùng số quản lý : 60003") + "\r" +
                             tv3("Nếu có sai số quản lý, phải chạy lại chúc năng đặt lại số quản lý");
  EXPECT_EQ(rec.messages(), (std::vector<std::string>{intro, report}));
  EXPECT_EQ(changedByUpdateWalk(), 0);
  EXPECT_EQ(push(parcel("Y", 0, 0)), 10000003);  // the check drew no automatic number

  api.QlThua_CreateForm("P1", "Q1", "T1");
  for (int p = 1; p <= 3; ++p) push(parcel("N" + std::to_string(p), 2, p));
  rec.asked.clear();
  command("kiemtrathua");
  EXPECT_EQ(rec.messages(), std::vector<std::string>{intro});  // nothing to report
}

TEST_F(Numbering, ResetRefusesDuplicatesAndRenumbersEverything) {
  const std::string ask = tv3("Chỉ đặt lại số quản lý cho thửa có số chính thức khác 0") + "\r\n" +
                          tv3("Số quản lý bằng số tờ nhân với 10000 và cộng với số thửa");
  auto load = [&](std::vector<int> parcels) {
    api.QlThua_CreateForm("P1", "Q1", "T1");
    for (size_t i = 0; i < parcels.size(); ++i) {
      Line l = parcel("R" + std::to_string(i), 4, parcels[i]);
      l.soql = "999";
      l.hdt = "";  // unlinked: keeps the number it carries
      push(l);
    }
  };
  load({0, 0, 7, 7});
  command("Datlaisoql");
  EXPECT_EQ(rec.messages(),
            (std::vector<std::string>{ask, tv3("Dữ liệu của bạn còn trùng thửa số 7 tờ 4, không đặt số quản lý được")}));
  for (auto &[h, r] : byHandle()) EXPECT_EQ(r.num(fSoql), 999) << h;
  EXPECT_EQ(changedByUpdateWalk(), 0);

  load({0, 0, 7, 8});
  rec.answers = {2};  // Cancel
  command("Datlaisoql");
  EXPECT_EQ(byHandle()["R2"].num(fSoql), 999);

  command("Datlaisoql");
  auto all = byHandle();
  EXPECT_EQ(all["R2"].num(fSoql), 40007);
  EXPECT_EQ(all["R3"].num(fSoql), 40008);
  std::set<int> drawn{all["R0"].num(fSoql), all["R1"].num(fSoql)};
  EXPECT_EQ(drawn, (std::set<int>{10000002, 10000003}));
  for (auto &[h, r] : all) EXPECT_EQ(r.num(fKt), 1) << h;
  EXPECT_EQ(changedByUpdateWalk(), 4);
}

TEST_F(Numbering, AuxiliaryLabelsGetNegativeNumbersInHandleOrder) {
  for (auto [acad, sotam] : {std::pair{"C3", "5"}, {"A1", "2"}, {"D4", ""}, {"B2", "9"}}) {
    Line l = parcel(acad, 3, 1);
    l.sotam = sotam;
    push(l);
  }
  api.QlThua_length(1);  // a filter of the user's: replaced, then removed
  command("Datsoctchonhanphu");
  EXPECT_EQ(get("cds1.Filtered"), "0");
  auto all = byHandle();
  EXPECT_EQ(all["A1"].num(fSoct), -1);
  EXPECT_EQ(all["B2"].num(fSoct), -2);
  EXPECT_EQ(all["C3"].num(fSoct), -3);
  EXPECT_EQ(all["D4"].num(fSoct), 1);
  EXPECT_EQ(all["A1"].num(fSoql), 30001);  // management numbers wait for the reset
  EXPECT_EQ(changedByUpdateWalk(), 3);
}

}  // namespace

namespace {

// Sheet and parcel numbers whose management number leaves the 32-bit range
// (or a counter at its top) are refused with the conversion error, never
// wrapped into negative numbers, which would mean auxiliary labels; the
// numbering check and the reset take a parcel number at the top of the range.
TEST_F(Numbering, NumbersBeyondTheIntegerRangeAreRefusedNeverWrapped) {
  const auto refusal = [](const char *n) { return "'" + std::string(n) + "' is not a valid integer value"; };
  struct Case {
    int ts, soct;
    const char *soql;  // the number the rule gives; empty: it fits
  } cases[] = {
      {300000, 1, "3000000001"}, {300000, -1, "-3000000001"}, {214748, 3648, "2147483648"}, {214748, 3647, ""}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.ts);
    rec.asked.clear();
    const std::string handle = "H" + std::to_string(c.soct);
    const int soql = push(parcel(handle, c.ts, c.soct));
    if (*c.soql) {
      EXPECT_EQ(soql, 0);
      EXPECT_EQ(rec.messages(), std::vector<std::string>{refusal(c.soql)});
      EXPECT_EQ(byHandle().count(handle), 0u);
    } else {
      EXPECT_EQ(soql, 2147483647);
      EXPECT_TRUE(rec.messages().empty());
    }
  }

  // The automatic counter at the top: the next automatic number is refused.
  api.QlThua_CreateForm("P1", "Q1", "T1");
  Line top = parcel("Top", 0, 0);
  top.soql = "2147483647";
  top.hsoct = "";  // unlinked: keeps its number, and the counter follows it
  EXPECT_EQ(push(top), 2147483647);
  rec.asked.clear();
  EXPECT_EQ(push(parcel("Next", 0, 0)), 0);
  EXPECT_EQ(rec.messages(), std::vector<std::string>{refusal("2147483648")});

  // A parcel number at the top of the range, kept from a host.
  api.QlThua_CreateForm("P1", "Q1", "T1");
  Line max = parcel("Max", 1, 2147483647);
  max.soql = "5";
  max.hsoct = "";
  EXPECT_EQ(push(max), 5);
  push(parcel("One", 1, 1));
  rec.asked.clear();
  command("kiemtrathua");
  ASSERT_EQ(rec.messages().size(), 2u);
  EXPECT_EQ(rec.messages()[1], "\r" + tv3("Tờ 1 thửa 2147483647 nhảy số") + "\r" +
                                   tv3("Tờ 1 thửa 2147483647 sai số quản lý") + "\r" +
                                   tv3("Nếu có sai số quản lý, phải chạy lại chúc năng đặt lại số quản lý"));
  rec.asked.clear();
  command("Datlaisoql");
  ASSERT_EQ(rec.messages().size(), 2u);
  EXPECT_EQ(rec.messages()[1], refusal("2147493647"));
  auto all = byHandle();
  EXPECT_EQ(all["Max"].num(fSoql), 5);
  EXPECT_EQ(all["One"].num(fSoql), 10001);
  EXPECT_EQ(changedByUpdateWalk(), 0);
}

}  // namespace
