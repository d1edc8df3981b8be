// The file browser's drive box and directory list on the window front end.
#include "ui/win32/folders.h"

#include "port/port.h"

namespace land::ui::win32 {

namespace {

// The current folder and its ancestors, the root first.
std::vector<std::string> pathOf(const std::string &dir) {
  std::vector<std::string> up;
  for (std::string d = dir; !d.empty(); d = port::parentOf(d)) {
    up.insert(up.begin(), d);
    // A root that is its own parent would keep the loop going forever; the test comes after the
    // insert so that the root itself is still listed.
    if (port::parentOf(d) == d) break;
  }
  return up;
}

}  // namespace

int driveIndex(const DriveComboBox &d) {
  const std::string root = d.drive();
  StringList items = d.items();
  // The first match wins; a drive text shorter than two characters is compared only as a whole.
  for (int i = 0; i < items.count(); ++i)
    if (sameText(items[i], root) || (root.size() >= 2 && sameText(items[i], root.substr(0, 2)))) return i;
  return -1;
}

std::vector<std::string> folderLines(const DirectoryListBox &l, int *levels) {
  std::vector<std::string> lines;
  std::vector<std::string> path = pathOf(l.directory());
  for (size_t k = 0; k < path.size(); ++k)
    lines.push_back(std::string(2 * k, ' ') + (k == 0 ? path[k] : port::fileNameOf(path[k])));
  if (levels) *levels = static_cast<int>(path.size());
  for (const std::string &sub : l.items()) lines.push_back(std::string(2 * path.size(), ' ') + sub);
  return lines;
}

// The path is worked out again here, so i must count lines as folderLines gives them for the same
// current directory.
void openFolderLine(DirectoryListBox &l, int i) {
  std::vector<std::string> path = pathOf(l.directory());
  const int levels = static_cast<int>(path.size());
  if (i < 0) return;
  if (i + 1 < levels) {
    l.set("Directory", path[static_cast<size_t>(i)]);
  } else if (i >= levels) {
    StringList subs = l.items();
    if (i - levels < subs.count()) l.act("open", subs[i - levels]);
  }
}

}  // namespace land::ui::win32
