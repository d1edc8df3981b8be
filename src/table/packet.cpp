/*
 * Parses the binary form of a table into a Packet, hands out the values of a record and writes the
 * head of a new packet. read() moves a Reader through the header, the fields and the properties,
 * then walks the records to note where they start; when changes are pending, resolve() works out
 * which records to show. The helpers report damage by throwing Bad, which read() turns into false
 * and a reason. A Packet keeps offsets and no values, so cells() needs the same bytes that read()
 * was given, and intValue() and floatValue() decode the cells it fills.
 */
#include "table/packet.h"

#include "base/strings.h"

#include <bit>
#include <cstring>

// loadLE(), unsignedValue() and writeHead() copy numbers to and from memory without swapping
// bytes, which matches the format on a little-endian machine only.
static_assert(std::endian::native == std::endian::little, "the packet code reads and writes little-endian values");

namespace land::table::packet {

std::string_view kindName(Kind kind) {
  switch (kind) {
    case Kind::Int: return "signed integer";
    case Kind::UInt: return "unsigned integer";
    case Kind::Bool: return "boolean";
    case Kind::Float: return "float";
    case Kind::Bcd: return "BCD";
    case Kind::Date: return "date";
    case Kind::Time: return "time";
    case Kind::Timestamp: return "timestamp";
    case Kind::String: return "8-bit string";
    case Kind::WideString: return "wide string";
    case Kind::Bytes: return "bytes";
  }
  return "unknown";
}

namespace {

// Thrown by the helpers below and caught in read(), so they must run inside its try block.
struct Bad {
  std::string why;
};

// A cursor over the packet's bytes; every read is checked against the end.
class Reader {
 public:
  explicit Reader(std::string_view b) : p_(reinterpret_cast<const unsigned char *>(b.data())), n_(b.size()) {}
  size_t pos() const { return pos_; }
  // Cannot wrap: pos_ moves only in take(), after need() has shown that the bytes are there.
  size_t left() const { return n_ - pos_; }
  // k has 64 bits so that a count times a size arrives here whole and is not cut before the
  // comparison.
  void need(uint64_t k, const char *what) const {
    if (k > left()) throw Bad{std::string("the file is cut short (") + what + ")"};
  }
  const unsigned char *take(uint64_t k, const char *what) {
    need(k, what);
    const unsigned char *at = p_ + pos_;
    pos_ += static_cast<size_t>(k);
    return at;
  }
  uint32_t uint(size_t bytes, const char *what) {
    return static_cast<uint32_t>(loadLE(take(bytes, what), bytes));
  }
  uint8_t u8(const char *what) { return static_cast<uint8_t>(uint(1, what)); }
  uint16_t u16(const char *what) { return static_cast<uint16_t>(uint(2, what)); }
  uint32_t u32(const char *what) { return uint(4, what); }
  // The view points into the packet's bytes; nothing is copied.
  std::string_view bytes(uint64_t k, const char *what) {
    return {reinterpret_cast<const char *>(take(k, what)), static_cast<size_t>(k)};
  }

