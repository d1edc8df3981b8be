// The message of a file that cannot be read or written, the same in every
// family: the system's wording for the failed read or write, the file's
// name, and the reason the system or the file layer gave.
#pragma once

#include <string>
#include <string_view>

namespace land::base {

enum class FileAccess { Read, Write };

// "Không đọc được file <path>" or "Không ghi được file <path>" (TCVN3),
// followed by CR and the reason when there is one; a reason that quotes the
// name gives only what follows the name, so the message names the file once.
std::string fileFailureText(FileAccess access, std::string_view path, std::string_view reason);

}  // namespace land::base
