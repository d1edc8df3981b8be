#include "frame/result.h"

#include <string>

namespace land::frame {
namespace {
std::string &mainString() {
  static std::string s;
  return s;
}
std::string &fileListString() {
  static std::string s;
  return s;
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
