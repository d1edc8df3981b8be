// Filter and replace through the built landreg: the dialogs TFQlThua2 and
// TFthaythechuoi acted on through the automation interface, the selection
// toggle and the clearing of selections.
#include "parcel_register/commands_fixture.h"

namespace {

using namespace land::parcel_register;
using regtest::Line;
using regtest::Rec;
using regtest::tv3;

// Items of the dialogs' radio groups.
enum { kSotam = 0, kTs = 1, kSoct = 2, kLrd = 3, kDtsd = 12, kKt = 15 };
enum { cDg = 4, cGc = 8 };

class FilterReplace : public regtest::Commands {
 protected:
  void load() {
    struct P {
      const char *acad;
      int ts, soct;
      const char *dt, *lrd, *ten;
    };
    for (const P &p : {P{"T1", 3, 1, "250", "T", "A"}, P{"T2", 3, 2, "150", "T", "B"}, P{"T3", 3, 3, "300", "T", "C"},
                       P{"L1", 3, 4, "500", "LN.k", "A"}, P{"X1", 4, 1, "220", "XD", "D"}}) {
      Line l = parcel(p.acad, p.ts, p.soct, p.dt);
      l.lrd = p.lrd;
      l.ten = p.ten;
      push(l);
    }
  }
  // "Thay thế và lọc dữ liệu" with the dialog filled in and OK pressed
  // (field -1: none chosen).
  void filterAndSet(bool filter, const std::string &condition, bool replace = false, int field = -1,
                    const std::string &value = {}) {
    rec.onForm["TFQlThua2"] = [=, this](landtest::Lib &) {
      EXPECT_EQ(getOf("TFQlThua2.CBThaythe.Checked"), "0");  // opened unchecked, no field
      EXPECT_EQ(getOf("TFQlThua2.RGField.ItemIndex"), "-1");
      EXPECT_TRUE(setOf("TFQlThua2.CBLoc.Checked", filter ? "1" : "0"));
      EXPECT_TRUE(setOf("TFQlThua2.Eloc.Text", condition));
      EXPECT_TRUE(setOf("TFQlThua2.CBThaythe.Checked", replace ? "1" : "0"));
      if (field >= 0) {
        EXPECT_TRUE(setOf("TFQlThua2.RGField.ItemIndex", std::to_string(field)));
      }
      EXPECT_TRUE(setOf("TFQlThua2.Emoi.Text", value));
      EXPECT_TRUE(actOf("TFQlThua2.BOK", "click"));
    };
    command("thaythe");
    rec.onForm.erase("TFQlThua2");
  }
  // "Thay thế chuỗi tương đối" with way, column and texts, and OK pressed.
  void relative(int way, int column, const std::string &find, const std::string &with, bool clear = false) {
    rec.onForm["TFthaythechuoi"] = [=, this](landtest::Lib &) {
      EXPECT_TRUE(setOf("TFthaythechuoi.RGCachthaythe.ItemIndex", std::to_string(way)));
      if (way == 2) {
        EXPECT_TRUE(setOf("TFthaythechuoi.CBXoavt.Checked", clear ? "1" : "0"));
      } else {
        EXPECT_TRUE(setOf("TFthaythechuoi.RGtruong.ItemIndex", std::to_string(column)));
        EXPECT_TRUE(setOf("TFthaythechuoi.Estcu.Text", find));
        EXPECT_TRUE(setOf("TFthaythechuoi.Estmoi.Text", with));
      }
      EXPECT_TRUE(actOf("TFthaythechuoi.BOK", "click"));
    };
    command("Thaythechuoi");
    rec.onForm.erase("TFthaythechuoi");
  }
};

TEST_F(FilterReplace, FilterWithoutReplacing) {
  load();
  filterAndSet(true, "lrd='T' and dt>200");
  EXPECT_EQ(get("cds1.Filtered"), "1");
  EXPECT_EQ(get("cds1.IndexName"), "IDtothua");
  std::vector<std::string> shown;
  for (const Rec &r : view()) shown.push_back(r[fAcad]);
  EXPECT_EQ(shown, (std::vector<std::string>{"T1", "T3"}));
  EXPECT_EQ(get("lgc.Caption"), tv3("Có 2 dòng"));
  for (auto &[h, r] : byHandle()) EXPECT_EQ(r.num(fKt), 0) << h;

  filterAndSet(true, "lrd='XD'");
  EXPECT_EQ(get("cds1.RecordCount"), "1");  // replaces the earlier filter
  command("thoilocdl");
  EXPECT_EQ(get("cds1.Filtered"), "0");
}

TEST_F(FilterReplace, SetAFieldOfEveryFilteredRecord) {
  struct Case {
    const char *condition;
    int field;
    const char *value;
    std::vector<std::string> changed;  // handles, in order
    int fieldNo;
    const char *stored, *soql;
  };
  const Case cases[] = {
      // Every record leaves the view as it is changed.
      {"lrd='T'", kLrd, "ONT", {"T1", "T2", "T3"}, fLrd, "ONT", nullptr},
      // Records whose ten is A stay in view.
      {"lrd='T' or ten='A'", kLrd, "X", {"L1", "T1", "T2", "T3"}, fLrd, "X", nullptr},
      // The change moves records within the current order (sheet, parcel).
      {"ts=3", kSoct, "7", {"L1", "T1", "T2", "T3"}, fSoct, "7", "30007"},
      {"lrd='XD'", kTs, "8", {"X1"}, fTs, "8", "80001"},
      {"ts=3", kDtsd, "2", {"L1", "T1", "T2", "T3"}, fDtsd, "2", nullptr},
      {"ts=3", kSotam, "abc", {"L1", "T1", "T2", "T3"}, fSotam, "0", nullptr},
      {"ts=3", kKt, "5", {"L1", "T1", "T2", "T3"}, fKt, "1", nullptr},  // kt always ends at 1
  };
  for (const Case &c : cases) {
    api.QlThua_CreateForm("P1", "Q1", "T1");
    load();
    auto before = byHandle();
    filterAndSet(true, c.condition, true, c.field, c.value);
    EXPECT_EQ(get("cds1.Filtered"), "0") << c.condition;
    EXPECT_EQ(get("lgc.Caption"), tv3("Có 5 dòng"));
    std::vector<std::string> changed;
    for (auto &[h, r] : byHandle()) {
      if (r.f == before[h].f) continue;
      changed.push_back(h);
      EXPECT_EQ(r[c.fieldNo], c.stored) << c.condition << " " << h;
      EXPECT_EQ(r[fKt], "1") << h;
      if (c.soql) {
        EXPECT_EQ(r[fSoql], c.soql) << h;
      }
    }
    EXPECT_EQ(changed, c.changed) << c.condition;
    EXPECT_EQ(changedByUpdateWalk(), static_cast<int>(c.changed.size())) << c.condition;
  }
}

TEST_F(FilterReplace, RefusalsAndNothingToDo) {
  filterAndSet(true, "lrd='T'", true, kLrd, "Q");
  EXPECT_EQ(rec.messages(), std::vector<std::string>{tv3("Bạn chưa có dữ liệu")});
  load();
  auto unchanged = [&] {
    for (auto &[h, r] : byHandle())
      if (r.num(fKt) != 0) return false;
    return true;
  };

  // A condition the table refuses: its message, and no filter.
  rec.asked.clear();
  filterAndSet(true, "lrd=='T'", true, kLrd, "Q");
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(get("cds1.Filtered"), "0");
  EXPECT_TRUE(unchanged());

  // A filter that keeps nothing: the message; the filter stays.
  rec.asked.clear();
  filterAndSet(true, "dt>1000", true, kLrd, "Q");
  EXPECT_EQ(rec.messages(), std::vector<std::string>{tv3("Không có dữ liệu đã lọc")});
  EXPECT_EQ(get("cds1.Filter"), "dt>1000");
  EXPECT_EQ(get("cds1.Filtered"), "1");
  EXPECT_TRUE(unchanged());

  // Replacing without a filter, or with an empty condition, sets nothing.
  api.QlThua_length(0);
  rec.asked.clear();
  filterAndSet(false, "", true, kLrd, "Q");
  filterAndSet(true, "", true, kLrd, "Q");
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_TRUE(unchanged());

  // No field chosen for a replacement: the dialog stays open until one is.
  rec.asked.clear();
  rec.onForm["TFQlThua2"] = [&](landtest::Lib &) {
    setOf("TFQlThua2.Eloc.Text", "ts=4");
    EXPECT_TRUE(setOf("TFQlThua2.CBThaythe.Checked", "1"));
    actOf("TFQlThua2.BOK", "click");
    EXPECT_EQ(getOf("TFQlThua2.Visible"), "1");
    EXPECT_TRUE(setOf("TFQlThua2.RGField.ItemIndex", std::to_string(kLrd)));
    EXPECT_TRUE(setOf("TFQlThua2.Emoi.Text", "Q"));
    EXPECT_TRUE(actOf("TFQlThua2.BOK", "click"));
  };
  command("thaythe");
  EXPECT_EQ(rec.messages(), std::vector<std::string>{tv3("Bạn chưa chọn field cần thay thế")});
  EXPECT_EQ(byHandle()["X1"][fLrd], "Q");

  // Cancel changes nothing.
  rec.onForm["TFQlThua2"] = [&](landtest::Lib &) {
    setOf("TFQlThua2.Eloc.Text", "ts=3");
    actOf("TFQlThua2.BCancel", "click");
  };
  command("thaythe");
  EXPECT_EQ(get("cds1.Filtered"), "0");
  EXPECT_EQ(byHandle()["T1"][fLrd], "T");
}

TEST_F(FilterReplace, RelativeReplaceWays) {
  struct Case {
    int way, column;
    std::string find, with;
    std::vector<std::string> before, after;  // the column's value of each record
  };
  const std::string leLai = tv3("12 Lê Lai"), leLaiQ1 = tv3("12 Lê Lai Q1");
  const Case cases[] = {
      {0, cDg, "Lai", "Lợi", {leLai, "7 Hai"}, {tv3("12 Lê Lợi"), "7 Hai"}},
      {1, cDg, "Lê", "Hòa", {leLaiQ1, ""}, {tv3("12 Hòa"), ""}},
      {3, cGc, "", "X", {"a", ""}, {"a X", " X"}},
      {3, cGc, "a", "X", {"a", "b"}, {"a X", "b"}},
      {0, cGc, "", "X", {"a", ""}, {"a", ""}},  // nothing to find
      {0, cGc, "a", std::string(40, 'y'), {"ab", "b"}, {std::string(30, 'y'), "b"}},  // cut to the field
  };
  for (const Case &c : cases) {
    api.QlThua_CreateForm("P1", "Q1", "T1");
    for (size_t i = 0; i < c.before.size(); ++i) {
      Line l = parcel("R" + std::to_string(i), 1, static_cast<int>(i) + 1);
      (c.column == cDg ? l.dg : l.gc) = c.before[i];
      push(l);
    }
    relative(c.way, c.column, tv3(c.find.c_str()), tv3(c.with.c_str()));
    auto all = byHandle();
    for (size_t i = 0; i < c.before.size(); ++i) {
      const Rec &r = all["R" + std::to_string(i)];
      EXPECT_EQ(r[c.column == cDg ? fDg : fGc], c.after[i]) << c.way << " " << i;
      EXPECT_EQ(r.num(fKt), c.after[i] != c.before[i] ? 1 : 0) << c.way << " " << i;
    }
  }

  // Records that leave the view as they change are each changed once.
  api.QlThua_CreateForm("P1", "Q1", "T1");
  for (int i = 0; i < 4; ++i) {
    Line l = parcel("R" + std::to_string(i), 1, i + 1);
    l.gc = "a";
    push(l);
  }
  filterAndSet(true, "gc='a'");
  relative(3, cGc, "a", "X");
  EXPECT_EQ(get("cds1.RecordCount"), "0");  // the filter stays
  for (auto &[h, r] : byHandle()) EXPECT_EQ(r[fGc], "a X") << h;

  // Cancel changes nothing.
  rec.onForm["TFthaythechuoi"] = [&](landtest::Lib &) { actOf("TFthaythechuoi.BCancel", "click"); };
  command("Thaythechuoi");
  EXPECT_EQ(byHandle()["R0"][fGc], "a X");
}

TEST_F(FilterReplace, AddressIntoTheAddressField) {
  struct P {
    const char *acad, *lrd, *ten, *sn, *dg, *kp, *dc;
  };
  for (const P &p : {P{"P1", "T", "An", "12", "Lê Lợi", "P1", "nt"}, P{"P2", "T", "Binh", "3", "Hai", "P2", "5 Other St"},
                     P{"P3", "LN.k", "C", "4", "Ba", "P3", "nt"}, P{"P4", "T", "", "5", "Bon", "P4", ""}}) {
    Line l = parcel(p.acad, 1, p.acad[1] - '0');
    l.lrd = p.lrd;
    l.ten = p.ten;
    l.sn = p.sn;
    l.dg = tv3(p.dg);
    l.kp = p.kp;
    l.dc = p.dc;
    push(l);
  }
  rec.onForm["TFthaythechuoi"] = [&](landtest::Lib &) {
    EXPECT_TRUE(setOf("TFthaythechuoi.RGCachthaythe.ItemIndex", "0"));
    EXPECT_EQ(getOf("TFthaythechuoi.CBXoavt.Enabled"), "0");
    EXPECT_TRUE(setOf("TFthaythechuoi.RGCachthaythe.ItemIndex", "2"));
    EXPECT_EQ(getOf("TFthaythechuoi.CBXoavt.Enabled"), "1");
    EXPECT_EQ(getOf("TFthaythechuoi.RGtruong.Enabled"), "0");
    EXPECT_EQ(getOf("TFthaythechuoi.Estcu.Enabled"), "0");
    EXPECT_EQ(getOf("TFthaythechuoi.Estmoi.Enabled"), "0");
    EXPECT_TRUE(setOf("TFthaythechuoi.CBXoavt.Checked", "1"));
    EXPECT_TRUE(actOf("TFthaythechuoi.BOK", "click"));
  };
  api.QlThua_length(1);
  command("Thaythechuoi");
  EXPECT_EQ(get("cds1.Filtered"), "0");
  auto all = byHandle();
  EXPECT_EQ(all["P1"][fDc], tv3("12 Lê Lợi, P1"));
  for (int k : {fSn, fDg, fTo, fKp}) EXPECT_EQ(all["P1"][k], "") << k;
  // An owner with an address of its own keeps it, and the parcel keeps its
  // location: it was copied nowhere.
  EXPECT_EQ(all["P2"][fDc], "5 Other St");
  EXPECT_EQ(all["P2"][fKt], "1");
  EXPECT_EQ(all["P2"][fDg], "Hai");
  // No address to give: not residential, or no owner.
  for (const char *h : {"P3", "P4"}) EXPECT_EQ(all[h][fKt], "0") << h;
  EXPECT_EQ(all["P3"][fDc], "nt");
}

TEST_F(FilterReplace, Selections) {
  for (int i = 1; i <= 4; ++i) push(parcel("S" + std::to_string(i), 1, i));
  inEditor([&](landtest::Lib &) {
    act("DBGrid1", "first");
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(act("BChon", "click"));
      act("DBGrid1", "next");
    }
    EXPECT_TRUE(act("BChon", "click"));  // S4 on, then off again
    EXPECT_TRUE(act("BChon", "click"));
  });
  auto all = byHandle();
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(all["S" + std::to_string(i)][fChon], i <= 3 ? "True" : "False") << i;
    EXPECT_EQ(all["S" + std::to_string(i)][fKt], "0") << i;  // never written back
  }
  api.QlThua_length(1);
  command("tccdngcdliuchontruethnhchonfalse1");
  EXPECT_EQ(get("cds1.Filtered"), "0");
  for (auto &[h, r] : byHandle()) {
    EXPECT_EQ(r[fChon], "False") << h;
    EXPECT_EQ(r[fKt], "0") << h;
  }

  // In single-label mode the toggle is not there.
  rec.onForm["TFqlThua"] = [&](landtest::Lib &) { EXPECT_FALSE(act("BChon", "click")); };
  int n = 0;
  api.QlThua_ShowForm("", 1, &n);
  rec.onForm.erase("TFqlThua");
}

}  // namespace
