// The port layer on this system: files read and written whole, folders,
// names.
#include <gtest/gtest.h>

#ifdef _WIN32
#include "hardening/faults.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "port/port.h"
#include "support/scratch.h"

namespace {

using namespace land::port;

// The reason a failed call gave is the system's text for the failure:
// strerror's on POSIX systems, the message of the error code on Windows (the
// port layer drops its closing full stop), or "error <code>" for a code the
// system has no text for.
#ifdef _WIN32
#define EXPECT_SYSTEM_ERROR(err, posixError, windowsError) EXPECT_PRED2(isSystemText, err, windowsError)
bool isSystemText(const std::string &err, DWORD code) {
  char buf[512] = {};
  if (!FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buf, sizeof buf,
                      nullptr))
    return err == "error " + std::to_string(code);
  return !err.empty() && std::string(buf).rfind(err, 0) == 0;
}
#else
#define EXPECT_SYSTEM_ERROR(err, posixError, windowsError) EXPECT_EQ(err, std::strerror(posixError))
#endif

class PortFiles : public testing::Test {
 protected:
  std::string at(const std::string &name) const { return joinPath(dir, name); }
  // The names in the folder, sorted, to see that no temporary file is left.
  std::string listing() const {
    std::vector<DirEntry> e;
    listDirectory(dir, e);
    std::vector<std::string> names;
    for (auto &x : e) names.push_back(x.name);
    std::sort(names.begin(), names.end());
    std::string r;
    for (auto &n : names) r += n + ";";
    return r;
  }
  landtest::TempDir scratch{"land_port"};
  const std::string dir = scratch.str();
};

TEST_F(PortFiles, WritesWholeAndReplaces) {
  std::string err;
  ASSERT_TRUE(writeFileAtomic(at("a.txt"), "first", &err)) << err;
  ASSERT_TRUE(writeFileAtomic(at("a.txt"), "second", &err)) << err;
  std::string data;
  ASSERT_TRUE(readFile(at("a.txt"), data, &err)) << err;
  EXPECT_EQ(data, "second");
  EXPECT_EQ(listing(), "a.txt;");
  EXPECT_EQ(kindOf(at("a.txt")), FileKind::Regular);
  EXPECT_EQ(kindOf(dir), FileKind::Directory);
  EXPECT_EQ(kindOf(at("none")), FileKind::None);
}

TEST_F(PortFiles, RefusesWhatIsNotARegularFile) {
  std::string data = "stale", err;
  EXPECT_FALSE(readFile(dir, data, &err));
  EXPECT_SYSTEM_ERROR(err, EISDIR, ERROR_DIRECTORY);
  EXPECT_EQ(data, "");
  EXPECT_FALSE(readFile(at("missing"), data, &err));
  EXPECT_SYSTEM_ERROR(err, ENOENT, ERROR_FILE_NOT_FOUND);
#ifdef _WIN32
  // A device is refused.
  EXPECT_FALSE(readFile("NUL", data, &err));
  EXPECT_SYSTEM_ERROR(err, 0, ERROR_BAD_FILE_TYPE);
  EXPECT_EQ(kindOf("NUL"), FileKind::Other);
#else
  // A pipe without a writer is refused at once instead of blocking.
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(readFile(at("fifo"), data, &err));
  EXPECT_EQ(kindOf(at("fifo")), FileKind::Other);
#endif
  // Larger than the limit.
  ASSERT_TRUE(writeFileAtomic(at("big"), std::string(1000, 'x')));
  EXPECT_FALSE(readFile(at("big"), data, &err, 999));
  EXPECT_SYSTEM_ERROR(err, EFBIG, ERROR_FILE_TOO_LARGE);
  EXPECT_TRUE(readFile(at("big"), data, &err, 1000));
}