 private:
  const unsigned char *p_;
  size_t n_;
  size_t pos_ = 0;
};

// Bytes of the length of a varying value.
bool lengthSizeOk(uint16_t size) { return size == 1 || size == 2 || size == 4; }

struct Property {
  std::string_view name;
  uint16_t size = 0, type = 0;
  std::string_view value;  // an array's elements, a varying value's content, or the fixed bytes
  uint32_t count = 1;      // elements of an array
};

// Leaves the cursor just past the property, whatever its name, so callers can ignore the ones they
// don't know. The array flag is tested first: a type with both flags is read as an array.
Property readProperty(Reader &r) {
  Property p;
  uint8_t nameLen = r.u8("property");
  if (nameLen == 0) throw Bad{"the file is damaged (a property without a name)"};
  p.name = r.bytes(nameLen, "property");
  p.size = r.u16("property");
  p.type = r.u16("property");
  if (p.type & kArray) {
    p.count = r.u32("property");
    // The product is taken in 64 bits: a 32-bit count times a 16-bit size always fits, and bytes()
    // then refuses what the file can't hold.
    p.value = r.bytes(static_cast<uint64_t>(p.count) * p.size, "property");
  } else if (p.type & kVarying) {
    if (!lengthSizeOk(p.size)) throw Bad{"the file is damaged (property " + std::string(p.name) + ")"};
    // The length comes first, then the content: with size 2, the bytes 05 00 announce 5 bytes of
    // content. lengthSizeOk() keeps the length within the 32 bits that uint() returns.
    p.value = r.bytes(r.uint(p.size, "property"), "property");
  } else {
    p.value = r.bytes(p.size, "property");
  }
  return p;
}

// Shorter values fill the low bytes and the rest stay zero: the two bytes 34 12 give 0x1234.
uint32_t unsignedValue(const Property &p) {
  uint32_t v = 0;
  std::memcpy(&v, p.value.data(), p.value.size() < 4 ? p.value.size() : 4);
  return v;
}

// Sizes a fixed value of each kind may have.
bool fixedSizeOk(Kind k, uint16_t size) {
  switch (k) {
    case Kind::Int:
    case Kind::UInt: return size == 1 || size == 2 || size == 4 || size == 8;
    case Kind::Bool: return size == 1 || size == 2 || size == 4;
    case Kind::Float: return size == 8;
    case Kind::Date:
    case Kind::Time: return size == 4;
    case Kind::Timestamp: return size == 8;
    default: return size >= 1;
  }
}

// Reads one descriptor with its properties and checks it before any record is walked by it.
// earlier holds the fields already accepted, without this one, as read() appends the result after
// the return.
Field readField(Reader &r, std::vector<Field> &earlier) {
  Field f;
  uint8_t nameLen = r.u8("field list");
  if (nameLen == 0) throw Bad{"the file is damaged (a field without a name)"};
  f.name = std::string(r.bytes(nameLen, "field list"));
  f.size = r.u16("field list");
  f.type = r.u16("field list");
  f.attributes = r.u16("field list");
  uint16_t props = r.u16("field list");
  for (uint16_t i = 0; i < props; ++i) {
    Property p = readProperty(r);
    // A WIDTH or SUBTYPE of another shape is ignored, not refused; its bytes are already consumed.
    if (p.name == "WIDTH" && !(p.type & (kArray | kVarying)) && p.size >= 1 && p.size <= 4) {
      f.width = unsignedValue(p);
    } else if (p.name == "SUBTYPE" && (p.type & kVarying) && !(p.type & kArray)) {
      // The stored text may carry its terminator, as writeHead() writes it, so trailing zero bytes
      // are dropped.
      std::string_view s = p.value;
      while (!s.empty() && s.back() == '\0') s.remove_suffix(1);
      f.subtype = std::string(s);
    }
  }
  const std::string named = " '" + f.name + "'";
  // A type of 0x49 is code 9, a string, with the varying flag 0x40. The range check comes before
  // kind() is used, so the checks below see a listed kind.
  const unsigned code = f.type & 0x3F;
  if (code < 1 || code > 11) throw Bad{"field" + named + " is of an unknown kind (" + std::to_string(code) + ")"};
  if (f.type & kArray) throw Bad{"field" + named + " is an array, which no table here holds"};
  const bool mayVary = f.kind() == Kind::String || f.kind() == Kind::WideString || f.kind() == Kind::Bytes;
  // For a varying field the size is that of its length prefix, and only strings, wide strings and
  // bytes may vary; for a fixed field it is that of the value itself.
  if (f.varying() ? !mayVary || !lengthSizeOk(f.size) : !fixedSizeOk(f.kind(), f.size))
    throw Bad{"the file is damaged (the size of field" + named + ")"};
  for (const Field &g : earlier)
    if (base::equalsIgnoreCase(g.name, f.name)) throw Bad{"the file is damaged (two fields named" + named + ")"};
  return f;
}

// Applies the change log: which stored records make the table the user
// last saw, in its order. A record that is the newer version of another is
// reached from the start of its chain and shown in its place as the chain's
// last version; a chain holding a deleted record or a hole is left out.
void resolve(Packet &p, const std::vector<uint8_t> &status, std::string_view log) {
  const uint32_t n = p.stored;
  constexpr uint32_t kNone = UINT32_MAX;
  // newer[x] is the record that replaced x, and isNewer marks the replacements, both 0-based while
  // the log counts from 1. An entry (3, 1, kActModified) sets newer[0] = 2 and isNewer[2] = 1, so
  // record 2 is shown in the place of record 0.
  std::vector<uint32_t> newer(n, kNone);
  std::vector<uint8_t> isNewer(n, 0), gone(n, 0);
  for (uint32_t i = 0; i < n; ++i) gone[i] = (status[i] & (kDeleted | kUnused)) != 0;
  const size_t triples = log.size() / 12;
  for (size_t t = 0; t < triples; ++t) {
    uint32_t v[3];
    std::memcpy(v, log.data() + 12 * t, 12);
    const uint32_t rec = v[0], of = v[1], act = v[2];
    // Checked before the numbers serve as indexes. of may be 0, which links the record to nothing.
    if (rec < 1 || rec > n || of > n) throw Bad{"the file is damaged (the change log names a record it lacks)"};
    if ((act & kActModified) && of != 0) {
      // A record gets at most one newer version and replaces at most one other, so the chains
      // never branch or join.
      if (rec == of || newer[of - 1] != kNone || isNewer[rec - 1])
        throw Bad{"the file is damaged (the change log chains a record twice)"};
      newer[of - 1] = rec - 1;
      isNewer[rec - 1] = 1;
    } else if (act & kActDeleted) {
      gone[rec - 1] = 1;
    }
  }
  p.shown.clear();
  p.shown.reserve(n);
  // Counts the records visited from the chain starts. Two records that replace each other are both
  // marked isNewer, so neither starts a chain, and the count ends short of n.
  uint64_t reached = 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (isNewer[i]) continue;
    uint32_t x = i;
    bool left = gone[x];
    ++reached;
    while (newer[x] != kNone) {
      x = newer[x];
      // One deleted or unused record anywhere in the chain leaves the whole chain out.
      left = left || gone[x];
      if (++reached > n) throw Bad{"the file is damaged (the change log forms a loop)"};
    }
    if (!left) p.shown.push_back(x);
  }
  // records reached from no chain's start lie on a loop of changes
  if (reached != n) throw Bad{"the file is damaged (the change log forms a loop)"};
}

}  // namespace

