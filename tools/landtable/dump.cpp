// landtable dump: the records as CSV (RFC 4180): a header row of the field
// names, one row per record, CR LF after each row.
#include "landtable.h"

#include "base/strings.h"
#include "base/vntext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace landtable {

namespace pk = land::table::packet;
using pk::Kind;

namespace {

constexpr int64_t kDayMs = 86'400'000;

void appendNumber(std::string &out, double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void appendInt(std::string &out, int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void appendDigits(std::string &out, int64_t v, int digits) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(static_cast<size_t>(std::max<ptrdiff_t>(0, digits - (r.ptr - buf))), '0');
  out.append(buf, r.ptr);
}

// The date of a day number (day 1 = 1 January of year 1, proleptic
// Gregorian) as YYYY-MM-DD; a year outside 0..9999 with its sign.
void appendDate(std::string &out, int64_t day) {
  // days since 1 March of year 0, in eras of 400 years
  const int64_t z = day + 305;  // day 1 is 306 days after 1 March of year 0
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  if (y < 0 || y > 9999) out.push_back(y < 0 ? '-' : '+');
  appendDigits(out, y < 0 ? -y : y, 4);
  out.push_back('-');
  appendDigits(out, m, 2);
  out.push_back('-');
  appendDigits(out, d, 2);
}

// Milliseconds since midnight as hh:mm:ss.sss (hours past 23 as they come).
void appendTime(std::string &out, int64_t ms) {
  if (ms < 0) {
    out.push_back('-');
    ms = -ms;
  }
  appendDigits(out, ms / 3'600'000, 2);
  out.push_back(':');
  appendDigits(out, ms / 60'000 % 60, 2);
  out.push_back(':');
  appendDigits(out, ms / 1000 % 60, 2);
  out.push_back('.');
  appendDigits(out, ms % 1000, 3);
}

void appendHex(std::string &out, std::string_view bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (unsigned char b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
}

// UTF-16 (little-endian) to UTF-8; an unpaired surrogate becomes U+FFFD.
void appendUtf16(std::string &out, std::string_view bytes) {
  auto unit = [&](size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  };
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    land::base::appendUtf8(out, c);
  }
}

std::string eightBit(std::string_view bytes, Text text) {
  switch (text) {
    case Text::Tcvn3: return land::base::tcvn3ToUtf8(bytes);
    case Text::Vni: return land::base::vniToUtf8(bytes);
    case Text::Bytes: break;
  }
  return std::string(bytes);
}

int32_t int32Of(const pk::Cell &c) {
  int32_t v = 0;
  std::memcpy(&v, c.bytes.data(), std::min<size_t>(4, c.bytes.size()));
  return v;
}

// A cell's value as its CSV text, before quoting.
std::string cellText(const pk::Field &f, const pk::Cell &c, Text text) {
  std::string s;
  switch (f.kind()) {
    case Kind::Int: appendInt(s, pk::intValue(f, c)); break;
    case Kind::UInt: {
      const uint64_t u = static_cast<uint64_t>(pk::intValue(f, c));
      char buf[24];
      auto r = std::to_chars(buf, buf + sizeof buf, u);
      s.append(buf, r.ptr);
      break;
    }
    case Kind::Bool: s = pk::intValue(f, c) ? "True" : "False"; break;
    case Kind::Float: appendNumber(s, pk::floatValue(f, c)); break;
    case Kind::Date: appendDate(s, int32Of(c)); break;
    case Kind::Time: appendTime(s, int32Of(c)); break;
    case Kind::Timestamp: {
      const double v = pk::floatValue(f, c);
      if (!std::isfinite(v) || std::fabs(v) > 9e15) {  // beyond any calendar: the number itself
        appendNumber(s, v);
        break;
      }
      const int64_t ms = std::llround(v);
      const int64_t day = (ms >= 0 ? ms : ms - (kDayMs - 1)) / kDayMs;
      appendDate(s, day);
      s.push_back('T');
      appendTime(s, ms - day * kDayMs);
      break;
    }
    case Kind::String: {
      std::string_view v = c.bytes;
      if (!f.varying()) v = v.substr(0, v.find('\0'));  // a fixed string's padding
      s = eightBit(v, text);
      break;
    }
    case Kind::WideString: appendUtf16(s, c.bytes); break;
    case Kind::Bytes:
      if (land::base::equalsIgnoreCase(f.subtype, "Text")) s = eightBit(c.bytes, text);
      else appendHex(s, c.bytes);
      break;
    case Kind::Bcd:
    default: appendHex(s, c.bytes); break;
  }
  return s;
}

void appendCsv(std::string &out, const std::string &cell) {
  if (cell.find_first_of(",\"\r\n") == std::string::npos) {
    out += cell;
    return;
  }
  out.push_back('"');
  for (char ch : cell) {
    if (ch == '"') out.push_back('"');
    out.push_back(ch);
  }
  out.push_back('"');
}

}  // namespace

std::string dump(const Opened &t, Text text) {
  const pk::Packet &p = t.packet;
  std::string out;
  for (size_t i = 0; i < p.fields.size(); ++i) {
    if (i) out.push_back(',');
    appendCsv(out, eightBit(p.fields[i].name, text));
  }
  out += "\r\n";
  std::vector<pk::Cell> cells(p.fields.size());
  for (uint32_t rec : p.shown) {
    pk::cells(t.bytes, p, rec, cells.data());
    for (size_t i = 0; i < p.fields.size(); ++i) {
      if (i) out.push_back(',');
      if (!cells[i].null) appendCsv(out, cellText(p.fields[i], cells[i], text));
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace landtable
