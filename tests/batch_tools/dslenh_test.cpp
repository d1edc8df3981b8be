// The command catalogue: edited in the dialog of the built landtool, saved,
// and loaded back by a fresh catalogue form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/vntext.h"
#include "batch_tools/TFdslenh.h"
#include "support/recorder.h"
#include "support/scratch.h"
#include "table/table.h"

namespace fs = std::filesystem;

namespace {

using landtest::Lib;

const std::string kPicture = "\x89PNG\r\n\x1a\nIHDR\xff\x01";

TEST(CommandCatalogue, EditedSavedAndLoadedBack) {
  landtest::TempDir scratch("dslenh");
  const std::string file = scratch.path("lenh.cds"), other = scratch.path("other.cds");
  const std::string note = std::string(TV3("Vẽ khung")) + "\r\n" + std::string(TV3("dòng hai"));

  landtest::Landtool &lib = landtest::landtool();
  auto show = lib.DslenhShowform;
  auto name = lib.DslenhTenlenh;
  EXPECT_STREQ(name(), "");  // before the form exists

  landtest::Recorder rec(lib);
  // A missing file: an empty, editable catalogue.
  rec.onForm["TFdslenh"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFdslenh.cds_cmd.RecordCount"), "0");
    EXPECT_EQ(l.get("TFdslenh.cds_cmd.IndexName"), "IDloplenh");
    l.act("TFdslenh.btClose", "click");
  };
  EXPECT_EQ(show(file.c_str()), 2);
  EXPECT_STREQ(name(), "");

  rec.onForm["TFdslenh"] = [&](Lib &l) {
    auto record = [&](const char *cmd, const char *lop, const std::string &memo, const std::string &pic) {
      EXPECT_TRUE(l.act("TFdslenh.DBNavigator1", "insert"));
      EXPECT_TRUE(l.set("TFdslenh.DBGrid1.SelectedField", "cmd"));
      EXPECT_TRUE(l.set("TFdslenh.DBGrid1.Text", cmd));
      EXPECT_TRUE(l.set("TFdslenh.DBGrid1.SelectedField", "lop"));
      EXPECT_TRUE(l.set("TFdslenh.DBGrid1.Text", lop));
      EXPECT_TRUE(l.set("TFdslenh.DBGrid1.SelectedField", "hinh"));
      if (!pic.empty()) {
        EXPECT_TRUE(l.set("TFdslenh.DBGrid1.Text", pic.c_str()));
      }
      EXPECT_TRUE(l.set("TFdslenh.DBMemo1.Text", memo.c_str()));
      EXPECT_TRUE(l.act("TFdslenh.DBNavigator1", "post"));
    };
    record("VEKHUNG", "B", note, kPicture);
    record("ANHAP", "A", "", "");
    EXPECT_EQ(l.get("TFdslenh.DBGrid1.Columns"), std::string(TV3("Lớp")) + "\n" + std::string(TV3("Tên lệnh")) + "\nGC\n" + std::string(TV3("Hình")));
    // Ordered by group: A/ANHAP first; by command after " Sắp xếp theo lệnh ".
    EXPECT_TRUE(l.set("TFdslenh.cds_cmd.RecNo", "2"));
    EXPECT_EQ(l.get("TFdslenh.cds_cmd.cmd"), "VEKHUNG");
    EXPECT_EQ(l.get("TFdslenh.DBMemo1.Text"), note + "\r\n");
    EXPECT_TRUE(l.act("TFdslenh.TBlenh", "click"));
    EXPECT_EQ(l.get("TFdslenh.cds_cmd.IndexName"), "IDlenh");
    EXPECT_TRUE(l.act("TFdslenh.TBsave", "click"));
    EXPECT_TRUE(l.act("TFdslenh.btRun", "click"));
  };
  // A later file name is ignored.
  EXPECT_EQ(show(other.c_str()), 1);
  EXPECT_STREQ(name(), "VEKHUNG");
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(other));

  // A new catalogue form over the saved file: every field of every record,
  // the indexes defined again over the ones the file carries.
  land::batch_tools::TFdslenh loaded(file);
  land::table::Table &t = loaded.cds_cmd;
  EXPECT_EQ(loaded.fileName(), file);
  ASSERT_EQ(t.recordCount(), 2);
  EXPECT_EQ(t.indexName(), "IDloplenh");
  EXPECT_EQ(loaded.currentCommand(), "ANHAP");
  EXPECT_EQ(t.text("ghichu"), "");
  EXPECT_EQ(t.text("hinh"), "");
  t.next();
  EXPECT_EQ(t.text("cmd"), "VEKHUNG");
  EXPECT_EQ(t.text("lop"), "B");
  EXPECT_EQ(t.text("ghichu"), note);
  EXPECT_EQ(t.text("hinh"), kPicture);
  EXPECT_TRUE(t.hasIndex("IDlenh"));

  // A file that is not a catalogue leaves an empty, editable one.
  const std::string bad = scratch.path("bad.cds");
  { FILE *f = fopen(bad.c_str(), "wb"); fputs("not a table", f); fclose(f); }
  land::batch_tools::TFdslenh empty(bad);
  EXPECT_EQ(empty.cds_cmd.recordCount(), 0);
  EXPECT_EQ(empty.currentCommand(), "");
  EXPECT_TRUE(empty.cds_cmd.appendRecord({land::table::Value(std::string("X"))}));
}

}  // namespace
