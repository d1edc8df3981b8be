// The file list and batch dialog through the built landtool: selections
// walked file by file, job choices, update flags and the command lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/vntext.h"
#include "support/recorder.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

using landtest::Lib;

// The exports of landtool as its headers declare them.
struct ListfileApi : landexports::Landtool {
  Lib &lib = landtest::landtool();
  ListfileApi() : landexports::Landtool(landtest::landtool()) {}
};

// The tests expect -9 from no output, so one that the call leaves unwritten shows up as a failed
// comparison.
struct Outputs {
  int flags = -9, copies = -9, kind = -9, printMode = -9, saveMode = -9, job = -9, scale = -9, parcel = -9,
      line = -9, coord = -9;
};

// All ten outputs are int pointers, so the compiler does not notice two that are swapped; the
// order here has to match the export's.
int showBatch(ListfileApi &a, Outputs &o, const std::string &path) {
  return a.ShowFormXulynhieufile1(&o.flags, &o.copies, &o.kind, &o.printMode, &o.saveMode, &o.job, &o.scale,
                                  &o.parcel, &o.line, &o.coord, path.c_str());
}

class ListfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = landtest::makeTempDir("listfile").string();
    // c.DWG checks that the file mask ignores case, and notes.txt that other extensions stay out
    // of the list.
    for (const char *n : {"a.dwg", "b.dwg", "c.DWG", "notes.txt"}) std::ofstream(fs::path(dir) / n) << "x";
  }
  void TearDown() override {
    // With an error code the removal does not throw, so a directory that cannot be deleted does
    // not fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string dir;
  ListfileApi a;
};

TEST_F(ListfileTest, SelectedFilesWalkedAndListed) {
  landtest::Recorder rec(a.lib);
  // Plays the user while the dialog is open, so it has to be set before the call that shows the
  // form. The expectations after that call depend on what is selected here.
  rec.onForm["TFlistfile"] = [&](Lib &lib) {
    EXPECT_EQ(lib.get("TFlistfile.FileListBox1.Items"), "a.dwg\nb.dwg\nc.DWG");
    EXPECT_EQ(lib.get("TFlistfile.DirectoryListBox1.Directory"), dir);
    EXPECT_TRUE(lib.set("TFlistfile.FileListBox1.Selected[0]", "1"));
    EXPECT_TRUE(lib.set("TFlistfile.FileListBox1.Selected[2]", "1"));
    EXPECT_EQ(land::base::tcvn3ToUtf8(lib.get("TFlistfile.lb2.Caption")), "Số lượng file được chọn : 2");
    EXPECT_TRUE(lib.act("TFlistfile.btOk", "click"));
  };
  Outputs o;
  // The path may end in a file mask, as here, or be the bare directory, as in the later showings;
  // the files found are the same.
  EXPECT_EQ(showBatch(a, o, land::port::joinPath(dir, "*.dwg")), 1);
  // Defaults of a first showing.
  EXPECT_EQ(o.flags, 0);
  EXPECT_EQ(o.copies, 1);
  EXPECT_EQ(o.kind, 0);
  EXPECT_EQ(o.printMode, -1);
  EXPECT_EQ(o.saveMode, 0);
  EXPECT_EQ(o.job, 0);
  EXPECT_EQ(o.scale, 500);
  EXPECT_EQ(o.parcel + o.line + o.coord, 0);

  const char *names = a.ResultListfile();
  EXPECT_STREQ(names, "a.dwg\nc.DWG\n");
  // The file-list string is apart from the main result string.
  EXPECT_STREQ(a.xlNfile_tenhamkhac(0), "");
  // Reads through the pointer obtained before the other export was called: that call must not have
  // changed the text behind it.
  EXPECT_STREQ(names, "a.dwg\nc.DWG\n");

  EXPECT_EQ(std::string(a.Travetentungfile(0)), land::port::joinPath(dir, "a.dwg"));
  EXPECT_EQ(std::string(a.Travetentungfile(1)), land::port::joinPath(dir, "c.DWG"));
  // The argument is no index: 0 starts the walk and 1 asks for the next file. With two files
  // selected, the first 1 gives c.DWG and further ones give an empty string.
  EXPECT_STREQ(a.Travetentungfile(1), "");
  EXPECT_STREQ(a.Travetentungfile(1), "");
  EXPECT_EQ(std::string(a.Travetentungfile(0)), land::port::joinPath(dir, "a.dwg"));  // 0 starts again

  // A second showing over the same directory keeps the selection.
  rec.onForm["TFlistfile"] = [](Lib &lib) {
    EXPECT_EQ(lib.get("TFlistfile.FileListBox1.SelCount"), "2");
    // Selects every listed file, which raises the count from 2 to 3. The caption it leaves is
    // worded differently from the one after single selections.
    EXPECT_TRUE(lib.act("TFlistfile.Button3", "click"));
    EXPECT_EQ(land::base::tcvn3ToUtf8(lib.get("TFlistfile.lb2.Caption")), "Số file được chọn : 3");
    lib.act("TFlistfile.btOk", "click");
  };
  EXPECT_EQ(showBatch(a, o, dir), 1);
  EXPECT_STREQ(a.ResultListfile(), "a.dwg\nb.dwg\nc.DWG\n");

  // Nothing selected: both strings empty.
  rec.onForm["TFlistfile"] = [](Lib &lib) {
    lib.set("TFlistfile.FileListBox1.ItemIndex", "1");  // a plain click selects only b
    // Only b is still selected at this point, so clearing index 1 empties the selection.
    lib.set("TFlistfile.FileListBox1.Selected[1]", "0");
    EXPECT_EQ(lib.get("TFlistfile.FileListBox1.SelCount"), "0");
    lib.act("TFlistfile.btOk", "click");
  };
  showBatch(a, o, dir);
  EXPECT_STREQ(a.ResultListfile(), "");
  EXPECT_STREQ(a.Travetentungfile(0), "");
}

