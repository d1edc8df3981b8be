// The POSIX side of the port layer.
#include "port/port.h"
#include "port/file_pair.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace land::port {
namespace {

// Reads, writes and replaces files through POSIX calls, and answers questions about paths,
// folders, locale, memory and time. New content goes into a temporary file in the target's own
// folder: TempFile is opened, written and finished, and then replaceFile renames it over the
// target, so a reader of the name finds either the old content or the new. Devices and pipes
// cannot be replaced that way and are written in place. The fail helpers keep the error code in
// this variable, one per thread, and lastErrorText turns it into text later.
thread_local int g_lastError = 0;

// Returns false so that a caller can report and leave in one expression. It reads errno, so it has
// to run before any close or unlink that could overwrite the code of the call that failed.
bool fail(std::string *error) {
  g_lastError = errno;
  if (error) *error = std::strerror(errno);
  return false;
}

// For failures found by the code itself, where no system call has set errno.
bool fail(std::string *error, int code) {
  errno = code;
  return fail(error);
}

// Loops because write may take fewer bytes than asked for, and starts again when a signal
// interrupts it before anything was written. Empty data succeeds without a system call.
bool writeAll(int fd, const char *p, std::size_t left, std::string *error) {
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(error);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes data into the device or pipe path.
bool writeInto(const std::string &path, std::string_view data, std::string *error) {
  // There is no O_CREAT: the path must exist already, and a name that has vanished gives an error
  // instead of a new regular file.
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return fail(error);
  bool ok = writeAll(fd, data.data(), data.size(), error);
  // A failed close counts as a failed write, but an earlier write error keeps its own message.
  if (::close(fd) != 0 && ok) ok = fail(error);
  return ok;
}

// The file a name stands for: a symbolic link is followed to its target (also
// one that does not exist yet), so a writer replaces the target in its own
// folder and leaves the link in place.
std::string followLinks(const std::string &path) {
  std::string p = path;
  // The limit on hops ends the walk when links form a circle; the name reached by then is
  // returned, still a link.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char buf[PATH_MAX];
    ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
    // An empty result must leave here too, since target.front() below needs at least one
    // character. readlink adds no terminator, so n gives the length.
    if (n <= 0) return p;
    std::string target(buf, static_cast<std::size_t>(n));
    // A relative target counts from the folder of the link, not from the current directory: a link
    // /a/b holding "c/d" leads to /a/c/d.
    if (target.front() != '/') {
      std::size_t slash = p.rfind('/');
      target = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + target;
    }
    p = target;
  }
  return p;
}

// Gives "." for "x", "/" for "/x" and "/a" for "/a/x", so the result can be opened as a folder in
// each case.
std::string folderOf(const std::string &path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// stat follows symbolic links, so a link has the kind of its target and a dangling one is None.
// The writers test for Other alone, which lets a missing target pass as an ordinary file to
// create.
FileKind kindOf(const std::string &path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return FileKind::None;
  if (S_ISREG(st.st_mode)) return FileKind::Regular;
  if (S_ISDIR(st.st_mode)) return FileKind::Directory;
  return FileKind::Other;
}

bool readFile(const std::string &path, std::string &data, std::string *error, std::size_t limit) {
  data.clear();
  // Without blocking: a pipe with no writer must not hang the host.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(error);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    // The error is recorded before close, which may change errno.
    fail(error);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(error, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  }
  // Checked before reserve, so an oversized file costs no memory. A file of exactly limit bytes is
  // accepted.
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    ::close(fd);
    return fail(error, EFBIG);
  }
  data.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(error);
      ::close(fd);
      data.clear();
      return false;
    }
    if (n == 0) break;
    // The size is tested again while reading because the file may have grown since fstat. On this
    // and the read error, data is emptied so that no partial content reaches the caller.
    if (data.size() + static_cast<std::size_t>(n) > limit) {
      ::close(fd);
      data.clear();
      return fail(error, EFBIG);
    }
    data.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

std::string tempNameBeside(const std::string &path) {
  static std::atomic<unsigned> counter{0};
  std::string target = followLinks(path);
  // Beside a device there is no place for a file (and nothing to rename over).
  std::string dir = kindOf(target) == FileKind::Other ? tempDirectory() : folderOf(target);
  // A short name of fixed length, so a target whose name is as long as the
  // folder allows still gets its temporary file; never the name of a file
  // already there (one left by a process of the same number that was killed).
  for (;;) {
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".~land%x_%x.tmp", static_cast<unsigned>(::getpid()),
                  counter.fetch_add(1));
    std::string name = joinPath(dir, suffix);
    struct stat st;
    // Any lstat failure ends the search, a missing folder included; the creation in TempFile::open
    // then reports that error.
    if (::lstat(name.c_str(), &st) != 0) return name;
  }
}

