/*
 * Appends the path and the reason byte for byte after the TCVN3 wording, so neither is converted
 * to that encoding here.
 */
#include "base/file_failure.h"

#include "base/vntext.h"

namespace land::base {

std::string fileFailureText(FileAccess access, std::string_view path, std::string_view reason) {
  std::string text(access == FileAccess::Read ? TV3("Không đọc được file ") : TV3("Không ghi được file "));
  text += path;
  if (!reason.empty()) {
    text += '\r';
    text += reason;
  }
  return text;
}

}  // namespace land::base
