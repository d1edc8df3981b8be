// TFKhungbd: the host's side of the template objects, one TAB line each way.
#include "base/numtext.h"
#include "base/split.h"
#include "catalogs/TFKhungbd.h"

namespace land::catalogs {

// Moves template objects between the host and the cds1 dataset, one tab-separated line at a time.
// addObject stores a line and first makes sure that its mau has a row in cdsMau; nextObject walks
// cds1 in IDmaustt order and returns one row a call, or an empty string past the end. A walk
// starts with first set to true. The two lines order their fields differently.
void TFKhungbd::addObject(std::string_view line) {
  int n = base::splitLine(line, base::SepTab);
  if (n == 0) return;  // a blank line holds no object
  // Fields: mau, Hand, loai, tc, s1..s9, Ghichu, kt, In.
  std::string f[16];
  for (int i = 0; i < 16; ++i) f[i] = std::string(base::field(i));
  const std::string &mau = f[0];

  cdsMau.setIndexName("IDmau");
  if (!cdsMau.findKey({table::Value(mau)})) cdsMau.appendRecord({table::Value(mau), table::Value("")});

  int kt = 0;
  // Text that is no number, or a value outside 16 signed bits, is stored as 0: 40000 gives 0.
  if (!base::readInteger(f[14], kt) || kt < -32768 || kt > 32767) kt = 0;
  adding_ = true;
  try {
    cds1.append();
    cds1.setString("mau", mau);
    cds1.setString("Hand", f[1]);
    cds1.setString("loai", f[2]);
    cds1.setBool("tc", f[3] != "0");
    static const char *const params[] = {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9"};
    for (int i = 0; i < 9; ++i) cds1.setString(params[i], f[4 + i]);
    cds1.setString("Ghichu", f[13]);
    cds1.setInt("kt", kt);
    cds1.setBool("In", f[15] != "0");
    cds1.post();
  } catch (...) {
    // Drops the half-filled row before the exception goes on to the caller.
    cds1.cancel();
    adding_ = false;
    throw;
  }
  adding_ = false;
  if (!mau.empty()) currentMau_ = mau;
}

std::string TFKhungbd::nextObject(bool first) {
  if (first) {
    setObjectIndex("IDmaustt");
    cds1.first();
    if (cds1.isEmpty()) return {};
  } else {
    if (cds1.isEmpty() || cds1.eof()) return {};
    cds1.next();
    if (cds1.eof()) return {};
  }
  std::string line;
  auto add = [&line](std::string_view v) {
    line.append(v);
    line += '\t';
  };
  add(cds1.asBool("tc") ? "1" : "0");
  add(base::formatInt(cds1.asInt("kt")));
  for (const char *name : {"Hand", "mau", "loai", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "Ghichu"})
    add(cds1.text(name));
  add(cds1.asBool("In") ? "1" : "0");
  return line;
}

}  // namespace land::catalogs
