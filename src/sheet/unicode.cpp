// The Unicode output of a workbook: texts converted from the 8-bit encoding
// their font is made for, and Unicode fonts in place of the 8-bit ones.
#include "base/strings.h"
#include "base/vntext.h"
#include "sheet/workbook.h"

namespace land::sheet {
namespace {

using base::vn::Enc;

// The 8-bit Vietnamese fonts the reports use: the encoding of their texts,
// the Unicode font that takes their place, and whether they draw every
// letter as a capital.
struct LegacyFont {
  std::string_view name;
  Enc encoding;
  std::string_view unicodeFont;
  bool capitals;
};
constexpr LegacyFont kLegacyFonts[] = {
    {".VnTime", Enc::tcvn3, "Times New Roman", false},
    {".VnTimeH", Enc::tcvn3, "Times New Roman", true},
    {"VNI-Times", Enc::vni, "Times New Roman", false},
};

const LegacyFont *legacyFont(std::string_view name) {
  for (const LegacyFont &f : kLegacyFonts)
    if (base::equalsIgnoreCase(f.name, name)) return &f;
  return nullptr;
}

}  // namespace

void Workbook::setUnicode(bool on) {
  if (on != unicode_) dirty_ = true;
  unicode_ = on;
}

std::string Workbook::writtenText(const Cell &c) const {
  std::string out;
  appendWrittenText(out, c);
  return out;
}

void Workbook::appendWrittenText(std::string &out, const Cell &c) const {
  if (!unicode_) {
    appendCp1252ToUtf8(out, c.text);
    return;
  }
  const LegacyFont *f = legacyFont(styles_[c.style].font);
  out += base::toUnicode(c.text, f ? f->encoding : Enc::tcvn3, f && f->capitals);
}

std::string Workbook::writtenFont(const Style &s) const {
  const LegacyFont *f = unicode_ ? legacyFont(s.font) : nullptr;
  return f ? std::string(f->unicodeFont) : cp1252ToUtf8(s.font);
}

}  // namespace land::sheet
