// Faults of the file system for tests: a scratch folder, a folder nobody may
// write into (also for root, whose permission override is switched off
// meanwhile), a full device, a full disk, and the file contents to compare
// afterwards.
#pragma once

#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
  explicit Scratch(const std::string &name)
      : dir_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path(const std::string &name) const { return (dir_ / name).string(); }
  const std::filesystem::path &dir() const { return dir_; }

  // A device that answers every write with "No space left on device": a
  // node of its own in this folder when the process may make one (so that a
  // writer that replaced the name would only replace that node), else the
  // system's /dev/full.
  std::string fullDevice() const {
    std::string p = path("full");
    if (::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) return p;
    return "/dev/full";
  }

  // A folder "locked" holding the given files, then made read-only.
  std::string lockedFolder() const {
    std::filesystem::create_directories(dir_ / "locked");
    return (dir_ / "locked").string();
  }
  void lock() const {
    std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }

 private:
  std::filesystem::path dir_;
};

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

}  // namespace landtest
