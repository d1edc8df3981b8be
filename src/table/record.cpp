/*
 * Packs field values into stored records and puts records and search keys in order. The encode()
 * forms end in encodeWith(), which lays out a record from scratch, or in patchBase(), which copies
 * the edited record and overwrites the changed numbers; a block functor decides where the memory
 * comes from. The comparisons read fields through the same Layout that encoding wrote them with.
 * compareRecs() and compareKey() must agree on nulls, direction and case, so that a key can be
 * searched among records sorted by the same parts.
 */
#include "table/record.h"

#include "table/record_heap.h"

#include <new>

namespace land::table::detail {

namespace {

// A block of the given bytes: in scratch (grown as needed), or the heap's.
struct ScratchBlock {
  std::vector<unsigned char> &scratch;
  void *operator()(size_t bytes) const {
    // Only ever grows. Growing may move the storage, which ends the life of a record built there
    // earlier.
    if (scratch.size() < bytes) scratch.resize(bytes);
    return scratch.data();
  }
};
struct HeapBlock {
  RecordHeap &heap;
  void *operator()(size_t bytes) const { return heap.alloc(bytes); }
};

// present(f), slot(f) and text(f) give the values; texts are read only
// where present and of a text type.
template <class Present, class Slot, class Text, class Block>
Rec *encodeWith(const Layout &L, Present present, Slot slot, Text text, uint32_t id, uint64_t ord, Block block) {
  // The texts are measured first, as the record is a single block whose size must be known up
  // front. present and text are called again below and must give the same answers.
  size_t tail = 0;
  for (int f = 0; f < L.nf; ++f)
    if (isTextType(L.types[f]) && present(f)) tail += text(f).size();
  size_t payload = L.tailAt + tail;
  void *mem = block(sizeof(Rec) + payload);
  Rec *r = static_cast<Rec *>(mem);
  r->ord = ord;
  r->id = id;
  r->size = static_cast<uint32_t>(payload);
  unsigned char *p = r->payload();
  // The block may hold old data, and the loop only turns bits on.
  std::memset(p, 0, L.bitBytes);
  uint32_t end = 0;  // of the texts so far
  for (int f = 0; f < L.nf; ++f) {
    unsigned char *s = p + L.at[static_cast<size_t>(f)];
    const bool has = present(f);
    if (has) p[f >> 3] |= static_cast<unsigned char>(1u << (f & 7));
    if (isTextType(L.types[f])) {
      if (has) {
        std::string_view t = text(f);
        if (!t.empty()) std::memcpy(p + L.tailAt + end, t.data(), t.size());
        end += static_cast<uint32_t>(t.size());
      }
      // Written for an absent text too, because the next text starts where this one ends. The
      // texts "ab", absent and "cde" get the ends 2, 2 and 5.
      std::memcpy(s, &end, 4);
    } else {
      const uint64_t v = has ? slot(f) : 0;
      std::memcpy(s, &v, L.width(f));
    }
  }
  return r;
}

// An edit that set no text: the base record with the set numbers patched in.
template <class Block>
Rec *patchBase(const Layout &L, const Buffer &b, uint32_t id, uint64_t ord, Block block) {
  // The base's size still holds, since no text changes; the copied header needs only a new ord and
  // id.
  const size_t bytes = sizeof(Rec) + b.base->size;
  Rec *r = static_cast<Rec *>(block(bytes));
  std::memcpy(static_cast<void *>(r), b.base, bytes);
  r->ord = ord;
  r->id = id;
  unsigned char *p = r->payload();
  for (int f = 0; f < L.nf; ++f) {
    if (b.fromBase(f)) continue;
    unsigned char bit = static_cast<unsigned char>(1u << (f & 7));
    // A field set to null gets a zero slot as well as a cleared bit, the same as encodeWith()
    // writes.
    uint64_t v = 0;
    if (b.present[static_cast<size_t>(f)]) {
      p[f >> 3] |= bit;
      v = b.slots[static_cast<size_t>(f)];
    } else {
      p[f >> 3] &= static_cast<unsigned char>(~bit);
    }
    std::memcpy(p + L.at[static_cast<size_t>(f)], &v, L.width(f));
  }
  return r;
}

}  // namespace

namespace {

template <class Block>
Rec *encodeBuffer(const Layout &L, const Buffer &b, uint32_t id, uint64_t ord, Block block) {
  if (b.base) {
    // A changed text moves the ends of the texts after it, so the record is then laid out anew. A
    // text set to null counts as changed too.
    bool textSet = false;
    for (int f = 0; f < L.nf && !textSet; ++f) textSet = !b.fromBase(f) && isTextType(L.types[f]);
    if (!textSet) return patchBase(L, b, id, ord, block);
  }
  return encodeWith(
      L, [&](int f) { return b.has(f); }, [&](int f) { return b.slot(f); }, [&](int f) { return b.text(f); }, id,
      ord, block);
}

}  // namespace

Rec *encode(const Layout &L, const Buffer &b, uint32_t id, uint64_t ord, RecordHeap &heap) {
  return encodeBuffer(L, b, id, ord, HeapBlock{heap});
}

// b.base must not lie in scratch: growing or filling scratch would destroy the base while it is
// still being read.
Rec *encode(const Layout &L, const Buffer &b, uint32_t id, uint64_t ord, std::vector<unsigned char> &scratch) {
  return encodeBuffer(L, b, id, ord, ScratchBlock{scratch});
}

// The arrays are indexed by field and need L.nf entries each; a slot is read only for a present
// field that isn't a text.
Rec *encode(const Layout &L, const uint8_t *present, const uint64_t *slots, const std::string_view *texts,
            uint32_t id, uint64_t ord, RecordHeap &heap) {
  return encodeWith(
      L, [&](int f) { return present[f] != 0; }, [&](int f) { return slots[f]; }, [&](int f) { return texts[f]; },
      id, ord, HeapBlock{heap});
}

// Folds ASCII letters only; other bytes, those of accented letters included, compare as they are.
static inline unsigned char fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Bytes compare as unsigned in both modes. When one text begins the other, the shorter comes
// first: "ab" before "abc".
int compareBytes(std::string_view a, std::string_view b, bool ci) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  if (!ci) {
    int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
    if (c) return c < 0 ? -1 : 1;
  } else {
    for (size_t i = 0; i < n; ++i) {
      unsigned char x = fold(static_cast<unsigned char>(a[i]));
      unsigned char y = fold(static_cast<unsigned char>(b[i]));
      if (x != y) return x < y ? -1 : 1;
    }
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// NaN sorts after every number and equals NaN, keeping a strict order.
int compareDouble(double a, double b) {
  if (a < b) return -1;
  if (a > b) return 1;
  if (a == b) return 0;
  // Reached only when a NaN is involved, the one value that differs from itself. For NaN against
  // 5, an is true and bn false, giving 1.
  bool an = a != a, bn = b != b;
  return an == bn ? 0 : (an ? 1 : -1);
}

static inline int comparePart(const Layout &L, const KeyPart &k, const Rec *a, const Rec *b) {
  bool pa = L.present(a, k.field), pb = L.present(b, k.field);
  // An absent value sorts before any present one, and two absent ones are equal.
  if (!pa || !pb) return pa == pb ? 0 : (pa ? 1 : -1);
  switch (k.type) {
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::AutoInc:
    case FieldType::Bool: {
      int32_t x = L.i32(a, k.field), y = L.i32(b, k.field);
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Double:
      return compareDouble(L.dbl(a, k.field), L.dbl(b, k.field));
    default:
      return compareBytes(L.str(a, k.field), L.str(b, k.field), k.ci);
  }
}

int compareRecs(const Layout &L, const std::vector<KeyPart> &parts, const Rec *a, const Rec *b) {
  for (const KeyPart &k : parts) {
    int c = comparePart(L, k, a, b);
    if (c) return k.desc ? -c : c;
  }
  // The tie-break ignores desc. Records with different ids never compare equal, which gives a
  // sorted index one definite order.
  return a->id < b->id ? -1 : (a->id > b->id ? 1 : 0);
}

// Stricter than compareRecs(): texts must match byte for byte even where k.ci is set, and doubles
// by their bits, so 0.0 and -0.0 differ here.
bool sameKey(const Layout &L, const std::vector<KeyPart> &parts, const Rec *a, const Rec *b) {
  for (const KeyPart &k : parts) {
    bool pa = L.present(a, k.field), pb = L.present(b, k.field);
    if (pa != pb) return false;
    if (!pa) continue;
    if (isTextType(k.type)) {
      if (L.str(a, k.field) != L.str(b, k.field)) return false;
    } else if (L.slot(a, k.field) != L.slot(b, k.field)) {
      return false;
    }
  }
  return true;
}

int compareKeyPart(const Layout &L, const KeyPart &k, const KeyVal &v, const Rec *r) {
  bool pr = L.present(r, k.field);
  int c;
  if (v.null || !pr) {
    // Follows comparePart(): both null are equal, and a null on one side comes first.
    c = (v.null == !pr) ? 0 : (v.null ? -1 : 1);
  } else {
    switch (k.type) {
      case FieldType::Int16:
      case FieldType::Int32:
      case FieldType::AutoInc:
      case FieldType::Bool:
        // A double holds any 32-bit integer exactly, so a search for 2.5 lands between 2 and 3
        // instead of being rounded.
        c = compareDouble(v.num, static_cast<double>(L.i32(r, k.field)));
        break;
      case FieldType::Double:
        c = compareDouble(v.num, L.dbl(r, k.field));
        break;
      default:
        c = compareBytes(v.str, L.str(r, k.field), k.ci);
    }
  }
  // Reverses the place of nulls too, as compareRecs() does.
  return k.desc ? -c : c;
}

// n may be less than the number of parts but not more. There is no tie-break by id, so 0 means
// that the record matches the first n parts, and many records may do so.
int compareKey(const Layout &L, const std::vector<KeyPart> &parts, const KeyVal *key, size_t n,
               const Rec *r) {
  for (size_t i = 0; i < n; ++i) {
    int c = compareKeyPart(L, parts[i], key[i], r);
    if (c) return c;
  }
  return 0;
}

}  // namespace land::table::detail
