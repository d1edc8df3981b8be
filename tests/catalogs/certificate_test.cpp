// The record-A frame, layer and certificate content dialogs through the built landreg.
#include <algorithm>
#include <string>

#include "base/vntext.h"
#include "catalogs_fixture.h"

namespace {

using landtest::Lib;

// Checks three dialogs whose results reach the host as a delimited text or as integers written
// through pointers. Helpers wrap the show and result calls, and a handler set in the recorder
// plays the user while a dialog is up. A result text is read by a separate call after the showing:
// it is filled by OK and empty after Cancel. The dialogs remember their values from one showing to
// the next, so many checks rest on the showing before them, and the order of the calls within a
// test matters.
class Certificates : public cattest::CatalogTest {
 protected:
  int showKhHSA() { return lib.ShowFormKhHSA(); }
  std::string resultKhHSA() { return lib.ResultKhHSA(); }
  struct Layer {
    int result, mask, layer, group, ok;
  };
  Layer showLayer(int mask) {
    // The mask goes in and comes back changed. The other three start at -1, which no check
    // expects, so a value the library failed to write would be noticed.
    Layer r{0, mask, -1, -1, -1};
    r.result = lib.ShowFormLtLa38(&r.mask, &r.layer, &r.group, &r.ok);
    return r;
  }
  // Both references are read to set up the dialog and written when it closes, so callers reset
  // them before another showing if they need a known start.
  int showM38(const std::string &fields, int &flags, int &district) {
    return lib.ShowFormM38(fields.c_str(), &flags, &district);
  }
  int showM38(const std::string &fields) {
    int flags = 0, district = 2;
    return showM38(fields, flags, district);
  }
  std::string resultM38() { return lib.ResultM38(); }
  std::string m38(const char *member) { return lib.get(("TFnoidung38." + std::string(member)).c_str()); }
  // 31 fields joined by "?", field k set from the given pairs.
  static std::string fields(std::initializer_list<std::pair<int, std::string>> set) {
    // Unset fields stay as empty strings but keep their separators, giving 30 "?" in the text.
    // That differs from a short text such as "A?B", which leaves the later fields of the dialog
    // alone.
    std::string f[31];
    for (auto &[k, v] : set) f[k] = v;
    std::string r = f[0];
    for (int k = 1; k < 31; ++k) r += "?" + f[k];
    return r;
  }
};

TEST_F(Certificates, RecordAFrameFieldsAfterOkOnly) {
  EXPECT_EQ(resultKhHSA(), "");
  EXPECT_EQ(showKhHSA(), 2);  // closed by its close box
  EXPECT_EQ(resultKhHSA(), "");
  rec.onForm["TFKhungHSA"] = [](Lib &l) { l.act("TFKhungHSA.OK", "click"); };
  EXPECT_EQ(showKhHSA(), 1);
  EXPECT_EQ(resultKhHSA(), "500;;;;;0;720;630;VN2000;3;;;");

  rec.onForm["TFKhungHSA"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFKhungHSA.CBMaABC.Checked"), "1");
    EXPECT_EQ(l.get("TFKhungHSA.Eso.Font.Name"), "VK Sans Serif");
    l.set("TFKhungHSA.CBMaABC.Checked", "0");
    // Clearing CBMaABC changes the font of the name fields from VK Sans Serif to VNI-Times; fields
    // that hold no name keep the font they share with Exoay.
    EXPECT_EQ(l.get("TFKhungHSA.EQuH.Font.Name"), "VNI-Times");
    EXPECT_EQ(l.get("TFKhungHSA.EQuH.Font.Size"), "11");
    EXPECT_EQ(l.get("TFKhungHSA.Etyle.Font.Name"), l.get("TFKhungHSA.Exoay.Font.Name"));  // not a name field
    l.set("TFKhungHSA.EToso.Text", "12");
    l.set("TFKhungHSA.Esoto.Text", "40");
    l.set("TFKhungHSA.Exoay.Text", "90");
    l.set("TFKhungHSA.Edvkt.Text", "Kiem tra");
    l.act("TFKhungHSA.OK", "click");
  };
  showKhHSA();
  // The text has 13 fields separated by ";". EToso, Esoto and Edvkt fill the 2nd, 3rd and 13th,
  // and Exoay replaces the 0 in the 6th.
  EXPECT_EQ(resultKhHSA(), "500;12;40;;;90;720;630;VN2000;3;;;Kiem tra");
  // The dialog keeps the last values; Cancel empties the result only.
  rec.onForm["TFKhungHSA"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFKhungHSA.EToso.Text"), "12");
    l.act("TFKhungHSA.Cancel", "click");
  };
  EXPECT_EQ(showKhHSA(), 2);
  EXPECT_EQ(resultKhHSA(), "");
}

TEST_F(Certificates, LayerDialogMasks) {
  // First call: layer 0, T1 pressed, the incoming mask replaced by 1.
  rec.onForm["TFltla38"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFltla38.PageControl1.ActivePageIndex"), "1");
    l.set("TFltla38.RG2.ItemIndex", "15");
    ASSERT_EQ(l.act("TFltla38.OK2", "click"), 1);
  };
  // OK2 on the second page reports ok 2 and the RG2 choice as group; OK1 on the first page reports
  // ok 1 in the next showing.
  Layer r = showLayer(0);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.mask, 1);
  EXPECT_EQ(r.layer, 0);
  EXPECT_EQ(r.group, 15);
  EXPECT_EQ(r.ok, 2);

