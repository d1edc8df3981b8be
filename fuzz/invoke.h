// Calls an export through its declared type (exports/table.h), taking each
// argument from a script field: integers and doubles parsed from the text,
// strings as they are ("\0" alone is a null pointer), output pointers to a
// value that starts as the field's number, a byte buffer for byte outputs.
#pragma once

#include <charconv>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "exports/table.h"

namespace landfuzz {

inline const std::string &fieldAt(const std::vector<std::string> &args, size_t i) {
  static const std::string none;
  return i < args.size() ? args[i] : none;
}

inline int intOf(const std::string &s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

inline double doubleOf(const std::string &s) {
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

template <class T>
struct ArgOf;

template <>
struct ArgOf<int> {
  explicit ArgOf(const std::string &s) : v(intOf(s)) {}
  int get() { return v; }
  int v;
};

template <>
struct ArgOf<double> {
  explicit ArgOf(const std::string &s) : v(doubleOf(s)) {}
  double get() { return v; }
  double v;
};

template <>
struct ArgOf<const char *> {
  explicit ArgOf(const std::string &s) : v(s), null(s.size() == 1 && s[0] == '\0') {}
  const char *get() { return null ? nullptr : v.c_str(); }
  std::string v;
  bool null;
};

template <>
struct ArgOf<int *> {
  explicit ArgOf(const std::string &s) : v(intOf(s)) {}
  int *get() { return &v; }
  int v;
};

template <>
struct ArgOf<double *> {
  explicit ArgOf(const std::string &s) : v(doubleOf(s)) {}
  double *get() { return &v; }
  double v;
};

template <>
struct ArgOf<unsigned char *> {
  explicit ArgOf(const std::string &s) {
    std::memset(v, 0, sizeof v);
    std::memcpy(v, s.data(), s.size() < sizeof v ? s.size() : sizeof v);
  }
  unsigned char *get() { return v; }
  unsigned char v[150];
};

// Reads a text result to its end, so a result that is not a valid string is
// caught by the address sanitizer.
inline void touch(const char *r) {
  if (r) (void)std::strlen(r);
}

template <class F, class... A>
void invokeWith(F f, const std::vector<std::string> &args, std::tuple<A...> *) {
  using R = typename landexports::Signature<F>::Result;
  size_t i = 0;
  // Braced initialisation: the arguments are taken in order.
  std::tuple<ArgOf<A>...> a{ArgOf<A>(fieldAt(args, i++))...};
  (void)i;
  if constexpr (std::is_same_v<R, void>) {
    std::apply([&](auto &...x) { f(x.get()...); }, a);
  } else if constexpr (std::is_same_v<R, const char *>) {
    touch(std::apply([&](auto &...x) { return f(x.get()...); }, a));
  } else {
    (void)std::apply([&](auto &...x) { return f(x.get()...); }, a);
  }
}

// f: an export as its table member declares it, decltype(&Export).
template <class F>
void invoke(F f, const std::vector<std::string> &args) {
  invokeWith(f, args, static_cast<typename landexports::Signature<F>::Args *>(nullptr));
}

}  // namespace landfuzz
