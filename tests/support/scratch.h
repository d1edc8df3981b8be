// Folders of a test's own under the user's temporary folder: an ASCII name
// with a random part, so that test programs running side by side never
// share one. And the temporary folder itself pointed elsewhere for a while.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "port/port.h"

namespace landtest {

// Makes a new folder named <prefix>_<8 hex digits> in the temporary folder.
inline std::filesystem::path makeTempDir(const std::string &prefix) {
  static std::random_device seed;
  static std::mt19937 random(seed());
  const std::filesystem::path base(land::port::tempDirectory());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%08x", static_cast<unsigned>(random()));
    std::filesystem::path dir = base / (prefix + suffix);
    std::error_code ec;
    if (std::filesystem::create_directory(dir, ec)) return dir;
  }
  throw std::runtime_error("cannot make a folder " + prefix + "_* in " + base.string());
}

// A folder made by makeTempDir, removed with everything in it at the end.
class TempDir {
 public:
  explicit TempDir(const std::string &prefix) : dir_(makeTempDir(prefix)) {}
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;

  const std::filesystem::path &dir() const { return dir_; }
  std::string str() const { return dir_.string(); }
  // A name in the folder, joined by the platform's separator.
  std::string path(const std::string &name) const { return land::port::joinPath(dir_.string(), name); }

 private:
  std::filesystem::path dir_;
};

// While it lives, the user's temporary folder (port::tempDirectory, and the
// one the libraries write unsaved workbooks into) is dir: TMPDIR on POSIX
// systems, TMP on Windows.
class TempFolderAs {
 public:
  explicit TempFolderAs(const std::string &dir) {
    if (const char *v = std::getenv(kName)) saved_ = v;
    put(dir.c_str());
  }
  ~TempFolderAs() { put(saved_ ? saved_->c_str() : nullptr); }
  TempFolderAs(const TempFolderAs &) = delete;
  TempFolderAs &operator=(const TempFolderAs &) = delete;

 private:
#ifdef _WIN32
  static constexpr const char *kName = "TMP";
  // The C run-time passes the change on to the process environment, which
  // GetTempPath reads; an empty value removes the variable.
  static void put(const char *value) { _putenv_s(kName, value ? value : ""); }
#else
  static constexpr const char *kName = "TMPDIR";
  static void put(const char *value) {
    if (value) setenv(kName, value, 1);
    else unsetenv(kName);
  }
#endif
  std::optional<std::string> saved_;
};

}  // namespace landtest
