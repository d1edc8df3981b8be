// The port layer on this system: files read and written whole, folders,
// names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "port/port.h"

namespace {

using namespace land::port;

class PortFiles : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/land_port_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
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
  std::string dir;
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
  EXPECT_EQ(err, std::strerror(EISDIR));
  EXPECT_EQ(data, "");
  EXPECT_FALSE(readFile(at("missing"), data, &err));
  EXPECT_EQ(err, std::strerror(ENOENT));
  // A pipe without a writer is refused at once instead of blocking.
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(readFile(at("fifo"), data, &err));
  EXPECT_EQ(kindOf(at("fifo")), FileKind::Other);
  // Larger than the limit.
  ASSERT_TRUE(writeFileAtomic(at("big"), std::string(1000, 'x')));
  EXPECT_FALSE(readFile(at("big"), data, &err, 999));
  EXPECT_EQ(err, std::strerror(EFBIG));
  EXPECT_TRUE(readFile(at("big"), data, &err, 1000));
}

TEST_F(PortFiles, AFailedWriteLeavesNothingBehind) {
  std::string err;
  EXPECT_FALSE(writeFileAtomic(at("no/such/folder.txt"), "x", &err));
  EXPECT_EQ(err, std::strerror(ENOENT));
  // Onto a folder's name: the rename fails, the temporary file goes.
  ASSERT_EQ(::mkdir(at("sub").c_str(), 0700), 0);
  EXPECT_FALSE(writeFileAtomic(at("sub"), "x", &err));
  EXPECT_EQ(listing(), "sub;");
  EXPECT_FALSE(writeFileAtomic("", "x", &err));
}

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
  EXPECT_EQ(absolutePath("/a/./b//c/../d/"), "/a/b/d");
  EXPECT_EQ(absolutePath("/.."), "/");
  EXPECT_EQ(absolutePath("x"), joinPath(currentDirectory(), "x"));
  EXPECT_EQ(parentOf("/a/b"), "/a");
  EXPECT_EQ(parentOf("/"), "/");
  EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(rootOf("/a/b"), "/");
  EXPECT_EQ(drives(), std::vector<std::string>{"/"});
}

TEST(PortClock, NeverGoesBack) {
  std::uint64_t a = steadyMillis(), b = steadyMillis();
  EXPECT_LE(a, b);
}

}  // namespace
