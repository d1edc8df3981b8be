// Picture lists of forms (a list view's small drawings): each form's folder
// registers the pictures of its lists under the form's class and the list's
// name (ListView::imageList); a front end draws them beside the items.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace land::ui {

struct ImageList {
  int width = 16, height = 16;
  // One picture per image index: width * height pixels, row by row, each
  // 0xAARRGGBB (alpha 0 is transparent).
  std::vector<std::vector<std::uint32_t>> pictures;
};

using ImageListMaker = std::function<ImageList()>;

inline std::map<std::pair<std::string, std::string>, ImageListMaker> &imageListRegistry() {
  static std::map<std::pair<std::string, std::string>, ImageListMaker> r;
  return r;
}

// Registers the pictures of a form's list (at load); returns true. A list
// keeps its first registration.
inline bool registerImageList(std::string_view formClass, std::string_view list, ImageListMaker make) {
  imageListRegistry().emplace(std::make_pair(std::string(formClass), std::string(list)), std::move(make));
  return true;
}

// The pictures of a form's list; empty when none are registered.
inline ImageList findImageList(std::string_view formClass, std::string_view list) {
  auto &r = imageListRegistry();
  auto it = r.find({std::string(formClass), std::string(list)});
  return it == r.end() ? ImageList{} : it->second();
}

}  // namespace land::ui
