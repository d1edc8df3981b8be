/*
 * Loads a shared library and looks up its exports by name, turning either failure into an
 * exception.
 */
#include "support/lib.h"

#include <stdexcept>

#include "exports/library.h"

namespace landtest {

Lib::Lib(const char *path) : lib_(std::make_unique<landexports::SharedLibrary>()) {
  if (!lib_->open(path)) throw std::runtime_error(std::string("cannot load ") + path + ": " + lib_->error());
  ui_ = landexports::load<landexports::Ui>([this](const char *name) { return sym(name); });
}

// Defaulted here because unique_ptr needs the complete SharedLibrary to delete it, and lib.h only
// forward-declares it.
Lib::~Lib() = default;

void *Lib::sym(const char *name) const {
  void *p = lib_->sym(name);
  if (!p) throw std::runtime_error(std::string("missing export ") + name);
  return p;
}

}  // namespace landtest
