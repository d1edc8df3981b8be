// File system controls over a real directory, and timers run at idle points.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/scratch.h"
#include "ui/ui.h"

using namespace land::ui;
namespace fs = std::filesystem;

namespace {

// Points linked drive, directory and file lists at a real temporary tree, then runs a timer by
// calling runIdle by hand. TempDir creates the tree and removes it when it goes out of scope, so a
// test declares it before the form that reads it. Changing the directory refills the file list
// through the links set in TFfiles.
struct TempDir {
  fs::path path;
  TempDir() {
    path = landtest::makeTempDir("landui_files");
    fs::create_directories(path / "sub");
    // The names cover an extension in capitals, one longer than the mask, and a dot file that
    // stays unlisted although *.dta fits it.
    for (const char *n : {"b.DAT", "a.dta", "c.txt", "d.dtax", ".hidden.dta"}) std::ofstream(path / n) << "x";
    std::ofstream(path / "sub" / "e.dta") << "x";
  }
  ~TempDir() { fs::remove_all(path); }
};

struct TFfiles : Form {
  TFfiles() : Form("TFfiles") {
    DCB1.dirList = &DLB1;
    DLB1.driveBox = &DCB1;
    DLB1.fileList = &FLB1;
    FLB1.multiSelect = true;
  }
  DriveComboBox DCB1{*this, "DCB1"};
  DirectoryListBox DLB1{*this, "DLB1"};
  FileListBox FLB1{*this, "FLB1"};
};

}  // namespace

TEST(Files, MasksIgnoreCaseAndListsFollowTheDirectory) {
  struct Case {
    const char *name, *masks;
    bool match;
  } cases[] = {
      {"a.dta", "*.dta;*.dat", true}, {"B.DAT", "*.dta;*.dat", true}, {"c.txt", "*.dta;*.dat", false},
      {"d.dtax", "*.dta", false},     {"noext", "*.*", true},         {"x1.dwg", "x?.DWG", true},
  };
  for (auto &c : cases) EXPECT_EQ(matchesMask(c.name, c.masks), c.match) << c.name << " " << c.masks;

  TempDir dir;
  TFfiles f;
  f.FLB1.setMask("*.dta;*.dat");
  ASSERT_TRUE(f.DLB1.setDirectory(dir.path.string()));
  EXPECT_EQ(f.FLB1.items().text(), "a.dta\nb.DAT");
  EXPECT_EQ(f.DLB1.items().text(), "sub");
  f.show();
  EXPECT_TRUE(automationSet("TFfiles.FLB1.Selected[0]", "1"));
  // With multiSelect on, the second selection keeps the first.
  EXPECT_TRUE(automationSet("TFfiles.FLB1.Selected[1]", "1"));
  EXPECT_EQ(f.FLB1.selectedFiles(),
            (std::vector<std::string>{(dir.path / "a.dta").string(), (dir.path / "b.DAT").string()}));
  // Opening a directory refills the file list under the same mask and drops the old selection.
  EXPECT_TRUE(automationDo("TFfiles.DLB1", "open sub"));
  EXPECT_EQ(f.FLB1.items().text(), "e.dta");
  EXPECT_EQ(f.FLB1.selCount(), 0);
  EXPECT_TRUE(automationDo("TFfiles.FLB1", "selectall"));
  EXPECT_EQ(automationGet("TFfiles.FLB1.SelectedFiles").value_or(""), (dir.path / "sub" / "e.dta").string());
  EXPECT_TRUE(automationDo("TFfiles.DLB1", "up"));
  EXPECT_EQ(f.DLB1.directory(), dir.path.string());
  EXPECT_FALSE(f.DLB1.setDirectory((dir.path / "missing").string()));
  EXPECT_EQ(f.DCB1.drive(), land::port::rootOf(dir.path.string()));
}

TEST(Timers, RunAtIdlePointsOnceDue) {
  struct TFt : Form {
    TFt() : Form("TFt") {}
    Timer T1{*this, "T1", 40};
  } f;
  std::vector<std::string> log;
  f.T1.onTimer = [&] {
    log.push_back("tick");
    // Work posted by a tick runs within the same runIdle, so one call logs both entries.
    post([&] { log.push_back("posted"); });
  };
  // The 40 ms have not passed yet, so nothing runs.
  runIdle();
  EXPECT_TRUE(log.empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  runIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "posted"}));
  runIdle();
  EXPECT_EQ(log.size(), 2u) << "not due again yet";
  f.T1.setEnabled(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_FALSE(automationDo("TFt.T1", "fire"));
  EXPECT_EQ(log.size(), 2u);
  f.T1.setEnabled(true);
  // Firing by hand does not wait for the interval. It runs the tick and its posted work, taking
  // the log from 2 to 4.
  EXPECT_TRUE(automationDo("TFt.T1", "fire"));
  EXPECT_EQ(log.size(), 4u);
}