  // T1 (down already), T3 and G2.
  rec.onForm["TFltla38"] = [](Lib &l) {
    ASSERT_EQ(l.set("TFltla38.PageControl1.ActivePageIndex", "0"), 1);
    EXPECT_EQ(l.get("TFltla38.b01.Down"), "1");
    ASSERT_EQ(l.act("TFltla38.b03", "click"), 1);
    ASSERT_EQ(l.act("TFltla38.b12", "click"), 1);
    ASSERT_EQ(l.act("TFltla38.OK1", "click"), 1);
  };
  r = showLayer(1);
  // Buttons b01 to b09 stand for bits 0 to 8 and b11 to b19 for bits 9 to 17; there is no b10. So
  // b01 is 1, b03 is 4 and b12 is 1024.
  EXPECT_EQ(r.mask, 1 + 4 + 1024);
  EXPECT_EQ(r.ok, 1);

  // The incoming mask presses buttons; all floors and back to T1.
  rec.onForm["TFltla38"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFltla38.b19.Down"), "1");
    l.set("TFltla38.PageControl1.ActivePageIndex", "0");
    l.set("TFltla38.cb1.Checked", "1");
    EXPECT_EQ(l.get("TFltla38.b09.Down"), "1");
    l.set("TFltla38.cb2.Checked", "1");
    l.set("TFltla38.cb2.Checked", "0");
    EXPECT_EQ(l.get("TFltla38.b11.Down"), "1");
    EXPECT_EQ(l.get("TFltla38.b12.Down"), "0");
    l.act("TFltla38.CANCEL1", "click");
  };
  r = showLayer(1 << 17);
  EXPECT_EQ(r.result, 2);
  // cb1 presses the nine buttons b01 to b09, giving 511. Clearing cb2 leaves only b11 of the
  // second group, giving 512, so the b19 that came in with the mask is gone.
  EXPECT_EQ(r.mask, 511 + 512);
  EXPECT_EQ(r.ok, 1);  // kept when cancelled

  // Layers above 5 have no floors.
  rec.onForm["TFltla38"] = [](Lib &l) {
    l.set("TFltla38.PageControl1.ActivePageIndex", "0");
    ASSERT_EQ(l.set("TFltla38.rg1.ItemIndex", "8"), 1);
    EXPECT_EQ(l.get("TFltla38.TB1.Enabled"), "0");
    EXPECT_EQ(l.get("TFltla38.b13.Enabled"), "0");
    EXPECT_EQ(l.act("TFltla38.b05", "click"), 0);
  };
  // The incoming bit 0 is dropped once layer 8 is chosen, and a click on a disabled button returns
  // 0.
  r = showLayer(1);
  EXPECT_EQ(r.mask, 0);
  EXPECT_EQ(r.layer, 8);
  rec.onForm["TFltla38"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFltla38.b12.Down"), "0");  // not pressed for layer 8
    EXPECT_EQ(l.get("TFltla38.TB2.Enabled"), "0");
  };
  // Layer 8 is remembered although the previous showing was not confirmed with OK, so the bit for
  // b12 is ignored and the mask comes back as 0.
  r = showLayer(1024);
  EXPECT_EQ(r.mask, 0);
}

