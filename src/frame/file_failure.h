// Shows the message of a file that cannot be read or written
// (base::fileFailureText) as every family shows it.
#pragma once

#include <string_view>

#include "base/file_failure.h"

namespace land::frame {

// The message in a box captioned "Thông báo" with an OK button.
void showFileFailure(base::FileAccess access, std::string_view path, std::string_view reason);

}  // namespace land::frame
