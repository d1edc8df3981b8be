// The exports of landreg and landtool, each with the function type its public
// header declares, calling convention included (stdcall on 32-bit Windows).
// Tests, benchmarks, fuzz targets and landhost look the exports up by name and
// call them only through these types.
//
//   landexports::Ui        the automation interface (landui.h), in both libraries
//   landexports::Landreg   the other exports of landreg (landreg.h and its family headers)
//   landexports::Landtool  the other exports of landtool (landtool.h and its family headers)
//
// Each table has one member per export, named as the export, of type
// decltype(&Export). The member lists (exports/<table>.inc, one
// LAND_EXPORT(Name) line per export) are made from the headers by
// tools/exports/CMakeLists.txt, so a new export needs no change here.
#pragma once

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>

#include "landreg.h"
#include "landtool.h"
#include "landui.h"

namespace landexports {

// What an export takes or returns, for callers that pick values at run time.
enum class Kind { Void, Int, Double, String, IntOut, DoubleOut, Bytes, Handler, Pointer };

// The C spelling of a kind, as the headers write it.
constexpr const char *kindName(Kind k) {
  switch (k) {
    case Kind::Void: return "void";
    case Kind::Int: return "int";
    case Kind::Double: return "double";
    case Kind::String: return "const char *";
    case Kind::IntOut: return "int *";
    case Kind::DoubleOut: return "double *";
    case Kind::Bytes: return "unsigned char *";
    case Kind::Handler: return "LandUi_Handler";
    case Kind::Pointer: return "void *";
  }
  return "?";
}

// The kind of each type the headers use. A header that starts using another
// type stops the build here, so that the callers learn the new type first.
template <class T>
struct KindOf;
template <Kind K>
struct KindIs {
  static constexpr Kind value = K;
};
template <> struct KindOf<void> : KindIs<Kind::Void> {};
template <> struct KindOf<int> : KindIs<Kind::Int> {};
template <> struct KindOf<double> : KindIs<Kind::Double> {};
template <> struct KindOf<const char *> : KindIs<Kind::String> {};
template <> struct KindOf<int *> : KindIs<Kind::IntOut> {};
template <> struct KindOf<double *> : KindIs<Kind::DoubleOut> {};
template <> struct KindOf<unsigned char *> : KindIs<Kind::Bytes> {};
template <> struct KindOf<LandUi_Handler> : KindIs<Kind::Handler> {};
template <> struct KindOf<void *> : KindIs<Kind::Pointer> {};

// The parts of an export's pointer type F = decltype(&Export).
template <class F>
struct Signature;
template <class R, class... A>
struct Signature<R(LANDCALL *)(A...)> {
  using Result = R;
  using Args = std::tuple<A...>;
  static constexpr Kind result = KindOf<R>::value;
  static constexpr std::array<Kind, sizeof...(A)> args{KindOf<A>::value...};
};

// An export's address as a lookup by name returns it (dlsym, GetProcAddress),
// as the export's declared type F. This is the one place where an address
// becomes something callable.
template <class F, class Address>
F typed(Address address) {
  static_assert(std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>);
  return reinterpret_cast<F>(address);
}

// The tables. forEach(visit) calls visit(name, &Table::member) for every
// export in name order; a visitor written as
//   [&]<class F>(const char *name, F Table::*member) { ... }
// gets the export's type as F.
#define LAND_EXPORT(name) decltype(&::name) name = nullptr;

struct Ui {
#include "exports/ui.inc"
  template <class Visit>
  static void forEach(Visit &&visit);
};

struct Landreg {
#include "exports/landreg.inc"
  template <class Visit>
  static void forEach(Visit &&visit);
};

struct Landtool {
#include "exports/landtool.inc"
  template <class Visit>
  static void forEach(Visit &&visit);
};

#undef LAND_EXPORT

#define LAND_EXPORT(name) visit(#name, &Table::name);
template <class Visit>
void Ui::forEach(Visit &&visit) {
  using Table = Ui;
#include "exports/ui.inc"
}
template <class Visit>
void Landreg::forEach(Visit &&visit) {
  using Table = Landreg;
#include "exports/landreg.inc"
}
template <class Visit>
void Landtool::forEach(Visit &&visit) {
  using Table = Landtool;
#include "exports/landtool.inc"
}
#undef LAND_EXPORT

// A table whose every member is lookup(name) as the member's type; a member
// whose lookup gives a null address stays null.
template <class Table, class Lookup>
Table load(Lookup &&lookup) {
  Table t;
  Table::forEach([&]<class F>(const char *name, F Table::*member) { t.*member = typed<F>(lookup(name)); });
  return t;
}

}  // namespace landexports
