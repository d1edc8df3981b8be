#include <gtest/gtest.h>

#include <string>

#include "base/file_failure.h"
#include "base/file_io.h"
#include "base/vntext.h"
#include "hardening/faults.h"

using namespace land::base;

namespace {

#ifndef _WIN32
bool isCharDevice(const std::string &p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}
#endif

}  // namespace

#ifndef _WIN32
// A full device keeps being the device: the write fails with the device's
// error and nothing is renamed over it, whether the data is written at once
// or through a temporary file of the caller (table and workbook files).
TEST(FileIo, FullDeviceIsWrittenIntoNeverReplaced) {
  landtest::Scratch s("land_file_io");
  std::string dev = s.fullDevice();
  std::string error;
  EXPECT_FALSE(writeFileAtomic(dev, "data", &error));
  EXPECT_EQ(error, "No space left on device");
  EXPECT_TRUE(isCharDevice(dev));

  std::string tmp = tempNameBeside(dev);
  EXPECT_NE(tmp.rfind(dev, 0), 0u) << tmp;  // not beside the device
  landtest::spit(tmp, "data");
  error.clear();
  EXPECT_FALSE(replaceFile(tmp, dev, &error));
  EXPECT_EQ(error, "No space left on device");
  EXPECT_TRUE(isCharDevice(dev));
  EXPECT_FALSE(fileExists(tmp));

  EXPECT_TRUE(writeFileAtomic("/dev/null", "data", &error));
}
#else
// The null device is written into, never replaced, also through a temporary
// file of the caller, which is made in the temporary folder.
TEST(FileIo, NullDeviceIsWrittenIntoNeverReplaced) {
  std::string error;
  EXPECT_TRUE(writeFileAtomic("NUL", "data", &error)) << error;
  std::string tmp = tempNameBeside("NUL");
  EXPECT_EQ(tmp.rfind(land::port::tempDirectory(), 0), 0u) << tmp;
  landtest::spit(tmp, "data");
  EXPECT_TRUE(replaceFile(tmp, "NUL", &error)) << error;
  EXPECT_FALSE(fileExists(tmp));
}
#endif

// A folder of that name, or a folder that may not be written into: false with
// the reason, the folder and the earlier file as they were, no temporary left.
TEST(FileIo, UnwritableTargetsLeaveEverythingAsItWas) {
  landtest::Scratch s("land_file_io");
  std::string folder = s.path("folder");
  std::filesystem::create_directories(folder);
  std::string error;
  EXPECT_FALSE(writeFileAtomic(folder, "data", &error));
#ifndef _WIN32
  EXPECT_EQ(error, "Is a directory");
#else
  EXPECT_FALSE(error.empty());
#endif
  EXPECT_TRUE(std::filesystem::is_directory(folder));

#ifndef _WIN32
  std::string locked = s.lockedFolder();
  landtest::spit(locked + "/old.txt", "earlier");
  s.lock();
  {
    landtest::NoPermissionOverride asUser;
    EXPECT_FALSE(writeFileAtomic(locked + "/old.txt", "new", &error));
    EXPECT_EQ(error, "Permission denied");
  }
  EXPECT_EQ(landtest::slurp(locked + "/old.txt"), "earlier");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.dir()), {}), 2);
#endif
}

#ifndef _WIN32
// A read that fails gives the system's reason; a read that succeeds leaves
// the reason alone.
TEST(FileIo, FailedReadsGiveTheSystemsReason) {
  landtest::Scratch s("land_file_io");
  std::string data = "stale", error;
  EXPECT_FALSE(readFile(s.path("missing.txt"), data, &error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_TRUE(data.empty());

  std::string locked = s.lockedFolder();
  landtest::spit(locked + "/in.txt", "x");
  std::filesystem::permissions(locked + "/in.txt", std::filesystem::perms::none);
  {
    landtest::NoPermissionOverride asUser;
    EXPECT_FALSE(readFile(locked + "/in.txt", data, &error));
    EXPECT_EQ(error, "Permission denied");
  }

  landtest::spit(s.path("ok.txt"), "line\r\n");
  error = "kept";
  EXPECT_TRUE(readFile(s.path("ok.txt"), data, &error));
  EXPECT_EQ(data, "line\r\n");
  EXPECT_EQ(error, "kept");
}
#endif

// Every family's read or write failure: the system's wording, the file's
// name, then the reason on a line of its own when there is one.
TEST(FileFailure, WordingNameAndReason) {
  const struct {
    FileAccess access;
    const char *path, *reason;
    std::string text;
  } cases[] = {
      {FileAccess::Read, "a.txt", "", std::string(TV3("Không đọc được file ")) + "a.txt"},
      {FileAccess::Read, "/d/a.cds", "Is a directory", std::string(TV3("Không đọc được file ")) + "/d/a.cds\rIs a directory"},
      {FileAccess::Write, "b.txt", "No space left on device",
       std::string(TV3("Không ghi được file ")) + "b.txt\rNo space left on device"},
      // A reason that quotes the name (the table layer's) adds only what follows it.
      {FileAccess::Read, "/d/r.cd1", "Cannot load table 'cds1' from \"/d/r.cd1\": not a table file",
       std::string(TV3("Không đọc được file ")) + "/d/r.cd1\rnot a table file"},
      {FileAccess::Read, "/d/r.cd1", "Cannot load table 'cds1' from \"/d/r.cd1\"",
       std::string(TV3("Không đọc được file ")) + "/d/r.cd1"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(fileFailureText(c.access, c.path, c.reason), c.text);
  }
}

#ifdef _WIN32
// An earlier file with the read-only attribute, or one another program holds
// open without sharing: the write fails with the reason, whether written at
// once or through a temporary file of the caller; the file keeps its bytes
// and no temporary file is left.
TEST(FileIo, ReadOnlyOrHeldFilesAreNotReplaced) {
  landtest::Scratch s("land_file_io");
  const std::string old = s.path("old.txt");
  landtest::spit(old, "earlier");
  auto refused = [&](const char *what) {
    SCOPED_TRACE(what);
    std::string error;
    EXPECT_FALSE(writeFileAtomic(old, "new", &error));
    EXPECT_FALSE(error.empty());
    std::string tmp = tempNameBeside(old);
    landtest::spit(tmp, "new");
    error.clear();
    EXPECT_FALSE(replaceFile(tmp, old, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fileExists(tmp));
  };
  {
    landtest::ReadOnlyFile readOnly(old);
    ASSERT_TRUE(readOnly.set());
    refused("read-only");
  }
  {
    landtest::HeldOpen held(old);
    ASSERT_TRUE(held.held());
    refused("held open");
  }
  EXPECT_EQ(landtest::slurp(old), "earlier");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.dir()), {}), 1);
  // Once free again the file is replaced.
  EXPECT_TRUE(writeFileAtomic(old, "new"));
  EXPECT_EQ(landtest::slurp(old), "new");
}
#endif
