// Drive box, directory list and file list over the real file system.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ui/act.h"

namespace fs = std::filesystem;

namespace land::ui {

using detail::is;
using detail::toText;

namespace {

std::string normalDir(std::string_view dir) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(std::string(dir)), ec);
  if (ec) p = fs::path(std::string(dir));
  p = p.lexically_normal();
  std::string s = p.string();
  while (s.size() > 1 && (s.back() == '/' || s.back() == '\\') && p.root_path().string() != s) s.pop_back();
  return s;
}

std::string currentDir() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? std::string("/") : normalDir(p.string());
}

std::string driveOf(const std::string &dir) {
  fs::path p(dir);
  std::string root = p.root_path().string();
  return root.empty() ? std::string("/") : root;
}

void sortNames(std::vector<std::string> &v) {
  std::sort(v.begin(), v.end(), [](const std::string &a, const std::string &b) { return compareText(a, b) < 0; });
}

}  // namespace

std::string pathJoin(std::string_view dir, std::string_view name) {
  std::string r(dir);
  if (!r.empty() && r.back() != '/' && r.back() != '\\') r += static_cast<char>(fs::path::preferred_separator);
  r += name;
  return r;
}

// ---------------------------------------------------------------- DriveComboBox

DriveComboBox::DriveComboBox(Form &form, std::string_view name) : Control(form, name), drive_(driveOf(currentDir())) {}

StringList DriveComboBox::items() const {
  StringList l;
#ifdef _WIN32
  for (char c = 'a'; c <= 'z'; ++c) {
    std::string root = std::string(1, c) + ":\\";
    std::error_code ec;
    if (fs::exists(root, ec)) l.add(std::string(1, c) + ":");
  }
#else
  l.add("/");
#endif
  return l;
}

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

bool DirectoryListBox::setDirectory(std::string_view dir) {
  std::string d = normalDir(dir);
  std::error_code ec;
  if (!fs::is_directory(d, ec)) return false;
  bool changed = d != directory_;
  directory_ = d;
  if (fileList) fileList->setDirectory(d);
  if (driveBox && driveBox->drive() != driveOf(d)) {
    DirectoryListBox *saved = driveBox->dirList;
    driveBox->dirList = nullptr;  // the drive follows the directory, not the reverse
    driveBox->setDrive(driveOf(d));
    driveBox->dirList = saved;
  }
  if (changed && onChange) onChange();
  return true;
}

StringList DirectoryListBox::items() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (it->is_directory(e2)) {
      std::string n = it->path().filename().string();
      if (!n.empty() && n[0] != '.') names.push_back(n);
    }
  }
  sortNames(names);
  StringList l;
  l.assign(names);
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
    std::string target = is(action, "up") ? fs::path(directory_).parent_path().string() : pathJoin(directory_, arg);
    if (is(action, "open") && items().indexOf(arg) < 0) return false;
    return detail::userAct([&] { return setFocus() && setDirectory(target); });
  }
  return Control::act(action, arg);
}

// ---------------------------------------------------------------- FileListBox

FileListBox::FileListBox(Form &form, std::string_view name) : ListBox(form, name), directory_(currentDir()) {
  update();
}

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
  std::error_code ec;
  for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (!it->is_regular_file(e2)) continue;
    std::string n = it->path().filename().string();
    if (n.empty() || n[0] == '.' || !matchesMask(n, mask_)) continue;
    names.push_back(n);
  }
  sortNames(names);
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
    for (auto &f : selectedFiles()) r += (r.empty() ? "" : "\n") + f;
    return r;
  }
  return ListBox::get(prop);
}

bool FileListBox::set(std::string_view prop, std::string_view value) {
  if (is(prop, "FileName")) {
    fs::path p{std::string(value)};
    int i = items_.indexOf(p.filename().string());
    if (p.has_parent_path() && normalDir(p.parent_path().string()) != directory_) return false;
    return i >= 0 && userSelect(i);
  }
  return ListBox::set(prop, value);
}

}  // namespace land::ui