TEST_F(PortFiles, AFailedWriteLeavesNothingBehind) {
  std::string err;
  EXPECT_FALSE(writeFileAtomic(at(joinPath(joinPath("no", "such"), "folder.txt")), "x", &err));
  EXPECT_SYSTEM_ERROR(err, ENOENT, ERROR_PATH_NOT_FOUND);
  // Onto a folder's name: the rename fails, the temporary file goes.
  ASSERT_TRUE(std::filesystem::create_directory(at("sub")));
  EXPECT_FALSE(writeFileAtomic(at("sub"), "x", &err));
  EXPECT_EQ(listing(), "sub;");
  EXPECT_FALSE(writeFileAtomic("", "x", &err));
}

#ifndef _WIN32
// Temporary files a killed process of the same number left (the names this
// process would choose next) trip neither a save nor a pair save, and stay.
TEST_F(PortFiles, LeftoverTemporariesOfTheSameNumberArePassedOver) {
  char name[64];
  for (unsigned n = 0; n < 4096; ++n) {
    std::snprintf(name, sizeof name, ".~land%x_%x.tmp", static_cast<unsigned>(::getpid()), n);
    ASSERT_TRUE(writeFileAtomic(at(name), "left")) << name;
  }
  std::string err;
  std::vector<DirEntry> before;
  listDirectory(dir, before);
  ASSERT_TRUE(writeFileAtomic(at("a.txt"), "new", &err)) << err;
  std::string tmp1, tmp2;
  ASSERT_TRUE(writeTempBeside(at("p.1"), "one", tmp1, &err)) << err;
  ASSERT_TRUE(writeTempBeside(at("p.2"), "two", tmp2, &err)) << err;
  ASSERT_TRUE(replaceFilePair(tmp1, at("p.1"), tmp2, at("p.2"), &err)) << err;
  std::vector<DirEntry> after;
  listDirectory(dir, after);
  EXPECT_EQ(after.size(), before.size() + 3) << "the new files and nothing else";
  std::string data;
  ASSERT_TRUE(readFile(at(name), data));
  EXPECT_EQ(data, "left");
  ASSERT_TRUE(readFile(at("p.2"), data));
  EXPECT_EQ(data, "two");
}
#endif

