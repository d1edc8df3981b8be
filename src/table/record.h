// Stored records of the table engine: one heap block per record holding a
// presence bitmap, one slot per field and the bytes of its texts.
#pragma once

#include "table/types.h"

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
// presence bits (one a field, in whole bytes), one slot a field (8 bytes for
// a double, 4 for the others), then the text bytes.
struct Rec {
  uint64_t ord;   // place in insertion order (ascending)
  uint32_t id;    // slot in the table's record vector
  uint32_t size;  // payload bytes
  unsigned char *payload() { return reinterpret_cast<unsigned char *>(this + 1); }
  const unsigned char *payload() const { return reinterpret_cast<const unsigned char *>(this + 1); }
};

// Where a field's value lies in a payload. A number's slot holds it (an
// integer or boolean as 32 bits); a text's slot holds where its bytes end in
// the tail, and they start where the text field before it ends (an absent
// text takes no bytes), so the texts lie in field order.
struct Layout {
  int nf = 0;
  size_t bitBytes = 0;           // presence bitmap
  size_t tailAt = 0;             // offset of the text bytes
  std::vector<FieldType> types;
  std::vector<uint32_t> at;      // offset of each field's slot
  std::vector<int32_t> prevText; // the text field before each field, or -1

  void setup(const std::vector<FieldDef> &fields) {
    nf = static_cast<int>(fields.size());
    types.clear();
    at.clear();
    prevText.clear();
    bitBytes = (static_cast<size_t>(nf) + 7) / 8;
    size_t o = bitBytes;
    int32_t lastText = -1;
    for (int f = 0; f < nf; ++f) {
      const FieldType t = fields[static_cast<size_t>(f)].type;
      types.push_back(t);
      at.push_back(static_cast<uint32_t>(o));
      o += t == FieldType::Double ? 8 : 4;
      prevText.push_back(lastText);
      if (isTextType(t)) lastText = f;
    }
    tailAt = o;
  }
  size_t width(int f) const { return types[static_cast<size_t>(f)] == FieldType::Double ? 8 : 4; }

  bool present(const Rec *r, int f) const { return (r->payload()[f >> 3] >> (f & 7)) & 1; }
  uint32_t u32(const Rec *r, int f) const {
    uint32_t v;
    std::memcpy(&v, r->payload() + at[static_cast<size_t>(f)], 4);
    return v;
  }
  // The slot's bits (a 4-byte slot zero-extended); a text's is its end.
  uint64_t slot(const Rec *r, int f) const {
    if (types[static_cast<size_t>(f)] != FieldType::Double) return u32(r, f);
    uint64_t v;
    std::memcpy(&v, r->payload() + at[static_cast<size_t>(f)], 8);
    return v;
  }
  int32_t i32(const Rec *r, int f) const { return static_cast<int32_t>(u32(r, f)); }
  double dbl(const Rec *r, int f) const {
    double v;
    std::memcpy(&v, r->payload() + at[static_cast<size_t>(f)], 8);
    return v;
  }
  // Where a text's bytes start in the tail.
  uint32_t textStart(const Rec *r, int f) const {
    const int32_t p = prevText[static_cast<size_t>(f)];
    return p < 0 ? 0 : u32(r, p);
  }
  std::string_view str(const Rec *r, int f) const {
    const uint32_t b = textStart(r, f), e = u32(r, f);
    return {reinterpret_cast<const char *>(r->payload() + tailAt + b), e - b};
  }
};

// The values of one record while it is edited or inserted. An edit starts
// from the stored record (base) and copies nothing: a field reads from the
// base until a setter takes it into the buffer (set[f]).
struct Buffer {
  const Layout *L = nullptr;
  const Rec *base = nullptr;        // Edit: the record being edited; null for a new record
  std::vector<uint8_t> set;         // with a base: the field was set since edit
  std::vector<uint8_t> present;     // fields set (every field without a base)
  std::vector<uint64_t> slots;      // int32 in the low 4 bytes, or the double's bits
  std::vector<std::string> texts;   // String, Memo, Blob

  // An empty new record.
  void reset(const Layout &layout) {
    L = &layout;
    base = nullptr;
    size_t nf = static_cast<size_t>(layout.nf);
    set.assign(nf, 1);
    present.assign(nf, 0);
    slots.assign(nf, 0);
    texts.resize(nf);
    for (auto &t : texts) t.clear();
  }
  // Edit of a stored record, which must stay in place until the edit ends.
  void load(const Layout &layout, const Rec *r) {
    L = &layout;
    base = r;
    size_t nf = static_cast<size_t>(layout.nf);
    set.assign(nf, 0);
    present.resize(nf);
    slots.resize(nf);
    texts.resize(nf);
  }
  bool fromBase(int f) const { return !set[static_cast<size_t>(f)]; }
  bool has(int f) const { return fromBase(f) ? L->present(base, f) : present[static_cast<size_t>(f)] != 0; }
  uint64_t slot(int f) const { return fromBase(f) ? (L->present(base, f) ? L->slot(base, f) : 0) : slots[static_cast<size_t>(f)]; }
  std::string_view text(int f) const {
    if (fromBase(f)) return L->present(base, f) ? L->str(base, f) : std::string_view();
    return present[static_cast<size_t>(f)] ? std::string_view(texts[static_cast<size_t>(f)]) : std::string_view();
  }
  int32_t i32(int f) const {
    uint64_t s = slot(f);
    int32_t v;
    std::memcpy(&v, &s, 4);
    return v;
  }
  double dbl(int f) const {
    uint64_t s = slot(f);
    double v;
    std::memcpy(&v, &s, 8);
    return v;
  }
  // Whether a field among the given ones was set since edit (always, for a new record).
  template <class Parts>
  bool anySet(const Parts &parts) const {
    if (!base) return true;
    for (const auto &k : parts)
      if (set[static_cast<size_t>(k.field)]) return true;
    return false;
  }

  void take(int f) { set[static_cast<size_t>(f)] = 1; }
  void setI32(int f, int32_t v) {
    uint64_t s = 0;
    std::memcpy(&s, &v, 4);
    take(f);
    slots[static_cast<size_t>(f)] = s;
    present[static_cast<size_t>(f)] = 1;
  }
  void setDbl(int f, double v) {
    take(f);
    std::memcpy(&slots[static_cast<size_t>(f)], &v, 8);
    present[static_cast<size_t>(f)] = 1;
  }
  void setText(int f, std::string_view v) {  // an empty text is null
    take(f);
    texts[static_cast<size_t>(f)].assign(v);
    present[static_cast<size_t>(f)] = v.empty() ? 0 : 1;
  }
  void setNull(int f) {
    take(f);
    present[static_cast<size_t>(f)] = 0;
    slots[static_cast<size_t>(f)] = 0;
    texts[static_cast<size_t>(f)].clear();
  }
};

class RecordHeap;

// Builds a stored record from a buffer: in a block of the heap, or in
// scratch (grown as needed; the record lives until the next use of scratch).
Rec *encode(const Layout &L, const Buffer &b, uint32_t id, uint64_t ord, RecordHeap &heap);
Rec *encode(const Layout &L, const Buffer &b, uint32_t id, uint64_t ord, std::vector<unsigned char> &scratch);
// The same from arrays (texts are read only where present and of a text type).
Rec *encode(const Layout &L, const uint8_t *present, const uint64_t *slots, const std::string_view *texts,
            uint32_t id, uint64_t ord, RecordHeap &heap);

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