TEST_F(Certificates, ContentFieldsDefaultsAndManagementNumber) {
  EXPECT_EQ(resultM38(), "");
  rec.onForm["TFnoidung38"] = [](Lib &l) { l.act("TFnoidung38.OK", "click"); };
  // On a new dialog, fields left empty by the text get defaults: "N", "sdn", "1" and "T" in the
  // four controls checked below.
  EXPECT_EQ(showM38("A?B"), 1);
  EXPECT_EQ(m38("soql.Text"), "A");
  EXPECT_EQ(m38("hoten.Text"), "B");
  EXPECT_EQ(m38("hdan.Text"), "N");
  EXPECT_EQ(m38("cbtlsd.Text"), "sdn");
  EXPECT_EQ(m38("sotang.Text"), "1");
  EXPECT_EQ(m38("lrd.Text"), "T");

  // A full text, then A?B again: the other 29 fields stay as they were.
  std::string full = fields({{0, "Q1"}, {1, "Ten"}, {6, "ODT"}, {7, "12"}, {8, "5"}, {10, "100"}, {25, "X"},
                             {28, "02"}, {29, "3"}, {30, "/2009/HD"}});
  showM38(full);
  showM38("A?B");
  EXPECT_EQ(m38("soql.Text"), "A");
  EXPECT_EQ(m38("hoten.Text"), "B");
  EXPECT_EQ(m38("lrd.Text"), "ODT");
  EXPECT_EQ(m38("dtdat.Text"), "100");
  EXPECT_EQ(m38("hdan.Text"), "X");
  EXPECT_EQ(m38("Sohd.Text"), "/2009/HD");

  // An empty management number is proposed from parcel and sheet.
  struct Case {
    const char *thua, *toso, *soql;
  } cases[] = {{"12", "5", "12T5"}, {"12", "", "12"}, {"", "5", ""}};
  // Fields 7 and 8 are parcel and sheet. Both present give "12T5", a parcel alone gives "12", and
  // a sheet alone proposes nothing. Field 0 is sent empty, so the number from the case before does
  // not linger.
  for (const Case &c : cases) {
    showM38(fields({{7, c.thua}, {8, c.toso}}));
    EXPECT_EQ(m38("soql.Text"), c.soql) << c.thua << "/" << c.toso;
  }
  // An empty text shows the previous certificate unchanged, without defaults.
  rec.onForm["TFnoidung38"] = [](Lib &l) {
    ASSERT_EQ(l.set("TFnoidung38.sotang.Text", ""), 1);
    l.act("TFnoidung38.OK", "click");
  };
  // The handler blanks sotang after the default "1" was filled in. The next showing with an empty
  // text must leave it blank, which proves that defaults are not applied again.
  showM38(fields({{0, "K"}}));
  rec.onForm["TFnoidung38"] = [](Lib &l) { l.act("TFnoidung38.OK", "click"); };
  showM38("");
  EXPECT_EQ(m38("soql.Text"), "K");
  EXPECT_EQ(m38("sotang.Text"), "");
}

TEST_F(Certificates, ExchangeTextAfterOk) {
  rec.onForm["TFnoidung38"] = [](Lib &l) { l.act("TFnoidung38.OK", "click"); };
  // LFs are dropped, a CR ends a memo line; the fields beyond 31 are ignored.
  std::string in = fields({{0, "Q"}, {16, "dong 1\r\ndong 2"}, {27, "ghi\nchu"}, {30, "HD"}}) + "?extra?more";
  int flags = 1 + 16, district = 2;
  ASSERT_EQ(showM38(in, flags, district), 1);
  std::string out = resultM38();
  EXPECT_EQ(std::count(out.begin(), out.end(), '?'), 30);
  // Memo fields 16 and 27 come back with CR LF after each line, the last included. In field 27 the
  // lone LF vanishes without a break, so "ghi" and "chu" join. Fields 6, 25, 28 and 29 hold
  // defaults.
  std::string expected = fields({{0, "Q"}, {6, "T"}, {16, "dong 1\r\ndong 2\r\n"}, {25, "N"}, {27, "ghichu\r\n"},
                                 {28, "sdn"}, {29, "1"}, {30, "HD"}});
  EXPECT_EQ(out, expected);
  // A "?" the user types never reaches the exchange text.
  rec.onForm["TFnoidung38"] = [](Lib &l) {
    ASSERT_EQ(l.set("TFnoidung38.hoten.Text", "Ai?"), 1);
    ASSERT_EQ(l.set("TFnoidung38.hientrang.Text", "?x"), 1);
    l.act("TFnoidung38.OK", "click");
  };
  showM38("");
  out = resultM38();
  // A "?" inside a value would shift the fields after it when the host splits the text; a count of
  // 30 shows that the typed ones were removed.
  EXPECT_EQ(std::count(out.begin(), out.end(), '?'), 30);
  EXPECT_EQ(m38("hoten.Text"), "Ai");
  EXPECT_EQ(m38("hientrang.Text"), "x");
  // Cancel empties the result.
  rec.onForm["TFnoidung38"] = [](Lib &l) { l.act("TFnoidung38.Cancel", "click"); };
  EXPECT_EQ(showM38(""), 2);
  EXPECT_EQ(resultM38(), "");
}

