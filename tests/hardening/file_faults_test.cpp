// Every command of landreg that writes a file, against the faults of the file
// system: a name that is a folder, and on Linux a folder that may not be
// written into and a full disk (each with an earlier file of that name) and
// a full device; on Windows an earlier file with the read-only attribute and
// one that another program holds open without sharing. The user is told (a
// message naming the file), the earlier file stays as it was, no temporary
// file is left, and the tables are unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/vntext.h"
#include "hardening/faults.h"
#include "hardening/register_commands.h"
#include "hardening/writers.h"
#include "support/lib.h"
#include "support/recorder.h"

namespace fs = std::filesystem;
using landtest::Lib;
using landtest::Recorder;
using landtest::click;
using landtest::fillRegister;
using landtest::inEditor;
using landtest::snapshot;

using landtest::lib;
using landtest::Writer;
using landtest::writers;

namespace {

enum class Fault { LockedFolder, FullDisk, FullDevice, FolderName, ReadOnlyFile, HeldOpen };

const char *faultName(Fault f) {
  switch (f) {
    case Fault::LockedFolder: return "LockedFolder";
    case Fault::FullDisk: return "FullDisk";
    case Fault::FullDevice: return "FullDevice";
    case Fault::FolderName: return "FolderName";
    case Fault::ReadOnlyFile: return "ReadOnlyFile";
    case Fault::HeldOpen: return "HeldOpen";
  }
  return "";
}

// Faults that keep an earlier file of the name, in a folder of its own.
bool keepsEarlierFile(Fault f) { return f != Fault::FullDevice && f != Fault::FolderName; }

// What holds the earlier files in their fault while the command writes.
struct Holders {
#ifdef _WIN32
  std::vector<std::unique_ptr<landtest::ReadOnlyFile>> readOnly;
  std::vector<std::unique_ptr<landtest::HeldOpen>> held;

  void hold(Fault fault, const std::string &path) {
    if (fault == Fault::ReadOnlyFile) {
      readOnly.push_back(std::make_unique<landtest::ReadOnlyFile>(path));
      EXPECT_TRUE(readOnly.back()->set()) << path;
    } else if (fault == Fault::HeldOpen) {
      held.push_back(std::make_unique<landtest::HeldOpen>(path));
      EXPECT_TRUE(held.back()->held()) << path;
    }
  }
#else
  void hold(Fault, const std::string &) {}
#endif
};

// Runs one writer against one fault and checks what the user and the files see.
void check(const Writer &w, Fault fault) {
  SCOPED_TRACE(std::string(w.name) + ", " + faultName(fault));
  lib().FreeFormBd1();
  landtest::Scratch s("land_faults");
  std::string base;
  std::map<std::string, std::string> before;  // earlier files and their bytes
  Holders holders;
  if (keepsEarlierFile(fault)) {
    base = land::port::joinPath(s.lockedFolder(), w.stem);
    for (const std::string &x : w.suffixes) {
      if (w.earlier) w.earlier(base + x);
      else landtest::spit(base + x, "earlier " + x);
      before[base + x] = landtest::slurp(base + x);
    }
#ifndef _WIN32
    if (fault == Fault::LockedFolder) s.lock();
#endif
  } else {
    base = s.path(w.stem);
    for (const std::string &x : w.suffixes) {
      if (fault == Fault::FolderName) {
        fs::create_directories(base + x);
      } else {
#ifndef _WIN32
        std::string dev = s.fullDevice();
        if (dev == "/dev/full") GTEST_SKIP() << "no device node can be made here";
        fs::rename(dev, base + x);
#endif
      }
    }
  }
  w.fill();
  std::map<std::string, std::string> tables;
  for (const std::string &t : w.tables) tables[t] = snapshot(t);
  {
#ifndef _WIN32
    landtest::NoPermissionOverride asUser;
#endif
    for (const auto &[path, bytes] : before) holders.hold(fault, path);
    Recorder rec(lib());
#ifndef _WIN32
    if (fault == Fault::FullDisk) {
      landtest::NoRoomForFiles full;
      w.write(rec, base);
    } else {
      w.write(rec, base);
    }
#else
    w.write(rec, base);
#endif
    bool told = false;
    for (const std::string &m : rec.messages()) told |= m.find(base) != std::string::npos;
    EXPECT_TRUE(told) << "no message names the file; messages: " << rec.messages().size();
  }
  holders = Holders();
  for (const auto &[path, bytes] : before) EXPECT_EQ(landtest::slurp(path), bytes) << path;
  for (const std::string &x : w.suffixes) {
    if (fault == Fault::FolderName) {
      EXPECT_TRUE(fs::is_directory(base + x));
    }
#ifndef _WIN32
    if (fault == Fault::FullDevice) {
      EXPECT_TRUE(fs::is_character_file(base + x));
    }
#endif
  }
  if (keepsEarlierFile(fault)) {
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(base).parent_path()), {}),
              static_cast<long>(w.suffixes.size()));
  }
  for (const auto &[t, snap] : tables) EXPECT_EQ(snapshot(t), snap) << t;
}

class FileFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(FileFaults, EveryWriterTellsTheUserAndKeepsFilesAndTables) {
  for (const Writer &w : writers()) check(w, GetParam());
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(Faults, FileFaults,
                         ::testing::Values(Fault::ReadOnlyFile, Fault::HeldOpen, Fault::FolderName),
#else
INSTANTIATE_TEST_SUITE_P(Faults, FileFaults,
                         ::testing::Values(Fault::LockedFolder, Fault::FullDisk, Fault::FullDevice,
                                           Fault::FolderName),
#endif
                         [](const auto &info) { return std::string(faultName(info.param)); });

}  // namespace

// On Linux only: Windows limits a whole path to 260 characters (a name that
// long leaves no room for its folder), and its symbolic links need a
// privilege.
#ifndef _WIN32
namespace {

// No temporary file of a writer is left in folder.
bool noTemporaryFiles(const fs::path &folder) {
  for (const auto &e : fs::directory_iterator(folder))
    if (e.path().filename().string().find("~land") != std::string::npos) return false;
  return true;
}

// Every writer under a name as long as a folder allows (249 bytes with its
// longest suffix, which leaves no room for a temporary name that adds to
// it), and through symbolic links (relative ones, into another folder):
// the file is written without a write failure, the link stays a link and its
// target gets the new content.
TEST(FileNames, EveryWriterWritesUnderALongNameAndThroughALink) {
  for (const Writer &w : writers()) {
    SCOPED_TRACE(w.name);
    for (bool link : {false, true}) {
      SCOPED_TRACE(link ? "link" : "long name");
      if (!link && std::string(w.stem) != "out") continue;  // a fixed name
      lib().FreeFormBd1();
      landtest::Scratch s("land_names");
      std::size_t longest = 0;
      for (const std::string &x : w.suffixes) longest = std::max(longest, x.size());
      const std::string stem = link ? std::string(w.stem) : std::string(249 - longest, 'n');
      fs::create_directories(s.dir() / "here");
      fs::create_directories(s.dir() / "real");
      const std::string base = land::port::joinPath((s.dir() / "here").string(), stem);
      std::map<std::string, std::string> earlier;  // target and its bytes
      if (link) {
        for (const std::string &x : w.suffixes) {
          const std::string target = land::port::joinPath((s.dir() / "real").string(), stem + x);
          if (w.earlier) w.earlier(target);
          else landtest::spit(target, "earlier " + x);
          earlier[target] = landtest::slurp(target);
          fs::create_symlink(fs::path("..") / "real" / (stem + x), base + x);
        }
      }
      w.fill();
      Recorder rec(lib());
      w.write(rec, base);
      for (const std::string &m : rec.messages()) EXPECT_EQ(m.find(TV3("Không ghi được file")), std::string::npos) << m;
      for (const std::string &x : w.suffixes) {
        EXPECT_TRUE(fs::is_regular_file(base + x)) << x;
        EXPECT_EQ(fs::is_symlink(base + x), link) << x;
      }
      for (const auto &[target, bytes] : earlier) {
        EXPECT_NE(landtest::slurp(target), bytes) << target;
        EXPECT_FALSE(landtest::slurp(target).empty()) << target;
      }
      EXPECT_TRUE(noTemporaryFiles(s.dir() / "here"));
      EXPECT_TRUE(noTemporaryFiles(s.dir() / "real"));
    }
  }
}

}  // namespace
#endif