// out is cleared on entry and again on failure, so a caller never gets a half-filled packet along
// with false. Only Bad is caught; other exceptions, such as a failed allocation, pass through.
bool read(std::string_view bytes, Packet &out, std::string &why) {
  out = Packet{};
  try {
    Reader r(bytes);
    // The size is tested first, so the comparison has its 4 bytes and the header reads below can't
    // run short.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kSignature, 4) != 0)
      throw Bad{"it is not a table file"};
    r.take(4, "header");
    if (r.u32("header") != 1) throw Bad{"the table file has an unknown version"};
    if (r.u32("header") != kHeaderSize) throw Bad{"the file is damaged (header)"};
    const uint16_t nf = r.u16("header");
    out.stored = r.u32("header");
    r.u32("header");
    const uint16_t first = r.u16("header");
    if (nf == 0) throw Bad{"the file is damaged (no field)"};
    // The count comes from the file and is not yet backed by data, so the advance reservation is
    // capped; the vector still grows past 256.
    out.fields.reserve(nf < 256 ? nf : 256);
    for (uint16_t i = 0; i < nf; ++i) out.fields.push_back(readField(r, out.fields));
    std::string_view log;
    const uint16_t props = r.u16("properties");
    for (uint16_t i = 0; i < props; ++i) {
      Property p = readProperty(r);
      if (p.name == "CHANGE_LOG") {
        // An entry is three 4-byte numbers; this check lets resolve() step through the log 12
        // bytes at a time.
        if (!(p.type & kArray) || p.size != 4 || p.count % 3 != 0)
          throw Bad{"the file is damaged (change log)"};
        log = p.value;
      } else if (p.name == "AUTOINCVALUE" && !(p.type & (kArray | kVarying)) && p.size >= 1 && p.size <= 4) {
        out.hasAutoinc = true;
        out.autoincValue = unsignedValue(p);
      }
    }
    if (r.pos() != first) throw Bad{"the file is damaged (the records do not start where the header says)"};
    // Two bits a field, rounded up to whole bytes: 5 fields need (5 + 3) / 4 = 2.
    const size_t nullBytes = (static_cast<size_t>(nf) + 3) / 4;
    // A record takes at least its status byte and null bits. With 5 fields that is 3 bytes, so 100
    // bytes left allow at most 33 records. The check bounds the vectors sized from the count
    // below.
    if (out.stored > r.left() / (1 + nullBytes)) throw Bad{"the file is damaged (more records than the file holds)"};
    out.starts.resize(out.stored);
    std::vector<uint8_t> status(out.stored);
    // a fixed field's size, or a varying one's length bytes with the top bit set
    std::vector<uint32_t> step(nf);
    // Sizes have 16 bits, so the top bit is free as a flag: a varying field with a 2-byte length
    // becomes 0x80000002.
    for (size_t f = 0; f < nf; ++f)
      step[f] = out.fields[f].varying() ? 0x80000000u | out.fields[f].size : out.fields[f].size;
    const unsigned char *const base = reinterpret_cast<const unsigned char *>(bytes.data());
    size_t at = r.pos();
    const size_t end = bytes.size();
    const Bad cut{"the file is cut short (records)"};
    for (uint32_t i = 0; i < out.stored; ++i) {
      // at never passes end, as each advance is checked first, so end - at can't wrap here or
      // below.
      if (end - at < 1 + nullBytes) throw cut;
      out.starts[i] = static_cast<uint32_t>(at);
      status[i] = base[at];
      const unsigned char *nulls = base + at + 1;
      at += 1 + nullBytes;
      for (size_t f = 0; f < nf; ++f) {
        // Four fields share a byte: field 5 is in byte 1, bits 2 and 3. A nonzero pair means that
        // no bytes are stored for the field, not even a length.
        if ((nulls[f >> 2] >> (2 * (f & 3))) & 3) continue;
        uint64_t n = step[f];
        if (n & 0x80000000u) {
          n &= 0xFFFF;
          if (end - at < n) throw cut;
          const uint64_t len = loadLE(base + at, static_cast<size_t>(n));
          at += static_cast<size_t>(n);
          // From here n is the content's length, so the check below serves fixed and varying
          // fields alike.
          n = len;
        }
        if (end - at < n) throw cut;
        at += static_cast<size_t>(n);
      }
      out.pending = out.pending || status[i] != 0;
    }
    if (!log.empty()) out.pending = true;
    if (out.pending) {
      resolve(out, status, log);
    } else {
      // Without changes the shown records are the stored ones, in file order.
      out.shown.resize(out.stored);
      for (uint32_t i = 0; i < out.stored; ++i) out.shown[i] = i;
    }
  } catch (const Bad &b) {
    why = b.why;
    out = Packet{};
    return false;
  }
  return true;
}

