#include "base/file_failure.h"

#include "base/vntext.h"

namespace land::base {

std::string fileFailureText(FileAccess access, std::string_view path, std::string_view reason) {
  std::string text(access == FileAccess::Read ? TV3("Không đọc được file ") : TV3("Không ghi được file "));
  text += path;
  // A reason that names the file itself (the table layer's "... from
  // "<path>": why") gives only what it says after the name: the name once.
  if (!path.empty()) {
    std::string quoted = std::string("\"") + std::string(path) + "\"";
    std::size_t at = reason.find(quoted);
    if (at != std::string_view::npos) {
      reason.remove_prefix(at + quoted.size());
      while (!reason.empty() && (reason.front() == ':' || reason.front() == ' ')) reason.remove_prefix(1);
    }
  }
  if (!reason.empty()) {
    text += '\r';
    text += reason;
  }
  return text;
}

}  // namespace land::base
