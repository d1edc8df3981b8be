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

bool writeFilePair(const std::string &path1, std::string_view data1, const std::string &path2,
                   std::string_view data2, std::string *error, std::string *failed) {
  std::string tmp1, tmp2;
  // On failure, failed names the target the caller asked for, not the temporary.
  if (!port::writeTempBeside(path1, data1, tmp1, error)) {
    if (failed) *failed = path1;
    return false;
  }
  if (!port::writeTempBeside(path2, data2, tmp2, error)) {
    // The first temporary is already complete here and would otherwise be left behind beside
    // path1.
    port::removeFile(tmp1);
    if (failed) *failed = path2;
    return false;
  }
  return port::replaceFilePair(tmp1, path1, tmp2, path2, error, failed);
}

bool replaceFilePair(const std::string &tmp1, const std::string &path1, const std::string &tmp2,
                     const std::string &path2, std::string *error, std::string *failed) {
  return port::replaceFilePair(tmp1, path1, tmp2, path2, error, failed);
}

void settleFilePair(const std::string &path1, const std::string &path2) { port::settleFilePair(path1, path2); }

bool fileExists(const std::string &path) { return port::kindOf(path) == port::FileKind::Regular; }

}  // namespace land::base