// Takes over tmp: it is renamed to the target, or removed on failure. For a device its content is
// copied across and tmp is removed either way.
bool replaceFile(const std::string &tmp, const std::string &path, std::string *error) {
  std::string target = followLinks(path);
  if (kindOf(target) == FileKind::Other) {
    std::string data;
    bool ok = readFile(tmp, data, error);
    ok = ok && writeInto(target, data, error);
    ::unlink(tmp.c_str());
    return ok;
  }
  if (!detail::renameOver(tmp, target, error)) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool TempFile::open(const std::string &path, std::string *error) {
  // An object can be used again: a file still open from before is closed and deleted first.
  discard();
  int fd = -1;
  // A name taken between the choice and the creation is passed over.
  do {
    name_ = tempNameBeside(path);
    // O_EXCL makes creation fail if the name exists, even as a symbolic link, so the file opened
    // here is a new one.
    fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EEXIST);
  if (fd < 0) return fail(error);
  handle_ = fd;
  return true;
}

bool TempFile::write(std::string_view data, std::string *error) {
  if (handle_ < 0) return fail(error, EBADF);
  const int fd = static_cast<int>(handle_);
  // After a failed write the temporary file is gone and handle_ is -1, so later calls to write or
  // finish fail with EBADF.
  if (!writeAll(fd, data.data(), data.size(), error)) {
    discard();
    return false;
  }
#ifdef SYNC_FILE_RANGE_WRITE
  // Start writing this piece to the disk now, so that finish() waits for
  // less (a hint: finish() flushes the whole file whatever it did).
  const off_t end = ::lseek(fd, 0, SEEK_CUR);
  if (end > 0) ::sync_file_range(fd, end - static_cast<off_t>(data.size()), static_cast<off_t>(data.size()), SYNC_FILE_RANGE_WRITE);
#endif
  return true;
}

// Closes the file but leaves it on disk under name_, ready for replaceFile. The flush comes before
// the rename so that, after a crash, the target's name cannot point at content that never reached
// the disk.
bool TempFile::finish(std::string *error) {
  if (handle_ < 0) return fail(error, EBADF);
  const int fd = static_cast<int>(handle_);
  // Cleared first, so a later discard() does nothing: it neither closes the descriptor twice nor
  // deletes the finished file.
  handle_ = -1;
  bool ok = ::fdatasync(fd) == 0 || fail(error);
  if (::close(fd) != 0 && ok) ok = fail(error);
  if (!ok) ::unlink(name_.c_str());
  return ok;
}

void TempFile::discard() {
  if (handle_ < 0) return;
  ::close(static_cast<int>(handle_));
  handle_ = -1;
  ::unlink(name_.c_str());
}

bool writeFileAtomic(const std::string &path, std::string_view data, std::string *error) {
  if (path.empty()) return fail(error, ENOENT);
  // Links are resolved before the kind is tested, so the temporary file lands on the target's file
  // system. A rename cannot cross from one file system to another.
  std::string target = followLinks(path);
  if (kindOf(target) == FileKind::Other) return writeInto(target, data, error);
  std::string tmp;
  return writeTempBeside(target, data, tmp, error) && replaceFile(tmp, target, error);
}

namespace detail {

std::string realTarget(const std::string &path) { return followLinks(path); }

std::string folderPart(const std::string &path) { return folderOf(path); }

// A rename depends on rights to the folder, not on the mode of the file being replaced, so there
// is nothing to test beforehand.
bool replaceable(const std::string &, std::string *) { return true; }

// A hard link gives the old content a second name while target stays in place. Where linking
// fails, the rename moves the file, and target has no file until a new one is put there.
bool keepAside(const std::string &target, const std::string &aside, std::string *error) {
  if (::link(target.c_str(), aside.c_str()) == 0) return true;
  return ::rename(target.c_str(), aside.c_str()) == 0 || fail(error);
}

bool syncFolder(const std::string &dir, std::string *error) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened for reading, or a file system that keeps
  // no folder to sync, has nothing this can do.
  if (fd < 0) return true;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS || fail(error);
  ::close(fd);
  return ok;
}

unsigned long processId() { return static_cast<unsigned long>(::getpid()); }

bool otherProcessRuns(unsigned long pid) {
  // To kill, 0 and negative numbers mean process groups. Zero, and values that would turn negative
  // as pid_t, are therefore refused.
  if (pid == 0 || pid > static_cast<unsigned long>(INT_MAX)) return false;
  // Signal 0 delivers nothing and just tests for existence. EPERM means that the process exists
  // but belongs to someone else.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool renameOver(const std::string &from, const std::string &to, std::string *error) {
  // Once this succeeds the new file stands under its name, even if the folder sync below then
  // returns false.
  if (::rename(from.c_str(), to.c_str()) != 0) return fail(error);
  // The rename is on the disk only once its folder is.
  return syncFolder(folderOf(to), error);
}

}  // namespace detail

