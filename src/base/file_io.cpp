#include "base/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace land::base {
namespace {

// An existing name that is neither a regular file nor a folder: a device or
// a pipe. Such a file cannot be replaced by a rename (that would remove the
// device itself): the data is written into it instead.
bool isSpecialFile(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool writeAll(int fd, const char *p, size_t left, std::string *error) {
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = std::strerror(errno);
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Writes data into the special file path; false with the reason on failure.
bool writeInto(const std::string &path, std::string_view data, std::string *error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  bool ok = writeAll(fd, data.data(), data.size(), error);
  if (::close(fd) != 0 && ok) {
    if (error) *error = std::strerror(errno);
    ok = false;
  }
  return ok;
}

}  // namespace

bool readFile(const std::string &path, std::string &data, std::string *error) {
  data.clear();
  // The stream keeps no reason of its own: errno of the failed call is it.
  auto fail = [&] {
    if (error) *error = std::strerror(errno != 0 ? errno : EIO);
    data.clear();
    return false;
  };
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail();
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  if (size < 0) return fail();
  data.resize(static_cast<size_t>(size));
  in.seekg(0, std::ios::beg);
  if (size > 0 && !in.read(data.data(), size)) return fail();
  return true;
}

std::string tempNameBeside(const std::string &path) {
  static std::atomic<unsigned> counter{0};
  std::string suffix = ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  // Beside a device there is no place for a file (and nothing to rename over).
  if (isSpecialFile(path)) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    return (ec ? std::filesystem::path("/tmp") : dir) / ("land" + suffix);
  }
  return path + suffix;
}

bool replaceFile(const std::string &tmp, const std::string &path, std::string *error) {
  if (isSpecialFile(path)) {
    std::string data;
    bool ok = readFile(tmp, data);
    if (!ok && error) *error = "cannot read " + tmp;
    ok = ok && writeInto(path, data, error);
    std::remove(tmp.c_str());
    return ok;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    if (error) *error = std::strerror(errno);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

bool writeFileAtomic(const std::string &path, std::string_view data, std::string *error) {
  if (path.empty()) {
    if (error) *error = "empty file name";
    return false;
  }
  if (isSpecialFile(path)) return writeInto(path, data, error);
  std::string tmp = tempNameBeside(path);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  if (!writeAll(fd, data.data(), data.size(), error)) {
    ::close(fd);
    std::remove(tmp.c_str());
    return false;
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    if (error) *error = std::strerror(errno);
    std::remove(tmp.c_str());
    return false;
  }
  return replaceFile(tmp, path, error);
}

bool fileExists(const std::string &path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace land::base
