/*
 * Composes the text of a file failure and shows it in a message box.
 */
#include "frame/file_failure.h"

#include "base/vntext.h"
#include "ui/service/dialogs.h"

namespace land::frame {

void showFileFailure(base::FileAccess access, std::string_view path, std::string_view reason) {
  ui::messageBox(base::fileFailureText(access, path, reason), TV3("Thông báo"), ui::MB_OK);
}

}  // namespace land::frame
