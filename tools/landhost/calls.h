// Calling an export that a scenario names: its declaration comes from the
// shared export table (exports/table.h), the scenario's arguments are checked
// against it, and the call goes through a pointer of the declared type, so it
// works with whatever calling convention the headers declare.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "exports/table.h"

namespace landhost {

using landexports::Kind;

// One argument as the scenario gives it: kind is Int, Double, String, IntOut
// or DoubleOut, and says which field holds the value.
struct Arg {
  Kind kind = Kind::Int;
  int i = 0;
  double d = 0;
  const char *s = nullptr;
  int *ip = nullptr;
  double *dp = nullptr;
  std::string token;  // as written, for messages
};

struct CallResult {
  int i = 0;
  double d = 0;
  const char *s = nullptr;
};

// An export as its header declares it.
struct Export {
  const char *name;
  Kind result;
  std::span<const Kind> args;
  // Calls the export at address with args (which must fit: see mismatch).
  CallResult (*call)(void *address, const std::vector<Arg> &args);
};

// The export name of library "landreg" or "landtool" (the automation
// interface and the library's own exports), or null when its headers
// declare no such export.
const Export *findExport(const std::string &library, const std::string &name);

// Why a call with this result kind and these arguments does not fit e's
// declaration (naming the export and the argument), or empty when it fits.
std::string mismatch(const Export &e, Kind result, const std::vector<Arg> &args);

// The scenario's prefix of a kind ("i:", "o:d:"), empty for kinds a scenario
// cannot pass.
const char *prefixOf(Kind k);

}  // namespace landhost