// Repeats read()'s walk over one record without its bounds checks. rec must be below p.stored, and
// bytes must be those p was read from; the cells point into them.
void cells(std::string_view bytes, const Packet &p, uint32_t rec, Cell *out) {
  const unsigned char *b = reinterpret_cast<const unsigned char *>(bytes.data());
  size_t pos = p.starts[rec] + 1;
  const size_t nf = p.fields.size();
  const unsigned char *nulls = b + pos;
  pos += (nf + 3) / 4;
  for (size_t f = 0; f < nf; ++f) {
    Cell &c = out[f];
    c.null = ((nulls[f >> 2] >> (2 * (f & 3))) & 3) != 0;
    if (c.null) {
      c.bytes = {};
      continue;
    }
    const Field &fd = p.fields[f];
    size_t len = fd.size;
    if (fd.varying()) {
      len = static_cast<size_t>(loadLE(b + pos, fd.size));
      pos += fd.size;
    }
    c.bytes = bytes.substr(pos, len);
    pos += len;
  }
}

// Needs a cell that isn't null, as the sign step takes at least one byte. Kinds other than Int are
// zero-extended, and a boolean gives 1 for any nonzero value.
int64_t intValue(const Field &f, const Cell &c) {
  const size_t n = c.bytes.size() < 8 ? c.bytes.size() : 8;
  uint64_t u = loadLE(c.bytes.data(), n);
  if (f.kind() == Kind::Bool) return u != 0;
  if (f.kind() == Kind::Int && n < 8) {
    const uint64_t sign = 1ULL << (8 * n - 1);
    // For the single byte 0xFE the sign bit is 0x80: 0xFE ^ 0x80 = 0x7E, and 0x7E - 0x80 = -2.
    u = (u ^ sign) - sign;  // sign-extend
  }
  return static_cast<int64_t>(u);
}

