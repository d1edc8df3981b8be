#include "frame/result.h"

#include <new>
#include <string>

namespace land::frame {
namespace {
// A string kept in the library's static storage and never destroyed: the
// unload routine releases its buffer (releaseResults) after the static
// destructors have run, so a destructor of its own would free it twice.
struct ResultString {
  alignas(std::string) unsigned char storage[sizeof(std::string)];
  ResultString() { new (storage) std::string(); }
  std::string &get() { return *std::launder(reinterpret_cast<std::string *>(storage)); }
};
std::string &mainString() {
  static ResultString s;
  return s.get();
}
std::string &fileListString() {
  static ResultString s;
  return s.get();
}
}  // namespace

const char *result(std::string_view text) {
  std::string &s = mainString();
  s.assign(text.data(), text.size());
  return s.c_str();
}

const char *emptyResult() { return result({}); }

std::string_view currentResult() { return mainString(); }

const char *fileListResult(std::string_view text) {
  std::string &s = fileListString();
  s.assign(text.data(), text.size());
  return s.c_str();
}

void releaseResults() {
  std::string().swap(mainString());
  std::string().swap(fileListString());
}

}  // namespace land::frame
