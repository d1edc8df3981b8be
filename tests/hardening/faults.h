// Faults of the file system for tests: a scratch folder and the file
// contents to compare afterwards, then the faults each system has.
//   Linux: a folder nobody may write into (also for root, whose permission
//   override is switched off meanwhile), a full device, a full disk.
//   Windows: a file with the read-only attribute, a file another program
//   holds open without sharing it.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scratch.h"

namespace landtest {

inline std::string slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void spit(const std::string &path, const std::string &data) {
  std::ofstream(path, std::ios::binary) << data;
}

// A fresh folder under the system's temporary folder, removed at the end.
class Scratch {
 public:
  explicit Scratch(const std::string &name) : dir_(makeTempDir(name)) {}
  ~Scratch() {
    std::error_code ec;
#ifndef _WIN32
    std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::owner_all, ec);
#endif
    std::filesystem::remove_all(dir_, ec);
  }
  Scratch(const Scratch &) = delete;
  Scratch &operator=(const Scratch &) = delete;
  std::string path(const std::string &name) const { return land::port::joinPath(dir_.string(), name); }
  const std::filesystem::path &dir() const { return dir_; }

  // A folder "locked" for the earlier files of a fault (on Linux made
  // read-only by lock()).
  std::string lockedFolder() const {
    std::filesystem::create_directories(dir_ / "locked");
    return (dir_ / "locked").string();
  }

#ifndef _WIN32
  // A device that answers every write with "No space left on device": a
  // node of its own in this folder when the process may make one (so that a
  // writer that replaced the name would only replace that node), else the
  // system's /dev/full.
  std::string fullDevice() const {
    std::string p = path("full");
    if (::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) return p;
    return "/dev/full";
  }

  void lock() const {
    std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
#endif

 private:
  std::filesystem::path dir_;
};

#ifdef _WIN32

inline std::wstring wideName(const std::string &path) { return std::filesystem::path(path).wstring(); }

// While it lives, the file is open in this process with no sharing at all,
// as another program that holds it would have it: nobody else may read,
// write, rename or delete it.
class HeldOpen {
 public:
  explicit HeldOpen(const std::string &path)
      : h_(CreateFileW(wideName(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr)) {}
  ~HeldOpen() {
    if (held()) CloseHandle(h_);
  }
  HeldOpen(const HeldOpen &) = delete;
  HeldOpen &operator=(const HeldOpen &) = delete;
  bool held() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

// While it lives, the file carries the read-only attribute.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string &path) : name_(wideName(path)) {
    set_ = SetFileAttributesW(name_.c_str(), FILE_ATTRIBUTE_READONLY) != 0;
  }
  ~ReadOnlyFile() {
    if (set_) SetFileAttributesW(name_.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  ReadOnlyFile(const ReadOnlyFile &) = delete;
  ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;
  bool set() const { return set_; }

 private:
  std::wstring name_;
  bool set_ = false;
};

#else

// While it lives, the calling thread is subject to file permissions even as
// root: the capabilities that override them are off in its effective set.
class NoPermissionOverride {
 public:
  NoPermissionOverride() {
    hdr_.version = _LINUX_CAPABILITY_VERSION_3;
    hdr_.pid = 0;
    if (::syscall(SYS_capget, &hdr_, saved_) != 0) return;
    __user_cap_data_struct data[2] = {saved_[0], saved_[1]};
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    active_ = ::syscall(SYS_capset, &hdr_, data) == 0;
  }
  ~NoPermissionOverride() {
    if (active_) ::syscall(SYS_capset, &hdr_, saved_);
  }
  NoPermissionOverride(const NoPermissionOverride &) = delete;
  NoPermissionOverride &operator=(const NoPermissionOverride &) = delete;

 private:
  __user_cap_header_struct hdr_{};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

// While it lives, the process cannot write a byte into any file, as on a
// full disk: writes fail with "File too large" (the signal of that limit is
// ignored meanwhile).
class NoRoomForFiles {
 public:
  NoRoomForFiles() {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved_;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~NoRoomForFiles() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  NoRoomForFiles(const NoRoomForFiles &) = delete;
  NoRoomForFiles &operator=(const NoRoomForFiles &) = delete;

 private:
  rlimit saved_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

#endif

}  // namespace landtest
