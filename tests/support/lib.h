// Test access to a built shared library: dlopen it as the drawing host does
// and look its exports up by name.
#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "landui.h"

namespace landtest {

class Lib {
 public:
  explicit Lib(const char *path) : h_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
    if (!h_) throw std::runtime_error(std::string("dlopen: ") + dlerror());
  }
  ~Lib() {
    if (h_) dlclose(h_);
  }
  Lib(const Lib &) = delete;
  Lib &operator=(const Lib &) = delete;

  void *sym(const char *name) const {
    void *p = dlsym(h_, name);
    if (!p) throw std::runtime_error(std::string("missing export ") + name);
    return p;
  }
  // fn<int(int, const char *)>("Name")
  template <class Sig>
  Sig *fn(const char *name) const {
    return reinterpret_cast<Sig *>(sym(name));
  }

  // The automation interface of this library.
  void setHandler(LandUi_Handler h, void *user) const { fn<void(LandUi_Handler, void *)>("LandUi_SetHandler")(h, user); }
  std::string get(const char *path) const {
    const char *r = fn<const char *(const char *)>("LandUi_Get")(path);
    return r ? r : "<null>";
  }
  int set(const char *path, const char *value) const { return fn<int(const char *, const char *)>("LandUi_Set")(path, value); }
  int act(const char *path, const char *action) const { return fn<int(const char *, const char *)>("LandUi_Do")(path, action); }

 private:
  void *h_;
};

// The one landreg / landtool of the test process (loaded on first use).
inline Lib &landreg() {
  static Lib lib(LANDREG_SO);
  return lib;
}
inline Lib &landtool() {
  static Lib lib(LANDTOOL_SO);
  return lib;
}

}  // namespace landtest
