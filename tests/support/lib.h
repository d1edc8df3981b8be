// Test access to a built shared library: loaded as the drawing host loads it
// (dlopen, LoadLibrary on Windows: exports/library.h, kept in lib.cpp so
// that no test includes the system's headers through this one), its exports
// looked up by name, each as the type its public header declares
// (exports/table.h).
#pragma once

#include <memory>
#include <string>

#include "exports/table.h"

namespace landexports {
class SharedLibrary;
}

namespace landtest {

class Lib {
 public:
  // Throws std::runtime_error when the library cannot be loaded.
  explicit Lib(const char *path);
  ~Lib();
  Lib(const Lib &) = delete;
  Lib &operator=(const Lib &) = delete;

  // The address of an export; throws std::runtime_error when there is none.
  void *sym(const char *name) const;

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
  std::unique_ptr<landexports::SharedLibrary> lib_;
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