TEST_F(ListfileTest, UpdateFlagsFollowTheBoxes) {
  landtest::Recorder rec(a.lib);
  rec.onForm["TFlistfile"] = [](Lib &lib) {
    EXPECT_EQ(lib.set("TFlistfile.cb_dltt.Checked", "1"), 0);  // disabled until job 4 or 5
    EXPECT_TRUE(lib.set("TFlistfile.RGCacchucnang.ItemIndex", "4"));
    for (const char *b : {"cb_dltt", "cb_dlhh", "cb_dlmm"})
      EXPECT_TRUE(lib.set((std::string("TFlistfile.") + b + ".Checked").c_str(), "1")) << b;
    lib.act("TFlistfile.btOk", "click");
  };
  // Only flags is compared afterwards; the others merely give the call somewhere to write.
  int flags = -1, copies, kind, mode, save;
  EXPECT_EQ(a.ShowFormListfile(&flags, &copies, &kind, &mode, &save, dir.c_str()), 1);
  // Each box stands for one bit, and three ticks give 1 + 2 + 4 = 7.
  EXPECT_EQ(flags, 7);
  rec.onForm["TFlistfile"] = [](Lib &lib) {
    // The job chosen in the previous showing is still set, so the boxes start enabled and cb_dlhh
    // can be cleared.
    EXPECT_EQ(lib.get("TFlistfile.RGCacchucnang.ItemIndex"), "4");
    EXPECT_TRUE(lib.set("TFlistfile.cb_dlhh.Checked", "0"));
    // Another job disables the boxes but keeps ticks and flags.
    EXPECT_TRUE(lib.set("TFlistfile.RGCacchucnang.ItemIndex", "0"));
    EXPECT_EQ(lib.get("TFlistfile.cb_dltt.Enabled"), "0");
    EXPECT_EQ(lib.get("TFlistfile.cb_dlmm.Checked"), "1");
    lib.act("TFlistfile.btOk", "click");
  };
  EXPECT_EQ(a.ShowFormListfile(&flags, &copies, &kind, &mode, &save, dir.c_str()), 1);
  // Clearing cb_dlhh takes away 2, and 7 - 2 = 5. The two remaining ticks count although job 0 has
  // disabled their boxes.
  EXPECT_EQ(flags, 5);
  // Null outputs are skipped.
  rec.onForm["TFlistfile"] = [](Lib &lib) { lib.act("TFlistfile.btOk", "click"); };
  // The directory may be null as well as the outputs.
  EXPECT_EQ(a.ShowFormListfile(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST_F(ListfileTest, PrintSettingsAndScale) {
  landtest::Recorder rec(a.lib);
  // Text that is not a whole number gives the default 500, so "1e3" is not read as 1000. Spaces
  // around a number are accepted.
  struct Case {
    const char *text;
    int scale;
  } cases[] = {{"", 500}, {"abc", 500}, {"12.5", 500}, {"1e3", 500}, {"250", 250}, {" 1000 ", 1000}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    // Holds c by reference, so it must not outlive its round; each round and the code after the
    // loop replace it.
    rec.onForm["TFlistfile"] = [&](Lib &lib) {
      EXPECT_TRUE(lib.set("TFlistfile.RGCacchucnang.ItemIndex", "1"));
      EXPECT_EQ(lib.get("TFlistfile.Etylein.Enabled"), "1");
      EXPECT_TRUE(lib.set("TFlistfile.RGKieuin.ItemIndex", "0"));
      EXPECT_EQ(lib.get("TFlistfile.RGLoaihs.Enabled"), "0");
      // RGLoaihs is enabled by index 1 of RGKieuin and disabled by index 0, so this choice has to
      // come before the one in RGLoaihs.
      EXPECT_TRUE(lib.set("TFlistfile.RGKieuin.ItemIndex", "1"));
      EXPECT_EQ(lib.get("TFlistfile.RGLoaihs.Enabled"), "1");
      EXPECT_TRUE(lib.set("TFlistfile.RGLoaihs.ItemIndex", "3"));
      EXPECT_TRUE(lib.set("TFlistfile.RGsave.ItemIndex", "2"));
      EXPECT_TRUE(lib.set("TFlistfile.Etylein.Text", c.text));
      lib.act("TFlistfile.btOk", "click");
    };
    Outputs o;
    EXPECT_EQ(showBatch(a, o, dir), 1);
    EXPECT_EQ(o.scale, c.scale);
    EXPECT_EQ(o.job, 1);
    EXPECT_EQ(o.printMode, 1);
    EXPECT_EQ(o.kind, 3);
    EXPECT_EQ(o.saveMode, 2);
  }
  // Another job disables all three.
  rec.onForm["TFlistfile"] = [](Lib &lib) {
    EXPECT_TRUE(lib.set("TFlistfile.RGCacchucnang.ItemIndex", "2"));
    for (const char *c : {"Etylein", "RGKieuin", "RGLoaihs"})
      EXPECT_EQ(lib.get((std::string("TFlistfile.") + c + ".Enabled").c_str()), "0") << c;
    lib.act("TFlistfile.btOk", "click");
  };
  Outputs o;
  showBatch(a, o, dir);
  // The print mode chosen in the last round is still reported, although job 2 has disabled its
  // control.
  EXPECT_EQ(o.printMode, 1);
}

TEST_F(ListfileTest, DialogResultAndCommandLines) {
  landtest::Recorder rec(a.lib);
  rec.onForm["TFlistfile"] = [](Lib &lib) {
    // The memo refuses text until job 7 is chosen, which also moves the focus to it.
    EXPECT_EQ(lib.set("TFlistfile.Memo1.Text", "x"), 0);
    EXPECT_TRUE(lib.set("TFlistfile.RGCacchucnang.ItemIndex", "7"));
    EXPECT_EQ(lib.get("TFlistfile.ActiveControl"), "Memo1");
    EXPECT_TRUE(lib.set("TFlistfile.Memo1.Text", "c:vekhung\r\n(command \"zoom\" \"e\")"));
    EXPECT_TRUE(lib.set("TFlistfile.cbQltoado.Checked", "1"));
    EXPECT_TRUE(lib.set("TFlistfile.FileListBox1.ItemIndex", "0"));
    // A double click on a file closes the dialog with result 2, where btOk gives 1.
    EXPECT_TRUE(lib.act("TFlistfile.FileListBox1", "dblclick"));
  };
  Outputs o;
  EXPECT_EQ(showBatch(a, o, dir), 2);
  EXPECT_EQ(o.job, 7);
  EXPECT_EQ(o.parcel, 0);
  // Only cbQltoado was ticked, so coord is 1 while parcel stays 0.
  EXPECT_EQ(o.coord, 1);
  struct Case {
    int i;
    const char *line;
  } cases[] = {{0, "c:vekhung"}, {1, "(command \"zoom\" \"e\")"}, {2, ""}, {-1, ""}};
  // The memo is split at its line breaks and numbered from 0; an index before the first or past
  // the last line gives an empty string.
  for (const Case &c : cases) EXPECT_STREQ(a.xlNfile_tenhamkhac(c.i), c.line) << c.i;

  // The close box keeps the result of the previous showing; Cancel gives 0.
  rec.onForm.clear();
  EXPECT_EQ(showBatch(a, o, dir), 2);
  rec.onForm["TFlistfile"] = [](Lib &lib) { lib.act("TFlistfile.btCancel", "click"); };
  EXPECT_EQ(showBatch(a, o, dir), 0);
  EXPECT_EQ(o.job, 7);  // outputs written whatever the result
}

}  // namespace