bool flushFile(const std::string &path, std::string *error) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return fail(error);
  bool ok = ::fsync(fd) == 0 || fail(error);
  ::close(fd);
  return ok;
}

bool removeFile(const std::string &path, std::string *error) { return ::unlink(path.c_str()) == 0 || fail(error); }

std::string utf8Name(const std::string &path) { return path; }

std::string lastErrorText() { return std::strerror(g_lastError); }

bool makeDirectory(const std::string &dir) { return ::mkdir(dir.c_str(), 0777) == 0; }

bool listDirectory(const std::string &dir, std::vector<DirEntry> &entries) {
  entries.clear();
  DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) {
    g_lastError = errno;
    return false;
  }
  while (struct dirent *e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // kindOf follows links, so a link to a folder is listed as a folder. With an empty dir,
    // joinPath gives the bare name, which matches the "." opened above.
    entries.push_back({name, kindOf(joinPath(dir, name)) == FileKind::Directory});
  }
  ::closedir(d);
  return true;
}

std::string currentDirectory() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

// Works on the text alone: "/a/./b/../c" becomes "/a/c", and ".." at the root is dropped. Links
// are not looked up, so "/link/.." gives "/" wherever the link leads.
std::string absolutePath(const std::string &path) {
  std::string full = !path.empty() && path.front() == '/' ? path : joinPath(currentDirectory(), path);
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i <= full.size()) {
    std::size_t j = full.find('/', i);
    if (j == std::string::npos) j = full.size();
    std::string part = full.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string r;
  for (const std::string &p : parts) r += "/" + p;
  return r.empty() ? "/" : r;
}

std::string rootOf(const std::string &) { return "/"; }

std::string parentOf(const std::string &path) {
  std::string p = absolutePath(path);
  std::size_t slash = p.rfind('/');
  // absolutePath returns a leading slash, so rfind finds one. The parent of "/a", and of "/"
  // itself, is "/".
  return slash == 0 ? "/" : p.substr(0, slash);
}

std::vector<std::string> drives() { return {"/"}; }

// Without a slash, npos + 1 wraps to 0 and the whole path is returned; "dir/" gives an empty name.
std::string fileNameOf(const std::string &path) { return path.substr(path.find_last_of("/") + 1); }

char separator() { return '/'; }

std::string joinPath(std::string_view dir, std::string_view name) {
  std::string r(dir);
  if (!r.empty() && r.back() != '/') r += '/';
  r += name;
  return r;
}

std::string tempDirectory() {
  const char *t = std::getenv("TMPDIR");
  std::string dir = t && *t ? t : "/tmp";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

namespace {
constexpr std::size_t kHuge = std::size_t{2} << 20;
}

void *allocateLarge(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (bytes >= kHuge) {
    // Rounds up to whole units of kHuge: 3 MiB becomes 4 MiB. freeLarge repeats the sum for
    // munmap, so it must be given the same byte count as the allocation.
    const std::size_t len = (bytes + kHuge - 1) / kHuge * kHuge;
    void *p = ::mmap(nullptr, len, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Throws as operator new does, so callers handle one kind of failure for both paths.
    if (p == MAP_FAILED) throw std::bad_alloc();
    ::madvise(p, len, MADV_HUGEPAGE);
    return p;
  }
#endif
  return ::operator new(bytes);
}

void freeLarge(void *p, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (bytes >= kHuge) {
    ::munmap(p, (bytes + kHuge - 1) / kHuge * kHuge);
    return;
  }
#endif
  (void)bytes;
  ::operator delete(p);
}

std::string userDecimalSymbol() {
  const char *name = nullptr;
  // The same order of precedence as setlocale uses; a variable set to an empty string counts as
  // unset.
  for (const char *var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char *v = std::getenv(var);
    if (v && *v) {
      name = v;
      break;
    }
  }
  if (!name) return ".";
  // A separate locale object leaves the locale of the process alone. A name the system does not
  // know gives 0, and the point is used.
  locale_t loc = ::newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return ".";
  const char *radix = ::nl_langinfo_l(RADIXCHAR, loc);
  // Copied before freelocale, because radix points into the locale object.
  std::string symbol = (radix && *radix) ? radix : ".";
  ::freelocale(loc);
  return symbol;
}

void binaryStandardOutput() {}

int ansiCodePage() { return 0; }

std::uint64_t steadyMillis() {
  struct timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  // Whole milliseconds, rounded down: 12 s and 345678901 ns give 12345.
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

}  // namespace land::port
