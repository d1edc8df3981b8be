// The pictures of a list view: each one a 32-bit bitmap scaled by whole
// pixels (strokes stay sharp) on a key colour that the mask leaves out.
#include "ui/win32/image_lists.h"

#include <algorithm>
#include <cstring>

#include "ui/images.h"

#include <commctrl.h>

namespace land::ui::win32 {
namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);

HBITMAP bitmapOf(const std::vector<std::uint32_t> &pixels, int w, int h, int scale) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w * scale;
  bi.bmiHeader.biHeight = -h * scale;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void *bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp || !bits) return bmp;
  auto *out = static_cast<std::uint32_t *>(bits);
  const std::uint32_t key = 0x00FF00FFu;  // the key colour as the DIB's BGRA
  for (int y = 0; y < h * scale; ++y)
    for (int x = 0; x < w * scale; ++x) {
      size_t at = static_cast<size_t>((y / scale) * w + x / scale);
      std::uint32_t p = at < pixels.size() ? pixels[at] : 0;
      out[static_cast<size_t>(y) * static_cast<size_t>(w * scale) + static_cast<size_t>(x)] =
          (p >> 24) ? (p & 0x00FFFFFFu) : key;
    }
  return bmp;
}

}  // namespace

bool attachImages(HWND lv, const Form &form, const ListView &view, int dpi) {
  if (view.imageList.empty()) return false;
  ImageList list = findImageList(form.className(), view.imageList);
  if (list.pictures.empty() || list.width <= 0 || list.height <= 0) return false;
  int scale = std::max(1, MulDiv(2, dpi, 96));
  HIMAGELIST il = ImageList_Create(list.width * scale, list.height * scale, ILC_COLOR32 | ILC_MASK,
                                   static_cast<int>(list.pictures.size()), 0);
  if (!il) return false;
  for (const auto &p : list.pictures) {
    HBITMAP bmp = bitmapOf(p, list.width, list.height, scale);
    ImageList_AddMasked(il, bmp, kKey);
    DeleteObject(bmp);
  }
  // Icons with their captions below; the list view owns the image list.
  LONG_PTR style = GetWindowLongPtrW(lv, GWL_STYLE);
  SetWindowLongPtrW(lv, GWL_STYLE, (style & ~LVS_TYPEMASK) | LVS_ICON | LVS_AUTOARRANGE);
  ListView_SetImageList(lv, il, LVSIL_NORMAL);
  // Room for a caption of about twelve characters a line, two lines.
  ListView_SetIconSpacing(lv, MulDiv(96, dpi, 96), list.height * scale + MulDiv(40, dpi, 96));
  return true;
}

int imageOf(HWND lv, const ListView &view, size_t i) {
  if (!ListView_GetImageList(lv, LVSIL_NORMAL) || i >= view.items.size()) return -1;
  return view.items[i].imageIndex;
}

}  // namespace land::ui::win32