// Floats and timestamps are stored as doubles, so their bits are copied; dates, times and integers
// are converted from the whole number.
double floatValue(const Field &f, const Cell &c) {
  if (c.bytes.size() == 8 && (f.kind() == Kind::Float || f.kind() == Kind::Timestamp)) {
    double d;
    std::memcpy(&d, c.bytes.data(), 8);
    return d;
  }
  return static_cast<double>(intValue(f, c));
}

// out may already hold other data, so offsets count from start. On false the bytes appended so far
// stay in out.
bool writeHead(std::string &out, const std::vector<Field> &fields, uint32_t records, uint32_t autoinc) {
  auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char *>(&v), 2); };
  auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char *>(&v), 4); };
  auto name = [&](std::string_view n) {
    // The length takes one byte, and readField() refuses 0, so a name must have 1 to 255 bytes.
    out.push_back(static_cast<char>(n.size()));
    out.append(n);
  };
  const size_t start = out.size();
  out.append(reinterpret_cast<const char *>(kSignature), 4);
  u32(1);
  u32(kHeaderSize);
  u16(static_cast<uint16_t>(fields.size()));
  u32(records);
  u32(3);
  u16(0);  // offset of the first record, set below
  for (const Field &f : fields) {
    name(f.name);
    u16(f.size);
    u16(f.type);
    u16(f.attributes);
    // This count must match the properties written below, or a reader loses its place in the field
    // list.
    u16(static_cast<uint16_t>((f.width ? 1 : 0) + (f.subtype.empty() ? 0 : 1)));
    if (f.width) {
      name("WIDTH");
      u16(2);
      u16(static_cast<uint16_t>(Kind::UInt));
      u16(static_cast<uint16_t>(f.width));
    }
    if (!f.subtype.empty()) {
      name("SUBTYPE");
      u16(2);
      u16(static_cast<uint16_t>(Kind::String) | kVarying);
      // The length includes the terminator: a subtype of 4 characters is written as 5, then its
      // bytes and a zero.
      u16(static_cast<uint16_t>(f.subtype.size() + 1));
      out.append(f.subtype);
      out.push_back('\0');
    }
  }
  if (autoinc) {
    u16(1);
    name("AUTOINCVALUE");
    u16(4);
    u16(static_cast<uint16_t>(Kind::UInt));
    u32(autoinc);
  } else {
    u16(0);
  }
  const size_t first = out.size() - start;
  if (first > 0xFFFF) return false;
  const uint16_t at = static_cast<uint16_t>(first);
  // The offset's place is 22, after 4 + 4 + 4 + 2 + 4 + 4 header bytes. It can be filled in only
  // now that the descriptors' total length is known.
  std::memcpy(&out[start + 22], &at, 2);
  return true;
}

}  // namespace land::table::packet
