/*
 * Turns an export name and a list of run-time arguments into a correctly typed C++ call. Templates
 * walk the export tables and make one caller per function type, stored behind a uniform pointer in
 * a map for each library. A caller finds the entry with findExport, passes it through mismatch,
 * and only then invokes its call pointer, because the calling templates check neither argument
 * count nor kinds.
 */
#include "calls.h"

#include <map>
#include <tuple>
#include <type_traits>
#include <utility>

namespace landhost {

namespace {

// The parameter type T picks the field, not a.kind, so an argument of the wrong kind would
// silently give the unused field's default, 0 or null.
template <class T>
T value(const Arg &a) {
  if constexpr (std::is_same_v<T, int>) return a.i;
  else if constexpr (std::is_same_v<T, double>) return a.d;
  else if constexpr (std::is_same_v<T, const char *>) return a.s;
  else if constexpr (std::is_same_v<T, int *>) return a.ip;
  else if constexpr (std::is_same_v<T, double *>) return a.dp;
  // Byte buffers, handlers and untyped pointers: mismatch() refuses them
  // before any call, so this is never passed.
  else return T{};
}

template <class F, class... A, size_t... I>
CallResult callWith(F f, const std::vector<Arg> &args, std::tuple<A...> *, std::index_sequence<I...>) {
  using R = typename landexports::Signature<F>::Result;
  static_assert(std::is_void_v<R> || std::is_same_v<R, int> || std::is_same_v<R, double> ||
                    std::is_same_v<R, const char *>,
                "an export returns a type that landhost cannot show");
  CallResult r;
  if constexpr (std::is_void_v<R>) f(value<A>(args[I])...);
  else if constexpr (std::is_same_v<R, int>) r.i = f(value<A>(args[I])...);
  else if constexpr (std::is_same_v<R, double>) r.d = f(value<A>(args[I])...);
  else r.s = f(value<A>(args[I])...);
  return r;
}

template <class F>
CallResult callAs(void *address, const std::vector<Arg> &args) {
  using Args = typename landexports::Signature<F>::Args;
  return callWith(landexports::typed<F>(address), args, static_cast<Args *>(nullptr),
                  std::make_index_sequence<std::tuple_size_v<Args>>());
}

template <class Table>
void addAll(std::map<std::string, Export> &out) {
  Table::forEach([&]<class F>(const char *name, F Table::*) {
    using S = landexports::Signature<F>;
    // The Export borrows its data: the name is a string literal and S::args a static array, so
    // both outlive the map.
    out.insert_or_assign(name, Export{name, S::result, S::args, &callAs<F>});
  });
}

// The order matters: a name in both tables keeps the entry of Table, which is added last.
template <class Table>
std::map<std::string, Export> exportsOf() {
  std::map<std::string, Export> out;
  addAll<landexports::Ui>(out);
  addAll<Table>(out);
  return out;
}

// The result letters of "call <v|i|d|s>".
char letterOf(Kind k) {
  switch (k) {
    case Kind::Void: return 'v';
    case Kind::Int: return 'i';
    case Kind::Double: return 'd';
    case Kind::String: return 's';
    default: return '?';
  }
}

std::string declared(Kind k) {
  const char *p = prefixOf(k);
  return std::string(landexports::kindName(k)) + (*p ? std::string(" (") + p + ")" : "");
}

}  // namespace

const char *prefixOf(Kind k) {
  switch (k) {
    case Kind::Int: return "i:";
    case Kind::Double: return "d:";
    case Kind::String: return "s:";
    case Kind::IntOut: return "o:i:";
    case Kind::DoubleOut: return "o:d:";
    default: return "";
  }
}

// Each map is built on first use and never changed afterwards, so returned pointers stay valid.
// Any library name except "landtool" searches landreg.
const Export *findExport(const std::string &library, const std::string &name) {
  static const std::map<std::string, Export> reg = exportsOf<landexports::Landreg>();
  static const std::map<std::string, Export> tool = exportsOf<landexports::Landtool>();
  const auto &all = library == "landtool" ? tool : reg;
  auto it = all.find(name);
  return it == all.end() ? nullptr : &it->second;
}

std::string mismatch(const Export &e, Kind result, const std::vector<Arg> &args) {
  std::string name = e.name;
  if (result != e.result)
    return name + " returns " + landexports::kindName(e.result) + " (call " + letterOf(e.result) + "), the call says " +
           letterOf(result);
  // Equal counts are what keep e.args[k] in range in the loop below.
  if (args.size() != e.args.size()) {
    std::string list;
    for (Kind k : e.args) list += (list.empty() ? "" : ", ") + std::string(landexports::kindName(k));
    return name + " takes " + std::to_string(e.args.size()) + " argument(s) (" + list + "), the call gives " +
           std::to_string(args.size());
  }
  for (size_t k = 0; k < args.size(); ++k) {
    Kind want = e.args[k];
    std::string which = name + " argument " + std::to_string(k + 1) + " is " + declared(want);
    // Tested before the kinds are compared, since no argument could satisfy a kind without a
    // prefix.
    if (!*prefixOf(want)) return which + ", which a scenario cannot pass";
    if (args[k].kind != want) return which + ", the call gives " + args[k].token;
  }
  return {};
}

}  // namespace landhost
