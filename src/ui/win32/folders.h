// The drive box and the directory list of a file browser as a person reads
// them: the drive of the current folder chosen, and the folder's path from
// its root, one level a line, above its subfolders.
#pragma once

#include <string>
#include <vector>

#include "ui/ui.h"

namespace land::ui::win32 {

// The drive box's item of the current drive ("c:" for "C:\"), or -1.
int driveIndex(const DriveComboBox &d);

// The folders a directory list shows: the path's folders from the root down
// to the current one, then its subfolders, each indented one level deeper;
// *levels: how many of them are the path's.
std::vector<std::string> folderLines(const DirectoryListBox &l, int *levels);

// A double click on line i: a folder of the path becomes the current one, a
// subfolder is opened.
void openFolderLine(DirectoryListBox &l, int i);

}  // namespace land::ui::win32