TEST_F(Certificates, ContentBlocksAndFlags) {
  const std::string dk1(TVNI("PHẦN DIỆN TÍCH NHÀ VÀ ĐẤT PHÙ HỢP QUI HOẠCH"));
  const std::string dk3(TVNI("PHẦN DIỆN TÍCH SỬ DỤNG CHUNG"));
  rec.onForm["TFnoidung38"] = [&](Lib &l) {
    EXPECT_EQ(l.get("TFnoidung38.btdk1.Down"), "1");
    EXPECT_EQ(l.get("TFnoidung38.btdk3.Down"), "1");
    EXPECT_EQ(l.get("TFnoidung38.btdk2.Down"), "0");
    EXPECT_EQ(l.get("TFnoidung38.dk1.Text"), dk1 + "\r\n");
    EXPECT_EQ(l.get("TFnoidung38.dk3.Text"), dk3 + "\r\n");
    EXPECT_EQ(l.get("TFnoidung38.dk2.Enabled"), "0");
    EXPECT_EQ(l.get("TFnoidung38.CBsetdk.Checked"), "1");
    EXPECT_EQ(l.get("TFnoidung38.Sohd.Focused"), "1");
    l.act("TFnoidung38.OK", "click");
  };
  // 5 is 1 + 4, the bits of blocks 1 and 3; block 2 has bit 2 and stays up. A block that is down
  // is enabled and starts with its default heading.
  int flags = 5, district = 2;
  showM38("", flags, district);
  EXPECT_EQ(flags, 5);

  // The toggle buttons and the default conditions.
  rec.onForm["TFnoidung38"] = [&](Lib &l) {
    ASSERT_EQ(l.act("TFnoidung38.btdk2", "click"), 1);
    EXPECT_EQ(l.get("TFnoidung38.dk2.Enabled"), "1");
    // Pressing the button only enables the block. Its heading appears when CBsetdk is switched on
    // again, which fills the blocks that are down at that moment.
    EXPECT_EQ(l.get("TFnoidung38.dk2.Text"), "");
    ASSERT_EQ(l.act("TFnoidung38.btdk3", "click"), 1);
    EXPECT_EQ(l.get("TFnoidung38.dk3.Enabled"), "0");
    ASSERT_EQ(l.set("TFnoidung38.CBsetdk.Checked", "0"), 1);  // down blocks emptied
    EXPECT_EQ(l.get("TFnoidung38.dk1.Text"), "");
    EXPECT_EQ(l.get("TFnoidung38.dk3.Text"), dk3 + "\r\n");  // up: untouched
    ASSERT_EQ(l.set("TFnoidung38.CBsetdk.Checked", "1"), 1);
    EXPECT_EQ(l.get("TFnoidung38.dk2.Text"),
              std::string(TVNI("PHẦN DIỆN TÍCH NHÀ VÀ ĐẤT KHÔNG PHÙ HỢP QUI HOẠCH")) + "\r\n");
    l.act("TFnoidung38.OK", "click");
  };
  flags = 5;
  showM38("", flags, district);
  // From 5, pressing block 2 adds 2 and releasing block 3 takes away 4, which leaves 3.
  EXPECT_EQ(flags, 3);
}

TEST_F(Certificates, DistrictTemplates) {
  // A number that has no button of its own, such as 3 or 0, falls back to Q2, and the district
  // comes back as 2.
  struct Case {
    int in;
    const char *button;
    int out;
  } cases[] = {{3, "Q2", 2}, {7, "Q7", 7}, {12, "Q12", 12}, {2, "Q2", 2}, {0, "Q2", 2}};
  for (const Case &c : cases) {
    // Pressed names are joined, so two buttons down together would give a text like "Q2Q7" and
    // fail the comparison.
    std::string down;
    rec.onForm["TFnoidung38"] = [&](Lib &l) {
      for (const char *b : {"Q2", "Q7", "Q12"})
        if (l.get(("TFnoidung38." + std::string(b) + ".Down").c_str()) == "1") down += b;
    };
    int flags = 0, district = c.in;
    showM38("", flags, district);
    EXPECT_EQ(down, c.button) << c.in;
    EXPECT_EQ(district, c.out);
  }
  rec.onForm["TFnoidung38"] = [](Lib &l) { l.act("TFnoidung38.Q12", "click"); };
  int flags = 0, district = 7;
  showM38("", flags, district);
  // The handler presses no OK, so the chosen district is returned even when the dialog is just
  // closed.
  EXPECT_EQ(district, 12);
}

