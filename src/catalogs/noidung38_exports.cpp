// TFnoidung38's exchange text and its exports ShowFormM38, ResultM38.
#include "catalogs/common.h"
#include "catalogs/TFnoidung38.h"
#include "frame/export.h"
#include "frame/forms.h"
#include "frame/result.h"
#include "landreg/catalogs.h"

namespace land::catalogs {

// Splits the text at '?' into fields 0, 1, 2 and so on, the form that exchangeText writes. A short
// text such as "a?b" sets fields 0 and 1 and leaves the later ones as they were; anything past the
// last field is ignored. The defaults below then fill only the fields that are still empty.
void TFnoidung38::loadFields(std::string_view text) {
  // LF characters are dropped (a CR still ends a memo line), except a last LF.
  std::string t;
  t.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != '\n' || i + 1 == text.size()) t += text[i];
  std::size_t start = 0;
  for (int k = 0; k < kFieldCount; ++k) {
    std::size_t q = t.find('?', start);
    setFieldText(k, std::string_view(t).substr(start, q == std::string::npos ? std::string::npos : q - start));
    if (q == std::string::npos) break;
    start = q + 1;
  }
  if (hdan.text().empty()) hdan.setText("N");
  if (cbtlsd.text().empty()) cbtlsd.setText("sdn");
  if (sotang.text().empty()) sotang.setText("1");
  if (lrd.text().empty()) lrd.setText("T");
  // An empty soql is derived from the other two fields: thua "12" with toso "3" gives "12T3", and
  // with an empty toso just "12". It stays empty when thua is empty.
  if (soql.text().empty() && !thua.text().empty())
    soql.setText(toso.text().empty() ? thua.text() : thua.text() + "T" + toso.text());
}

// Writes all kFieldCount fields, empty ones included, so the position of a field in the text
// always equals its index.
std::string TFnoidung38::exchangeText() const {
  std::string r = fieldText(0);
  for (int k = 1; k < kFieldCount; ++k) r += '?' + fieldText(k);
  return r;
}

namespace {
frame::FormRef<TFnoidung38> g_fnoidung38(frame::Slot::noidung38);
}  // namespace

}  // namespace land::catalogs

using land::catalogs::g_fnoidung38;
using land::frame::put;

LAND_BEGIN_DECLS

LANDAPI int LANDCALL ShowFormM38(const char *fields, int *contentFlags, int *district) {
  return land::frame::guard(0, [&] {
    auto &f = g_fnoidung38.ensure();
    f.flags = contentFlags ? *contentFlags : 0;
    std::string text = land::frame::arg(fields);
    // A null or empty argument skips loading, so a form kept from an earlier call shows its
    // previous contents again.
    if (!text.empty()) f.loadFields(text);
    // 31 masks bits 0 to 4: a flags value of 32 alone does not trigger the check.
    if (f.flags & 31) f.checkSetdkQuietly();
    f.showBlocks(f.flags);
    f.pressDistrict(district ? *district : 2);
    // Kept in the form because ResultM38 hands out the text only when the last dialog ended with
    // OK.
    f.lastResult = f.showModal() == land::ui::mrOk ? 1 : 2;
    put(contentFlags, f.blocksDown());
    put(district, f.district());
    return f.lastResult;
  });
}

LANDAPI const char *LANDCALL ResultM38(void) {
  return land::frame::guard(land::frame::emptyResult(), [] {
    if (!g_fnoidung38 || g_fnoidung38->lastResult != 1) return land::frame::emptyResult();
    return land::frame::result(g_fnoidung38->exchangeText());
  });
}

LAND_END_DECLS
