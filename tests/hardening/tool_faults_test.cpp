// The command catalogue of landtool saves to the one file named when it was
// first shown; that file is put under each fault of the file system in turn
// (those of Linux or of Windows, and a folder of its name).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hardening/faults.h"
#include "support/lib.h"
#include "support/recorder.h"

namespace fs = std::filesystem;
using landtest::Lib;
using landtest::Recorder;

namespace {

landtest::Landtool &tool() { return landtest::landtool(); }

std::string records() {
  std::string s = tool().get("TFdslenh.cds_cmd.TotalCount") + "|";
  tool().act("TFdslenh.cds_cmd", "first");
  while (tool().get("TFdslenh.cds_cmd.Eof") != "1") {
    s += tool().get("TFdslenh.cds_cmd.Line") + "\n";
    tool().act("TFdslenh.cds_cmd", "next");
  }
  return s;
}

// Shows the catalogue with the user's actions; the messages it showed.
std::vector<std::string> inCatalogue(const std::string &file, std::function<void(Lib &)> user) {
  Recorder rec(tool());
  rec.onForm["TFdslenh"] = std::move(user);
  tool().DslenhShowform(file.c_str());
  return rec.messages();
}

bool named(const std::vector<std::string> &messages, const std::string &path) {
  for (const std::string &m : messages)
    if (m.find(path) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(CommandCatalogue, SaveUnderEachFaultTellsAndKeepsFileAndTable) {
  landtest::Scratch s("land_tool_faults");
  const std::string folder = s.lockedFolder(), file = land::port::joinPath(folder, "commands.cds");
  // A catalogue of one command, saved: the earlier file.
  inCatalogue(file, [](Lib &l) {
    ASSERT_EQ(l.act("TFdslenh.DBNavigator1", "insert"), 1);
    ASSERT_EQ(l.set("TFdslenh.DBGrid1.SelectedField", "cmd"), 1);
    ASSERT_EQ(l.set("TFdslenh.DBGrid1.Text", "LINE"), 1);
    ASSERT_EQ(l.act("TFdslenh.DBNavigator1", "post"), 1);
    ASSERT_EQ(l.act("TFdslenh.TBsave", "click"), 1);
  });
  const std::string earlier = landtest::slurp(file), table = records();
  ASSERT_FALSE(earlier.empty());
  ASSERT_EQ(table.substr(0, 2), "1|");
  auto save = [&] { return inCatalogue("", [](Lib &l) { l.act("TFdslenh.TBsave", "click"); }); };

#ifdef _WIN32
  {
    landtest::ReadOnlyFile readOnly(file);
    ASSERT_TRUE(readOnly.set());
    EXPECT_TRUE(named(save(), file)) << "read-only file";
  }
  {
    landtest::HeldOpen held(file);
    ASSERT_TRUE(held.held());
    EXPECT_TRUE(named(save(), file)) << "file held open by another program";
  }
  EXPECT_EQ(landtest::slurp(file), earlier);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
  fs::rename(file, s.path("earlier.cds"));
#else
  s.lock();
  {
    landtest::NoPermissionOverride asUser;
    EXPECT_TRUE(named(save(), file)) << "locked folder";
  }
  fs::permissions(folder, fs::perms::owner_all);
  {
    landtest::NoRoomForFiles full;
    EXPECT_TRUE(named(save(), file)) << "full disk";
  }
  EXPECT_EQ(landtest::slurp(file), earlier);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);

  fs::rename(file, s.path("earlier.cds"));
  std::string dev = s.fullDevice();
  if (dev != "/dev/full") {
    fs::rename(dev, file);
    EXPECT_TRUE(named(save(), file)) << "full device";
    EXPECT_TRUE(fs::is_character_file(file));
    fs::remove(file);
  }
#endif
  fs::create_directories(file);
  EXPECT_TRUE(named(save(), file)) << "name of a folder";
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_EQ(records(), table);
}
