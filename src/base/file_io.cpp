#include "base/file_io.h"

#include "port/port.h"

namespace land::base {

bool readFile(const std::string &path, std::string &data, std::string *error) {
  return port::readFile(path, data, error, kMaxTextFile);
}

bool writeFileAtomic(const std::string &path, std::string_view data, std::string *error) {
  return port::writeFileAtomic(path, data, error);
}

std::string tempNameBeside(const std::string &path) { return port::tempNameBeside(path); }

bool replaceFile(const std::string &tmp, const std::string &path, std::string *error) {
  return port::replaceFile(tmp, path, error);
}

bool fileExists(const std::string &path) { return port::kindOf(path) == port::FileKind::Regular; }

}  // namespace land::base