TEST_F(Certificates, EnterMovesThroughTheFieldsAndSwitchesBlocksOn) {
  // The 26 fields in the order Enter visits them. It is not the order of the exchange text, where
  // soql is field 0 and Sohd is field 30.
  const char *order[] = {"Sohd",   "soql",     "hoten",    "sonha",    "to_kp",   "snmoi",   "hientrang",
                         "sotang", "thua",     "toso",     "cbtlsd",   "donam",   "lrd",     "dtdat",
                         "dtnha",  "dtsan",    "dtdatplg", "dtnhaplg", "dtsanplg", "benphai", "bentrai",
                         "phiasau", "dove",    "ngaydo",   "hdan",     "ngayhd"};
  rec.onForm["TFnoidung38"] = [&](Lib &l) {
    for (std::size_t k = 0; k < std::size(order); ++k) {
      std::string at = "TFnoidung38." + std::string(order[k]);
      ASSERT_EQ(l.get((at + ".Focused").c_str()), "1") << order[k];
      // Enter is sent to the field that was just found focused; the next turn of the loop checks
      // where the focus went.
      ASSERT_EQ(l.act(at.c_str(), "enter"), 1);
    }
    EXPECT_EQ(l.get("TFnoidung38.Sohd.Focused"), "1");  // round again
    EXPECT_EQ(l.get("TFnoidung38.btdk1.Down"), "0");    // blank areas switch nothing on
    // A built area goes to the floor area and switches the first block on.
    l.set("TFnoidung38.dtnha.Text", "52.5");
    ASSERT_EQ(l.act("TFnoidung38.dtnha", "enter"), 1);
    EXPECT_EQ(l.get("TFnoidung38.dtsan.Text"), "52.5");
    EXPECT_EQ(l.get("TFnoidung38.btdk1.Down"), "1");
    EXPECT_EQ(l.get("TFnoidung38.dk1.Enabled"), "1");
    EXPECT_EQ(l.get("TFnoidung38.CBsetdk.Checked"), "1");
    EXPECT_NE(l.get("TFnoidung38.dk1.Text"), "");
    EXPECT_EQ(l.get("TFnoidung38.dtsan.Focused"), "1");
    l.set("TFnoidung38.dtnhaplg.Text", "4");
    // The dtnhaplg area works the same way on its own pair: the 4 is copied to dtsanplg and block
    // 2 goes down instead of block 1.
    ASSERT_EQ(l.act("TFnoidung38.dtnhaplg", "enter"), 1);
    EXPECT_EQ(l.get("TFnoidung38.dtsanplg.Text"), "4");
    EXPECT_EQ(l.get("TFnoidung38.btdk2.Down"), "1");
    l.act("TFnoidung38.OK", "click");
  };
  int flags = 0, district = 2;
  showM38("", flags, district);
  // Blocks 1 and 2 were switched on by the two areas, so the flags that went in as 0 come back as
  // 1 + 2.
  EXPECT_EQ(flags, 3);
}

TEST_F(Certificates, SurveyorsAndContractNumbersFromTheSiteFile) {
  rec.onForm["TFnoidung38"] = [](Lib &l) {
    // The test's working folder is new and holds no site file yet, so both lists start empty.
    EXPECT_EQ(l.get("TFnoidung38.dove.Count"), "0");
    EXPECT_EQ(l.get("TFnoidung38.Sohd.Count"), "0");
  };
  showM38("");
  // Releasing the forms makes the next showing build a new dialog, so its lists cannot be left
  // over from the one built before the file existed.
  lib.FreeFormBd1();
  // The sample mixes key case, CR LF and bare LF line ends, a comment line and an empty value. The
  // two surveyors are in reverse order to show that the list is sorted, and the empty "dove=" adds
  // no entry.
  writeFile(path("qd38_site.txt"), "dove=Tran B\r\nDOVE=Le A\r\n; comment\r\nsohd=/2009/HD-DD\ndove=\r\n");
  rec.onForm["TFnoidung38"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFnoidung38.dove.Items"), "Le A\nTran B");
    EXPECT_EQ(l.get("TFnoidung38.Sohd.Items"), "/2009/HD-DD");
  };
  showM38("");
}

}  // namespace
