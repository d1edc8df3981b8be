// A shared library loaded as the drawing host loads it: dlopen on POSIX
// systems, LoadLibrary on Windows; exports are looked up by name.
#pragma once

#include <string>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace landexports {

class SharedLibrary {
 public:
  SharedLibrary() = default;
  explicit SharedLibrary(const std::string &path) { open(path); }
  ~SharedLibrary() { close(); }
  SharedLibrary(const SharedLibrary &) = delete;
  SharedLibrary &operator=(const SharedLibrary &) = delete;

  // False with the system's reason in error() when it cannot be loaded.
  bool open(const std::string &path) {
    close();
#ifdef _WIN32
    h_ = LoadLibraryA(path.c_str());
    if (!h_) error_ = "LoadLibrary failed with error " + std::to_string(GetLastError());
#else
    h_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h_) error_ = dlerror();
#endif
    return h_ != nullptr;
  }
  void close() {
    if (!h_) return;
#ifdef _WIN32
    FreeLibrary(h_);
#else
    dlclose(h_);
#endif
    h_ = nullptr;
  }
  bool isOpen() const { return h_ != nullptr; }
  const std::string &error() const { return error_; }

  // The address of an export, nullptr when there is none of that name.
  void *sym(const char *name) const {
    if (!h_) return nullptr;
#ifdef _WIN32
    return reinterpret_cast<void *>(GetProcAddress(h_, name));
#else
    return dlsym(h_, name);
#endif
  }

 private:
#ifdef _WIN32
  HMODULE h_ = nullptr;
#else
  void *h_ = nullptr;
#endif
  std::string error_;
};

}  // namespace landexports
