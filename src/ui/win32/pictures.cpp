// Pictures of image controls, drawn from the bytes the model keeps.
#include "ui/win32/pictures.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace land::ui::win32 {

namespace {

uint32_t le32(const std::string &b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

}  // namespace

bool drawPicture(HDC dc, const RECT &r, const std::string &bytes) {
  FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  // A bitmap file: its header (14 bytes), an info header, the pixels.
  if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return false;
  const uint32_t bits = le32(bytes, 10), infoSize = le32(bytes, 14);
  if (infoSize < sizeof(BITMAPINFOHEADER) || 14 + infoSize > bytes.size() || bits >= bytes.size() || bits < 14 + infoSize) return false;
  BITMAPINFOHEADER head{};
  std::memcpy(&head, bytes.data() + 14, sizeof head);
  const int w = head.biWidth, h = head.biHeight < 0 ? -head.biHeight : head.biHeight;
  if (w <= 0 || h <= 0 || head.biPlanes != 1) return false;
  const size_t stride = (static_cast<size_t>(w) * head.biBitCount + 31) / 32 * 4;
  if (head.biCompression == BI_RGB && bits + stride * static_cast<size_t>(h) > bytes.size()) return false;
  // Inside the frame, as large as fits with the picture's proportions.
  const int rw = r.right - r.left - 4, rh = r.bottom - r.top - 4;
  if (rw <= 0 || rh <= 0) return false;
  int dw = rw, dh = MulDiv(h, rw, w);
  if (dh > rh) dh = rh, dw = MulDiv(w, rh, h);
  const int x = r.left + 2 + (rw - dw) / 2, y = r.top + 2 + (rh - dh) / 2;
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  // The info header and its colours, copied to aligned memory.
  std::vector<DWORD> info((bits - 14 + 3) / 4 + 1);
  std::memcpy(info.data(), bytes.data() + 14, bits - 14);
  return StretchDIBits(dc, x, y, dw, dh, 0, 0, w, h, bytes.data() + bits, reinterpret_cast<const BITMAPINFO *>(info.data()),
                       DIB_RGB_COLORS, SRCCOPY) != 0;
}

}  // namespace land::ui::win32
