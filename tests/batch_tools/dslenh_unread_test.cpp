// A command catalogue file that the dialog cannot read (here one of another
// version, with other fields): the dialog says so and why, shows an empty
// catalogue, and "Save dữ liệu" replaces the file only when the user agrees.
// The catalogue form lives as long as the library, so this program holds
// this one test.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/vntext.h"
#include "support/recorder.h"
#include "support/scratch.h"
#include "table/table.h"

namespace {

using landtest::Lib;

std::string slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CommandCatalogue, AFileItCouldNotReadIsToldAndNotSavedOverUnasked) {
  landtest::TempDir scratch("dslenh_unread");
  const std::string file = scratch.path("lenh.cds");
  {
    using namespace land::table;
    Table other("cds_cmd", {stringField("lenh", 20), stringField("lop", 10), stringField("phienban", 4)});
    ASSERT_TRUE(other.appendRecord({Value(std::string("VEKHUNG")), Value(std::string("B"))}));
    ASSERT_TRUE(other.appendRecord({Value(std::string("ANHAP")), Value(std::string("A"))}));
    ASSERT_TRUE(other.saveToFile(file));
  }
  const std::string before = slurp(file);

  landtest::Landtool &lib = landtest::landtool();
  landtest::Recorder rec(lib);
  const std::string question = std::string(TV3("File ")) + file +
                               std::string(TV3(" chưa được đọc vào danh sách lệnh.\r\nBạn có muốn ghi đè lên file này không?"));
  int saved = -1;
  rec.onForm["TFdslenh"] = [&](Lib &l) {
    // Told when the dialog opens, with the table layer's reason.
    std::vector<std::string> m = rec.messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].rfind(std::string(TV3("Không đọc được file ")) + file, 0), 0u) << m[0];
    EXPECT_NE(m[0].find("another table"), std::string::npos) << m[0];
    EXPECT_EQ(l.get("TFdslenh.cds_cmd.RecordCount"), "0");

    ASSERT_EQ(l.act("TFdslenh.DBNavigator1", "insert"), 1);
    ASSERT_EQ(l.set("TFdslenh.DBGrid1.SelectedField", "cmd"), 1);
    ASSERT_EQ(l.set("TFdslenh.DBGrid1.Text", "LINE"), 1);
    ASSERT_EQ(l.act("TFdslenh.DBNavigator1", "post"), 1);
    // "Save dữ liệu" asks first (Yes/No); the default button (an answer the
    // box does not offer) and No keep the file.
    rec.asked.clear();
    rec.answers = {0, 7};
    for (int i = 0; i < 2; ++i) ASSERT_EQ(l.act("TFdslenh.TBsave", "click"), 1);
    ASSERT_EQ(rec.asked.size(), 2u);
    for (const landtest::Asked &a : rec.asked) {
      EXPECT_EQ(a.kind, LANDUI_MESSAGE);
      EXPECT_EQ(a.text, question);
      EXPECT_EQ(a.buttons, 4);
    }
    EXPECT_EQ(slurp(file), before);
    // Yes replaces it; later saves write the file the catalogue now owns
    // without asking again.
    rec.asked.clear();
    rec.answers = {6};
    ASSERT_EQ(l.act("TFdslenh.TBsave", "click"), 1);
    EXPECT_EQ(rec.asked.size(), 1u);
    EXPECT_NE(slurp(file), before);
    const std::string mine = slurp(file);
    ASSERT_EQ(l.act("TFdslenh.TBsave", "click"), 1);
    EXPECT_EQ(rec.asked.size(), 1u);
    EXPECT_EQ(slurp(file), mine);
    saved = 1;
  };
  EXPECT_EQ(lib.DslenhShowform(file.c_str()), 2);
  EXPECT_EQ(saved, 1);

  // The file now holds the one command written with the user's consent.
  land::table::Table back("cds_cmd", {land::table::stringField("cmd", 30), land::table::stringField("lop", 10),
                                      land::table::memoField("ghichu"), land::table::blobField("hinh")});
  ASSERT_TRUE(back.loadFromFile(file, nullptr, land::table::LoadFields::ByName));
  ASSERT_EQ(back.recordCount(), 1);
  EXPECT_EQ(back.text("cmd"), "LINE");
}

}  // namespace
