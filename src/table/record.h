// Stored records of the table engine: one heap block per record holding a
// presence bitmap, one 8-byte slot per field and the bytes of its texts.
#pragma once

#include "table/table.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace land::table::detail {

inline bool isTextType(FieldType t) {
  return t == FieldType::String || t == FieldType::Memo || t == FieldType::Blob;
}
inline bool isIntType(FieldType t) {
  return t == FieldType::Int16 || t == FieldType::Int32 || t == FieldType::AutoInc;
}

// Record header; the payload follows it in the same allocation:
// presence bits (rounded to 8 bytes), nf slots of 8 bytes, text bytes.
struct Rec {
  uint64_t ord;   // place in insertion order (ascending)
  uint32_t id;    // slot in the table's record vector
  uint32_t size;  // payload bytes
  unsigned char *payload() { return reinterpret_cast<unsigned char *>(this + 1); }
  const unsigned char *payload() const { return reinterpret_cast<const unsigned char *>(this + 1); }
};

struct Layout {
  int nf = 0;
  size_t bitBytes = 0;    // presence bitmap, multiple of 8
  size_t slotsAt = 0;     // offset of the slots in the payload
  size_t tailAt = 0;      // offset of the text bytes
  std::vector<FieldType> types;

  void setup(const std::vector<FieldDef> &fields) {
    nf = static_cast<int>(fields.size());
    types.clear();
    for (auto &f : fields) types.push_back(f.type);
    bitBytes = ((static_cast<size_t>(nf) + 63) / 64) * 8;
    slotsAt = bitBytes;
    tailAt = slotsAt + 8 * static_cast<size_t>(nf);
  }

  bool present(const Rec *r, int f) const { return (r->payload()[f >> 3] >> (f & 7)) & 1; }
  uint64_t slot(const Rec *r, int f) const {
    uint64_t v;
    std::memcpy(&v, r->payload() + slotsAt + 8 * static_cast<size_t>(f), 8);
    return v;
  }
  int32_t i32(const Rec *r, int f) const {
    int32_t v;
    std::memcpy(&v, r->payload() + slotsAt + 8 * static_cast<size_t>(f), 4);
    return v;
  }
  double dbl(const Rec *r, int f) const {
    double v;
    std::memcpy(&v, r->payload() + slotsAt + 8 * static_cast<size_t>(f), 8);
    return v;
  }
  std::string_view str(const Rec *r, int f) const {
    uint32_t off, len;
    const unsigned char *s = r->payload() + slotsAt + 8 * static_cast<size_t>(f);
    std::memcpy(&off, s, 4);
    std::memcpy(&len, s + 4, 4);
    return {reinterpret_cast<const char *>(r->payload() + tailAt + off), len};
  }
};

// The values of one record while it is edited, or being built by a loader.
struct Buffer {
  std::vector<uint8_t> present;
  std::vector<uint64_t> slots;      // int32 in the low 4 bytes, or the double's bits
  std::vector<std::string> texts;   // String, Memo, Blob

  void reset(int nf) {
    present.assign(static_cast<size_t>(nf), 0);
    slots.assign(static_cast<size_t>(nf), 0);
    texts.resize(static_cast<size_t>(nf));
    for (auto &t : texts) t.clear();
  }
  void load(const Layout &L, const Rec *r) {
    present.resize(static_cast<size_t>(L.nf));
    slots.resize(static_cast<size_t>(L.nf));
    texts.resize(static_cast<size_t>(L.nf));
    for (int f = 0; f < L.nf; ++f) {
      present[f] = L.present(r, f);
      if (isTextType(L.types[f])) {
        slots[f] = 0;
        if (present[f]) texts[f].assign(L.str(r, f));
        else texts[f].clear();
      } else {
        slots[f] = present[f] ? L.slot(r, f) : 0;
        texts[f].clear();
      }
    }
  }
  int32_t i32(int f) const {
    int32_t v;
    std::memcpy(&v, &slots[f], 4);
    return v;
  }
  double dbl(int f) const {
    double v;
    std::memcpy(&v, &slots[f], 8);
    return v;
  }
  void setI32(int f, int32_t v) {
    uint64_t s = 0;
    std::memcpy(&s, &v, 4);
    slots[f] = s;
    present[f] = 1;
  }
  void setDbl(int f, double v) {
    std::memcpy(&slots[f], &v, 8);
    present[f] = 1;
  }
};

// Builds a stored record from a buffer.
Rec *encode(const Layout &L, const Buffer &b, uint32_t id, uint64_t ord);
// The same from arrays (texts are read only where present and of a text type).
Rec *encode(const Layout &L, const uint8_t *present, const uint64_t *slots, const std::string_view *texts,
            uint32_t id, uint64_t ord);
void freeRec(Rec *r);

// One field of an index.
struct KeyPart {
  int field = 0;
  FieldType type = FieldType::Int32;
  bool desc = false;
  bool ci = false;
  int size = 0;  // String fields: their size
};

// A search value converted to the type of one index field.
struct KeyVal {
  bool null = true;
  double num = 0;    // numbers, bools (0/1)
  std::string str;   // texts
};

int compareBytes(std::string_view a, std::string_view b, bool ci);
int compareDouble(double a, double b);

// Order of two records on the given parts (ties: the older record first).
int compareRecs(const Layout &L, const std::vector<KeyPart> &parts, const Rec *a, const Rec *b);
// Order of one key value against a record's field.
int compareKeyPart(const Layout &L, const KeyPart &k, const KeyVal &v, const Rec *r);
// Order of a key (first n parts) against a record.
int compareKey(const Layout &L, const std::vector<KeyPart> &parts, const KeyVal *key, size_t n,
               const Rec *r);
// Whether two records hold the same key on the parts.
bool sameKey(const Layout &L, const std::vector<KeyPart> &parts, const Rec *a, const Rec *b);

}  // namespace land::table::detail
