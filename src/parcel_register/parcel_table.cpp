/*
 * Lays out the parcel and sheet area tables and turns parcel data into numbers and text. The table
 * functions define fields first, then the indexes that name them, and end by making one index
 * current. The text functions have two layers: those ending in "Of" read the current record and
 * hand its fields to plain string functions, which need no table. Location and address share
 * compose(), differing in what they count as blank and in which land types get house and street.
 */
#include "parcel_register/parcel_table.h"

#include "base/numtext.h"
#include "base/strings.h"
#include "base/vntext.h"

namespace land::parcel_register {

using table::Table;

void defineParcelTable(Table &t) {
  using namespace table;
  // The order here must match ParcelField, because records are read by number: fTen is 9 and has
  // to find "ten" in the tenth place. A field inserted in the middle would shift all those after
  // it.
  t.defineFields({
      stringField("Acad", 8), int32Field("soql"), int32Field("sotam"), int32Field("ts"),
      int32Field("soct"), doubleField("dt"), stringField("lrd", 10), stringField("lkt", 10),
      stringField("holot", 50), stringField("ten", 80), stringField("sn", 30), stringField("dg", 50),
      stringField("to", 30), stringField("kp", 50), stringField("dc", 50), stringField("gc", 30),
      int32Field("kt"), stringField("hsoct", 8), stringField("hdt", 8), stringField("hlrd", 8),
      stringField("hsdl", 8), int16Field("dtsd"), int16Field("xdtl"), boolField("chon"),
  });
  t.addIndexes({
      {"IDsoct", "soct"},      {"IDacad", "Acad"},     {"IDsoql", "soql"},   {"IDtolrd", "ts;lrd"},
      {"IDtodt", "ts;dt"},     {"IDtoten", "ts;ten"},  {"IDhoten", "ten;holot"}, {"IDktcn", "kt"},
      {"IDlrd", "lrd"},        {"IDts", "ts"},         {"IDtosotam", "ts;sotam"}, {"IDtothua", "ts;soct"},
  });
  t.setIndexName("IDtothua");
}

void ensureParcelIndexes(Table &t) {
  static const table::IndexDef kNeeded[] = {
      {"IDsoct", "soct"}, {"IDacad", "Acad"},  {"IDsoql", "soql"}, {"IDtolrd", "ts;lrd"},
      {"IDtodt", "ts;dt"}, {"IDtoten", "ts;ten"}, {"IDktcn", "kt"},   {"IDlrd", "lrd"},
      {"IDts", "ts"},     {"IDtothua", "ts;soct"},
  };
  // Only absent indexes are added, so a table that already has some or all of them can be passed
  // in.
  for (const auto &d : kNeeded)
    if (!t.hasIndex(d.name)) t.addIndex(d);
  t.setIndexName("IDtothua");
}

void defineSheetTable(Table &t) {
  using namespace table;
  t.defineFields({int16Field("Toso"), doubleField("DtBao"), doubleField("DtCong"), doubleField("Hieu"),
                  int16Field("Tyle")});
  t.addIndex("IDtoso", "Toso");
  t.setIndexName("IDtoso");
}

// Sheet 12 with parcel 345 gives 120345, and with -7 gives -120007. A soct of 0, or a ts of 0 or
// less, falls through to the counter, where 10000001 becomes 10000002.
int64_t managementNumber(int ts, int soct, int &counter) {
  // Sheets stay below 1000 and parcels below 10000 in the editor; numbers
  // from a host or a file may be larger, and their sums are not wrapped.
  if (ts > 0 && soct > 0) return int64_t(ts) * 10000 + soct;
  if (ts > 0 && soct < 0) return -(int64_t(ts) * 10000 - int64_t(soct));
  // Incrementing here would overflow the int, so the counter stays put and the result is
  // 2147483648, which soqlFits rejects.
  if (counter == INT32_MAX) return int64_t(INT32_MAX) + 1;
  return ++counter;
}

bool soqlFits(int64_t n) { return n >= INT32_MIN && n <= INT32_MAX; }

std::string notAnInteger(std::string_view text) { return "'" + std::string(text) + "' is not a valid integer value"; }

std::string soqlTooLarge(int64_t n) {
  std::string text;
  base::appendInt(text, n);
  return notAnInteger(text);
}

// Field k is written at position k, which lets storeSplitLine read the line back with the same
// numbers. The two loops rely on fLrd to fGc and fHsoct to fHsdl staying consecutive. An empty
// value still gets its TAB, so later positions never shift.
std::string recordLine(const Table &t, KtStyle ktStyle) {
  std::string line;
  line.reserve(160);
  auto text = [&](int f) {
    line.append(t.text(f));
    line.push_back('\t');
  };
  auto integer = [&](int f) {
    base::appendInt(line, t.asInt(f));
    line.push_back('\t');
  };
  text(fAcad);
  integer(fSoql);
  integer(fSotam);
  integer(fTs);
  integer(fSoct);
  base::appendGeneral(line, t.asDouble(fDt));
  line.push_back('\t');
  for (int f = fLrd; f <= fGc; ++f) text(f);
  bool changed = t.asInt(fKt) > 0;
  if (ktStyle == KtStyle::OneZero) line.append(changed ? "1" : "0");
  else if (changed) line.append("0");
  line.push_back('\t');
  for (int f = fHsoct; f <= fHsdl; ++f) text(f);
  integer(fDtsd);
  integer(fXdtl);
  return line;
}

std::string fullName(std::string_view holot, std::string_view ten) {
  if (!holot.empty() && !ten.empty()) {
    std::string s(holot);
    s.push_back(' ');
    s.append(ten);
    return s;
  }
  return std::string(holot.empty() ? ten : holot);
}

namespace {

bool isNoNumberMark(std::string_view sn) {
  return sn == "KS" || sn == "ks" || sn == "Ks" || sn == TV3("0số") || sn == TV3("0 số");
}

// Steps shared by the location and the address: house and street, hamlet,
// commune. blank() decides emptiness (plain or after trimming).
template <class Blank>
std::string compose(std::string_view sn, std::string_view dg, std::string_view to, std::string_view kp,
                    bool residential, Blank blank) {
  // For residential land "12", "Le Loi", "3" and "P1" give "12 Le Loi. Kp 3, P1"; other land drops
  // house and street and gives "Khu phố 3, P1". With nothing before the commune, kp is returned
  // alone, without a leading comma.
  std::string t;
  if (residential) {
    if (blank(dg)) {
      t = sn;
    } else if (isNoNumberMark(sn) || blank(sn)) {
      t.append(TV3("0 số. ")).append(dg);
    } else {
      t.append(sn).append(" ").append(dg);
    }
  }
  if (!blank(to)) {
    if (!t.empty()) {
      t.append(". Kp ").append(to);
    } else {
      if (residential) t.append(TV3("0 số. "));
      t.append(TV3("Khu phố ")).append(to);
    }
  }
  if (t.empty()) return std::string(kp);
  t.append(", ").append(kp);
  return t;
}

}  // namespace

std::string locationText(std::string_view sn, std::string_view dg, std::string_view to, std::string_view kp,
                         std::string_view lrd) {
  bool residential = lrd == "T" || lrd == "T.V" || lrd == "XD" || lrd == "CDK";
  return compose(sn, dg, to, kp, residential, [](std::string_view s) { return s.empty(); });
}

std::string addressText(std::string_view holot, std::string_view ten, std::string_view dc, std::string_view sn,
                        std::string_view dg, std::string_view to, std::string_view kp, std::string_view lrd) {
  if (fullName(holot, ten).empty()) return {};
  // Trimming serves only the test; a usable dc is returned with its spaces as stored.
  std::string_view d = base::trimView(dc);
  if (!d.empty() && d != "nt" && d != "NT") return std::string(dc);
  // CDK gets house and street in locationText but no address here. Past this point the land is
  // residential, hence the fixed true below.
  if (lrd != "T" && lrd != "T.V" && lrd != "XD") return {};
  return compose(sn, dg, to, kp, true, [](std::string_view s) { return base::trimView(s).empty(); });
}

std::string fullNameOf(const Table &t) {
  if (t.isEmpty()) return {};
  return fullName(t.text(fHolot), t.text(fTen));
}

std::string locationOf(const Table &t) {
  if (t.isEmpty()) return {};
  return locationText(t.text(fSn), t.text(fDg), t.text(fTo), t.text(fKp), t.text(fLrd));
}

std::string addressOf(const Table &t) {
  if (t.isEmpty()) return {};
  return addressText(t.text(fHolot), t.text(fTen), t.text(fDc), t.text(fSn), t.text(fDg), t.text(fTo),
                     t.text(fKp), t.text(fLrd));
}

}  // namespace land::parcel_register