#ifdef _WIN32
// An earlier file with the read-only attribute, or one another program holds
// open without sharing, is not replaced: the write fails with the reason,
// the file keeps its bytes and the temporary file goes.
TEST_F(PortFiles, AReadOnlyOrHeldFileIsNotReplaced) {
  ASSERT_TRUE(writeFileAtomic(at("a.txt"), "earlier"));
  std::string err, data;
  {
    landtest::ReadOnlyFile readOnly(at("a.txt"));
    ASSERT_TRUE(readOnly.set());
    EXPECT_FALSE(writeFileAtomic(at("a.txt"), "new", &err));
    EXPECT_SYSTEM_ERROR(err, 0, ERROR_ACCESS_DENIED);
    EXPECT_EQ(kindOf(at("a.txt")), FileKind::Regular);
  }
  {
    landtest::HeldOpen held(at("a.txt"));
    ASSERT_TRUE(held.held());
    err.clear();
    EXPECT_FALSE(writeFileAtomic(at("a.txt"), "new", &err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(kindOf(at("a.txt")), FileKind::Regular);
    EXPECT_FALSE(readFile(at("a.txt"), data, &err));
  }
  EXPECT_EQ(listing(), "a.txt;");
  ASSERT_TRUE(readFile(at("a.txt"), data, &err)) << err;
  EXPECT_EQ(data, "earlier");
}

// A device is written into, never replaced.
TEST_F(PortFiles, ADeviceIsWrittenInto) {
  std::string err;
  EXPECT_TRUE(writeFileAtomic("NUL", "x", &err)) << err;
  EXPECT_EQ(kindOf("NUL"), FileKind::Other);
  EXPECT_EQ(tempNameBeside("NUL").rfind(tempDirectory(), 0), 0u);
}
#else
TEST_F(PortFiles, ALinkKeepsPointingAtItsReplacedTarget) {
  ASSERT_TRUE(writeFileAtomic(at("target.txt"), "old"));
  ASSERT_EQ(::symlink("target.txt", at("link.txt").c_str()), 0);
  std::string err, data;
  ASSERT_TRUE(writeFileAtomic(at("link.txt"), "new", &err)) << err;
  struct stat st;
  ASSERT_EQ(::lstat(at("link.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_TRUE(readFile(at("target.txt"), data));
  EXPECT_EQ(data, "new");
  // A link to a file not there yet creates it.
  ASSERT_EQ(::symlink("later.txt", at("dangling").c_str()), 0);
  ASSERT_TRUE(writeFileAtomic(at("dangling"), "made", &err)) << err;
  ASSERT_TRUE(readFile(at("later.txt"), data));
  EXPECT_EQ(data, "made");
}
#endif

TEST_F(PortFiles, ANameAsLongAsTheFolderAllowsIsWritten) {
  std::string name(255, 'n');
  std::string err;
  ASSERT_TRUE(writeFileAtomic(at(name), "x", &err)) << err;
  EXPECT_EQ(listing(), name + ";");
  EXPECT_LT(tempNameBeside(at(name)).size(), at(name).size());
}

TEST_F(PortFiles, EightBitNamesComeBackAsTheSameBytes) {
  const std::string name = "th\xb8nh_\xf5.txt";  // TCVN3 bytes
  ASSERT_TRUE(writeFileAtomic(at(name), "x"));
  EXPECT_EQ(listing(), name + ";");
  std::vector<DirEntry> e;
  ASSERT_TRUE(listDirectory(dir, e));
  ASSERT_EQ(e.size(), 1u);
  EXPECT_FALSE(e[0].isDirectory);
}

TEST(PortPaths, Normalise) {
#ifdef _WIN32
  EXPECT_EQ(absolutePath("C:\\a\\.\\b\\\\c\\..\\d\\"), "C:\\a\\b\\d");
  EXPECT_EQ(absolutePath("C:/a/b"), "C:\\a\\b");
  EXPECT_EQ(absolutePath("C:\\.."), "C:\\");
  EXPECT_EQ(absolutePath("x"), joinPath(currentDirectory(), "x"));
  EXPECT_EQ(parentOf("C:\\a\\b"), "C:\\a");
  EXPECT_EQ(parentOf("C:\\"), "C:\\");
  EXPECT_EQ(joinPath("C:\\a\\", "b"), "C:\\a\\b");
  EXPECT_EQ(joinPath("C:\\a", "b"), "C:\\a\\b");
  EXPECT_EQ(joinPath("c:", "b"), "c:b");  // the current folder of drive c:
  EXPECT_EQ(rootOf("C:\\a\\b"), "C:\\");
  EXPECT_EQ(rootOf("\\\\server\\share\\a"), "\\\\server\\share\\");
  const std::vector<std::string> d = drives();
  EXPECT_NE(std::find(d.begin(), d.end(), "c:"), d.end());
  EXPECT_TRUE(std::is_sorted(d.begin(), d.end()));
#else
  EXPECT_EQ(absolutePath("/a/./b//c/../d/"), "/a/b/d");
  EXPECT_EQ(absolutePath("/.."), "/");
  EXPECT_EQ(absolutePath("x"), joinPath(currentDirectory(), "x"));
  EXPECT_EQ(parentOf("/a/b"), "/a");
  EXPECT_EQ(parentOf("/"), "/");
  EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(rootOf("/a/b"), "/");
  EXPECT_EQ(drives(), std::vector<std::string>{"/"});
#endif
}

TEST(PortClock, NeverGoesBack) {
  std::uint64_t a = steadyMillis(), b = steadyMillis();
  EXPECT_LE(a, b);
}

}  // namespace
