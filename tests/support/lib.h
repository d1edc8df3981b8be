// Test access to a built shared library: dlopen it as the drawing host does
// and look its exports up by name, each as the type its public header declares
// (exports/table.h).
#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "exports/table.h"

namespace landtest {

class Lib {
 public:
  explicit Lib(const char *path) : h_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
    if (!h_) throw std::runtime_error(std::string("dlopen: ") + dlerror());
    ui_ = landexports::load<landexports::Ui>([this](const char *name) { return sym(name); });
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

  // The automation interface of this library.
  void setHandler(LandUi_Handler h, void *user) const { ui_.LandUi_SetHandler(h, user); }
  std::string get(const char *path) const {
    const char *r = ui_.LandUi_Get(path);
    return r ? r : "<null>";
  }
  int set(const char *path, const char *value) const { return ui_.LandUi_Set(path, value); }
  int act(const char *path, const char *action) const { return ui_.LandUi_Do(path, action); }
  // The automation exports themselves (LandUi_Get returns null for an unknown path).
  const landexports::Ui &ui() const { return ui_; }

 private:
  void *h_;
  landexports::Ui ui_;
};

// A library with every export of its table as a member: lib.QlThua_DocDl1Thua(0, line).
template <class Exports>
class Library : public Lib, public Exports {
 public:
  explicit Library(const char *path)
      : Lib(path), Exports(landexports::load<Exports>([this](const char *name) { return sym(name); })) {}
};
using Landreg = Library<landexports::Landreg>;
using Landtool = Library<landexports::Landtool>;

// The one landreg / landtool of the test process (loaded on first use).
inline Landreg &landreg() {
  static Landreg lib(LANDREG_SO);
  return lib;
}
inline Landtool &landtool() {
  static Landtool lib(LANDTOOL_SO);
  return lib;
}

}  // namespace landtest
