// Drive box, directory list and file list over the real file system.
#include <algorithm>

#include "port/port.h"
#include "ui/act.h"

namespace land::ui {

using detail::is;
using detail::toText;

namespace {

// Every path kept in directory_ passes through here, so the comparisons in setDirectory and in
// setting FileName can be plain string equality.
std::string normalDir(std::string_view dir) { return port::absolutePath(std::string(dir)); }

std::string currentDir() {
  std::string d = port::currentDirectory();
  return d.empty() ? port::rootOf(d) : normalDir(d);
}

std::string driveOf(const std::string &dir) { return port::rootOf(dir); }

void sortNames(std::vector<std::string> &v) {
  std::sort(v.begin(), v.end(), [](const std::string &a, const std::string &b) { return compareText(a, b) < 0; });
}

// The names in dir of the folders (directories true) or the files, without
// the hidden ones whose name starts with ".".
std::vector<std::string> namesIn(const std::string &dir, bool directories) {
  std::vector<port::DirEntry> entries;
  std::vector<std::string> names;
  // A folder that cannot be read gives the same empty result as a folder with nothing in it;
  // callers get no error.
  if (!port::listDirectory(dir, entries)) return names;
  for (const port::DirEntry &e : entries) {
    // The test for a leading dot also drops "." and "..", so the parent folder is reached through
    // the "up" action and not through the list.
    if (e.isDirectory != directories || e.name.empty() || e.name[0] == '.') continue;
    // An entry that is not a directory may still be something other than a plain file, so each one
    // is looked up again by its full path. This costs one extra file system query per name.
    if (!directories && port::kindOf(port::joinPath(dir, e.name)) != port::FileKind::Regular) continue;
    names.push_back(e.name);
  }
  sortNames(names);
  return names;
}

// The folder part and the name part of a path ("" and path when it has no folder).
std::pair<std::string, std::string> splitPath(std::string_view path) {
  // Where the separator is a backslash, both kinds of slash end the folder part; elsewhere a
  // backslash is an ordinary character of the name.
  std::size_t i = path.find_last_of(port::separator() == '\\' ? "\\/" : "/");
  if (i == std::string_view::npos) return {std::string(), std::string(path)};
  // A separator at position 0 is kept, since it is the whole folder: "/a.txt" gives "/" and
  // "a.txt", while "/data/a.txt" gives "/data" and "a.txt".
  return {std::string(path.substr(0, i == 0 ? 1 : i)), std::string(path.substr(i + 1))};
}

}  // namespace

std::string pathJoin(std::string_view dir, std::string_view name) { return port::joinPath(dir, name); }

// ---------------------------------------------------------------- DriveComboBox

DriveComboBox::DriveComboBox(Form &form, std::string_view name) : Control(form, name), drive_(driveOf(currentDir())) {}

StringList DriveComboBox::items() const {
  StringList l;
  for (const std::string &d : port::drives()) l.add(d);
  return l;
}

// drive_ is stored before the directory list is told, so when setDirectory compares drives it
// finds them equal and does not call back. The result of setDirectory is ignored: the drive stays
// chosen even if its directory was refused.
void DriveComboBox::setDrive(std::string_view d) {
  if (d == drive_) return;
  drive_ = std::string(d);
  if (dirList) dirList->setDirectory(drive_);
  if (onChange) onChange();
}

std::optional<std::string> DriveComboBox::get(std::string_view prop) const {
  if (is(prop, "Drive") || is(prop, "Text")) return drive_;
  if (is(prop, "Items")) return items().text();
  return Control::get(prop);
}

bool DriveComboBox::set(std::string_view prop, std::string_view value) {
  if (is(prop, "Drive") || is(prop, "Text")) {
    if (!userCanAct() || items().indexOf(value) < 0) return false;
    return detail::userAct([&] {
      if (!setFocus()) return false;
      setDrive(value);
      return true;
    });
  }
  return Control::set(prop, value);
}

// ---------------------------------------------------------------- DirectoryListBox

DirectoryListBox::DirectoryListBox(Form &form, std::string_view name) : Control(form, name), directory_(currentDir()) {}

// Returns false and leaves all three boxes as they were when the path is not a directory. The file
// list is refreshed even when the directory is the same, but onChange fires only on a real change.
bool DirectoryListBox::setDirectory(std::string_view dir) {
  std::string d = normalDir(dir);
  if (port::kindOf(d) != port::FileKind::Directory) return false;
  bool changed = d != directory_;
  directory_ = d;
  if (fileList) fileList->setDirectory(d);
  if (driveBox && driveBox->drive() != driveOf(d)) {
    // With the link in place, moving to "D:\work" from another drive would make setDrive send this
    // list to the root "D:\" and lose "work". The link is put back after the drive box's own
    // onChange has run.
    DirectoryListBox *saved = driveBox->dirList;
    driveBox->dirList = nullptr;  // the drive follows the directory, not the reverse
    driveBox->setDrive(driveOf(d));
    driveBox->dirList = saved;
  }
  if (changed && onChange) onChange();
  return true;
}

StringList DirectoryListBox::items() const {
  StringList l;
  l.assign(namesIn(directory_, true));
  return l;
}

std::optional<std::string> DirectoryListBox::get(std::string_view prop) const {
  if (is(prop, "Directory") || is(prop, "Text")) return directory_;
  if (is(prop, "Items")) return items().text();
  if (is(prop, "Count")) return toText(items().count());
  return Control::get(prop);
}

bool DirectoryListBox::set(std::string_view prop, std::string_view value) {
  if (is(prop, "Directory") || is(prop, "Text")) {
    if (!userCanAct()) return false;
    return detail::userAct([&] { return setFocus() && setDirectory(value); });
  }
  return Control::set(prop, value);
}

bool DirectoryListBox::act(std::string_view action, std::string_view arg) {
  if (is(action, "open") || is(action, "up")) {
    if (!userCanAct()) return false;
    std::string target = is(action, "up") ? port::parentOf(directory_) : pathJoin(directory_, arg);
    // Only a listed name can be opened, so a hidden folder, ".." or a longer path is refused
    // before the focus moves.
    if (is(action, "open") && items().indexOf(arg) < 0) return false;
    return detail::userAct([&] { return setFocus() && setDirectory(target); });
  }
  return Control::act(action, arg);
}

// ---------------------------------------------------------------- FileListBox

FileListBox::FileListBox(Form &form, std::string_view name) : ListBox(form, name), directory_(currentDir()) {
  update();
}

// Unlike the directory list, this does not check that the folder exists; a bad one simply shows no
// files.
void FileListBox::setDirectory(std::string_view dir) {
  directory_ = normalDir(dir);
  update();
}

void FileListBox::setMask(std::string_view mask) {
  mask_ = mask.empty() ? std::string("*.*") : std::string(mask);
  update();
}

void FileListBox::update() {
  std::vector<std::string> names;
  for (std::string &n : namesIn(directory_, false))
    if (matchesMask(n, mask_)) names.push_back(std::move(n));
  // The old index would point at an unrelated file once the names are replaced, so the selection
  // is dropped first. onChange then fires on every refresh, even if the names came out the same.
  itemIndex_ = -1;
  items_.clear();
  items_.assign(names);
  if (onChange) onChange();
}

std::string FileListBox::fileName() const {
  if (itemIndex_ < 0 || itemIndex_ >= items_.count()) return {};
  return pathJoin(directory_, items_[itemIndex_]);
}

std::vector<std::string> FileListBox::selectedFiles() const {
  std::vector<std::string> r;
  for (int i = 0; i < items_.count(); ++i)
    if (selected(i)) r.push_back(pathJoin(directory_, items_[i]));
  return r;
}

std::optional<std::string> FileListBox::get(std::string_view prop) const {
  if (is(prop, "Directory")) return directory_;
  if (is(prop, "Mask")) return mask_;
  if (is(prop, "FileName")) return fileName();
  if (is(prop, "SelectedFiles")) {
    std::string r;
    // The names are separated by line feeds, with none before the first or after the last.
    for (auto &f : selectedFiles()) r += (r.empty() ? "" : "\n") + f;
    return r;
  }
  return ListBox::get(prop);
}

bool FileListBox::set(std::string_view prop, std::string_view value) {
  // The mask, as a filter box beside the list would set it.
  if (is(prop, "Mask")) {
    if (!userCanAct()) return false;
    setMask(value);
    return true;
  }
  if (is(prop, "FileName")) {
    // A bare name is looked up in the current list. A name with a folder is accepted only if that
    // folder is the one shown: this selects a file and does not change directory.
    auto [folder, name] = splitPath(value);
    int i = items_.indexOf(name);
    if (!folder.empty() && normalDir(folder) != directory_) return false;
    return i >= 0 && userSelect(i);
  }
  return ListBox::set(prop, value);
}

}  // namespace land::ui
