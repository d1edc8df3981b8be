// Tables as data packets: the engine's field types written as the platform
// writes them, and packets read into a table's own fields by name.
#include "table/packet.h"
#include "table/table_file_forms.h"

#include "base/strings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace land::table {

using detail::isIntType;
using detail::isTextType;
using detail::Rec;
using packet::Kind;

namespace {

// Turns a table into packet bytes and packet bytes into records. Writing checks the fields, makes
// the head, then copies the records through one buffer to a sink; reading first plans one step per
// packet field and then runs these steps over each shown record. Both walk a record with a moving
// pointer, so one wrong length or null test would misplace all values after it. Both also rely on
// the same stored layout: presence bits, a slot per field, then a tail of texts in field order.
packet::Field packetField(const FieldDef &f) {
  packet::Field p;
  p.name = f.name;
  switch (f.type) {
    case FieldType::String:
      p.type = static_cast<uint16_t>(Kind::String) | packet::kVarying;
      p.size = f.size < 256 ? 1 : 2;
      p.width = static_cast<uint32_t>(f.size);
      break;
    case FieldType::Int16:
      p.type = static_cast<uint16_t>(Kind::Int);
      p.size = 2;
      break;
    case FieldType::Int32:
      p.type = static_cast<uint16_t>(Kind::Int);
      p.size = 4;
      break;
    case FieldType::AutoInc:
      p.type = static_cast<uint16_t>(Kind::Int);
      p.size = 4;
      p.subtype = "Autoinc";
      p.attributes = packet::kReadOnly;
      break;
    case FieldType::Double:
      p.type = static_cast<uint16_t>(Kind::Float);
      p.size = 8;
      break;
    case FieldType::Bool:
      p.type = static_cast<uint16_t>(Kind::Bool);
      p.size = 2;
      break;
    case FieldType::Memo:
    case FieldType::Blob:
      p.type = static_cast<uint16_t>(Kind::Bytes) | packet::kVarying;
      p.size = 4;
      p.subtype = f.type == FieldType::Memo ? "Text" : "Graphics";
      break;
  }
  return p;
}

}  // namespace

// False comes either before sink has seen anything, for fields that do not fit, or after a part
// was refused, when earlier parts may already have been taken.
bool detail::writePacket(const Table::Impl &d, const PacketSink &sink, std::string &why) {
  std::vector<packet::Field> fields;
  bool hasAutoinc = false;
  for (const FieldDef &f : d.fields) {
    if (f.name.empty() || f.name.size() > 255) {
      why = "the field name '" + f.name + "' cannot be written in a table file";
      return false;
    }
    if (f.type == FieldType::String && f.size > 0xFFFF) {
      why = "field '" + f.name + "' is wider than a table file holds";
      return false;
    }
    hasAutoinc = hasAutoinc || f.type == FieldType::AutoInc;
    fields.push_back(packetField(f));
  }
  if (fields.empty() || fields.size() > 0xFFFF) {
    why = fields.empty() ? "the table has no fields" : "the table has too many fields for a table file";
    return false;
  }
  std::string head;
  // The packet holds the next number to give, the table the last one given: 41 is written as 42, a
  // counter below zero as 1, and 0 stands for a table without such a field. packetToRecords takes
  // the one off again.
  const uint32_t next = hasAutoinc ? static_cast<uint32_t>(std::max<int32_t>(d.autoinc, 0)) + 1 : 0;
  if (!packet::writeHead(head, fields, static_cast<uint32_t>(d.live), next)) {
    why = "the table has too many fields for a table file";
    return false;
  }
  const Layout &L = d.L;
  const size_t nf = fields.size(), nullBytes = (nf + 3) / 4;
  // Records are made in a buffer of their own, handed on whenever it is
  // full, so that a large table is written while it is being made. No packet
  // record is longer than the stored one with its status and null bytes:
  // every value takes at most the bytes of its slot (8 for a double, 4 for
  // the others, a text's length at most 4), its text bytes as many as in
  // the tail.
  std::vector<unsigned char> buf(std::max<size_t>(head.size(), size_t(1) << 20));
  std::memcpy(buf.data(), head.data(), head.size());
  size_t used = head.size();
  // Passes on what is in the buffer and starts it afresh. The head lies there from the start, so
  // it goes out with the first records, or by the last call when the table has none.
  auto hand = [&] {
    if (used && !sink(std::string_view(reinterpret_cast<const char *>(buf.data()), used))) return false;
    used = 0;
    return true;
  };
  // the records in insertion order, fetched a few ahead of their turn
  std::vector<const Rec *> order;
  order.reserve(d.live);
  if (d.natural.size() > 0) {
    detail::Pos p = d.natural.posOf(0);
    do order.push_back(d.recs[d.natural.at(p)]);
    while (d.natural.advance(p));
  }
  // each field's type and a text's length bytes, side by side
  std::vector<FieldType> types(L.types.begin(), L.types.end());
  std::vector<uint8_t> lengthBytes(nf);
  for (size_t i = 0; i < nf; ++i) lengthBytes[i] = static_cast<uint8_t>(fields[i].size);
  constexpr size_t kAhead = 8;
  for (size_t k = 0; k < order.size(); ++k) {
    {
      if (k + kAhead < order.size()) {
        const char *next = reinterpret_cast<const char *>(order[k + kAhead]);
        // The record ahead may not be in the cache yet, so its size is guessed from one half as
        // far ahead, whose header was asked for four turns ago, the first turns aside; at most 8
        // lines of 64 bytes are fetched.
        const size_t lines = (sizeof(Rec) + order[k + kAhead / 2]->size + 63) / 64;
        for (size_t c = 0; c < lines && c < 8; ++c) __builtin_prefetch(next + 64 * c);
      }
      const Rec *r = order[k];
      const size_t need = 1 + nullBytes + r->size;
      // A record is never split between parts: the buffer is handed on when the rest is too small,
      // and grows only for a record longer than the whole buffer, such as one with a large memo.
      if (buf.size() - used < need) {
        if (!hand()) {
          why = "the file could not be written";
          return false;
        }
        if (buf.size() < need) buf.resize(need);
      }
      const unsigned char *pay = r->payload();
      unsigned char *w = buf.data() + used;
      *w++ = 0;  // status: unchanged
      unsigned char *nulls = w;
      std::memset(nulls, 0, nullBytes);
      w += nullBytes;
      for (size_t i = 0; i < nf; ++i) {
        const int f = static_cast<int>(i);
        if (!L.present(r, f)) {
          // Two bits per field, four fields to a byte: field 5 sets bit 2 of byte 1. A null field
          // gets no value bytes, so the next value follows at once.
          nulls[i >> 2] = static_cast<unsigned char>(nulls[i >> 2] | (1u << (2 * (i & 3))));
          continue;
        }
        const unsigned char *slot = pay + L.at[i];
        switch (types[i]) {
          case FieldType::String:
          case FieldType::Memo:
          case FieldType::Blob: {
            // A text's slot holds where the text ends in the tail; with its start taken off this
            // is the length.
            const uint32_t off = L.textStart(r, f), len = L.u32(r, f) - off;
            const size_t lb = lengthBytes[i];  // 1, 2 or 4
            if (lb == 1) *w = static_cast<unsigned char>(len);
            else if (lb == 2) std::memcpy(w, &len, 2);
            else std::memcpy(w, &len, 4);
            w += lb;
            std::memcpy(w, pay + L.tailAt + off, len);
            w += len;
            break;
          }
          case FieldType::Int16:
            std::memcpy(w, slot, 2);  // the low half of the stored 32 bits
            w += 2;
            break;
          case FieldType::Int32:
          case FieldType::AutoInc:
            std::memcpy(w, slot, 4);
            w += 4;
            break;
          case FieldType::Bool: {
            const uint16_t v = (slot[0] | slot[1] | slot[2] | slot[3]) ? 1 : 0;
            std::memcpy(w, &v, 2);
            w += 2;
            break;
          }
          case FieldType::Double:
            std::memcpy(w, slot, 8);
            w += 8;
            break;
        }
      }
      used = static_cast<size_t>(w - buf.data());
    }
  }
  if (!hand()) {
    why = "the file could not be written";
    return false;
  }
  return true;
}

// This sink never refuses, so a false result comes from the field checks, which run before the
// first part, and out is then empty.
bool detail::tableToPacket(const Table::Impl &d, std::string &out, std::string &why) {
  out.clear();
  return writePacket(d, [&out](std::string_view part) {
    out.append(part);
    return true;
  }, why);
}

// ---------------------------------------------------------------- reading

namespace {

bool numericKind(Kind k) { return k == Kind::Int || k == Kind::UInt || k == Kind::Bool || k == Kind::Float; }
bool textKind(Kind k) { return k == Kind::String || k == Kind::Bytes; }

// The engine's type for a packet field of a table that takes the packet's
// fields; false for kinds the tables never hold.
bool engineField(const packet::Field &p, FieldDef &f) {
  f = FieldDef{};
  f.name = p.name;
  switch (p.kind()) {
    case Kind::Int:
      f.type = p.size <= 2 ? FieldType::Int16
               : p.size == 4 ? (base::equalsIgnoreCase(p.subtype, "Autoinc") ? FieldType::AutoInc : FieldType::Int32)
                             : FieldType::Double;
      return true;
    case Kind::UInt:
      // An unsigned value needs the next wider type: 1 byte reaches 255 and fits Int16, 2 bytes
      // reach 65535 and need Int32, and longer ones go to Double.
      f.type = p.size == 1 ? FieldType::Int16 : p.size == 2 ? FieldType::Int32 : FieldType::Double;
      return true;
    case Kind::Bool: f.type = FieldType::Bool; return true;
    case Kind::Float: f.type = FieldType::Double; return true;
    case Kind::String:
      f.type = FieldType::String;
      f.size = p.width ? static_cast<int>(std::min<uint32_t>(p.width, 0xFFFF))
                       : !p.varying() ? p.size : p.size == 1 ? 255 : 0xFFFF;
      return true;
    case Kind::Bytes:
      f.type = base::equalsIgnoreCase(p.subtype, "Text") ? FieldType::Memo : FieldType::Blob;
      return true;
    default: return false;
  }
}

// How the bytes of one packet field are read, and where they go (to < 0:
// a field the table lacks).
// How a step stores its value: the usual pairs of a packet's kind and a
// table's type in a few instructions, any other in the general way.
enum class Fast : uint8_t { None, Text1, Float8, Int32, Int16, Bool2 };

// Filled in two passes by packetToRecords: matching sets what the bytes are and where they go,
// then slotAt and fast follow once the layout is known. A step left with to below zero still needs
// varying and size, to find the next value.
struct Step {
  Fast fast = Fast::None;
  uint32_t slotAt = 0;  // the slot's offset in the payload
  bool varying = false;
  uint16_t size = 0;  // fixed: the value's bytes; varying: its length's
  Kind kind{};
  bool signedInt = false;
  int to = -1;
  FieldType type{};
  bool fixedText = false;
  // the most text bytes kept; zero sets no limit, as for memos and blobs
  size_t cut = 0;
  int64_t lo = 0, hi = 0;
};

std::string numberText(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

}  // namespace

bool detail::packetToRecords(std::string_view bytes, const std::vector<FieldDef> *own, std::string_view keyFields,
                             Loaded &out, std::string &why) {
  packet::Packet p;
  if (!packet::read(bytes, p, why)) return false;
  if (own) {
    out.fields = *own;
  } else {
    for (const packet::Field &pf : p.fields) {
      FieldDef f;
      if (!engineField(pf, f)) {
        why = "field '" + pf.name + "' is a " + std::string(packet::kindName(pf.kind())) +
              " field, which the tables here do not hold";
        return false;
      }
      out.fields.push_back(std::move(f));
    }
  }
  // One step per packet field, in the packet's order: how its bytes are
  // passed over or stored into the record being built, and into which
  // table field (a field the table lacks is set aside).
  std::vector<Step> steps(p.fields.size());
  size_t matched = 0;
  const auto keys = splitFieldList(keyFields);
  // No key fields asked for counts as found; otherwise one of them is enough, so with "A;B" a
  // packet that has only B passes.
  bool hasKey = keys.empty();
  for (size_t j = 0; j < p.fields.size(); ++j) {
    const packet::Field &pf = p.fields[j];
    Step &st = steps[j];
    st.varying = pf.varying();
    st.size = pf.size;
    st.kind = pf.kind();
    st.signedInt = pf.kind() == Kind::Int;
    for (size_t t = 0; t < out.fields.size() && st.to < 0; ++t)
      if (base::equalsIgnoreCase(out.fields[t].name, pf.name)) st.to = static_cast<int>(t);
    if (st.to < 0) continue;
    const FieldDef &tf = out.fields[static_cast<size_t>(st.to)];
    const bool wantsText = isTextType(tf.type);
    // Numbers go only into number fields and texts into text fields; a kind that is neither is
    // refused for both. A field the table lacks was skipped above, so its kind does not matter.
    if (wantsText ? !textKind(st.kind) : !numericKind(st.kind)) {
      why = "field '" + tf.name + "' is a " + std::string(packet::kindName(st.kind)) +
            " field in the file where the table has " + (wantsText ? "a text" : "a number");
      return false;
    }
    st.type = tf.type;
    st.fixedText = st.kind == Kind::String && !pf.varying();
    if (tf.type == FieldType::String) st.cut = static_cast<size_t>(tf.size);
    // The range a whole number must lie in, with AutoInc as Int32. A Bool field takes just 0 and
    // 1, so a 2 from an integer field is refused.
    st.lo = tf.type == FieldType::Int16 ? -32768 : tf.type == FieldType::Bool ? 0 : INT32_MIN;
    st.hi = tf.type == FieldType::Int16 ? 32767 : tf.type == FieldType::Bool ? 1 : INT32_MAX;
    ++matched;
    for (const std::string &k : keys) hasKey = hasKey || base::equalsIgnoreCase(tf.name, k);
  }
  // The keys do not matter to a table that takes the packet's own fields. hasKey can be false only
  // when keys is not empty, so front() has a name to give.
  if (own && !hasKey) {
    why = "it holds another table (it has no field '" + keys.front() + "')";
    return false;
  }
  if (own && matched == 0) {
    why = "it holds another table (none of this table's fields)";
    return false;
  }
  Layout L;
  L.setup(out.fields);
  for (size_t j = 0; j < steps.size(); ++j) {
    Step &st = steps[j];
    if (st.to < 0) continue;
    st.slotAt = L.at[static_cast<size_t>(st.to)];
    const bool fixed = !st.varying;
    // A String field of size 0 stays with the general way, where a cut of zero means no limit;
    // here it would empty every text.
    if (st.type == FieldType::String && st.kind == Kind::String && st.varying && st.size == 1 && st.cut > 0)
      st.fast = Fast::Text1;
    else if (st.type == FieldType::Double && st.kind == Kind::Float && fixed && st.size == 8) st.fast = Fast::Float8;
    else if ((st.type == FieldType::Int32 || st.type == FieldType::AutoInc) && st.kind == Kind::Int && fixed && st.size == 4)
      st.fast = Fast::Int32;
    else if (st.type == FieldType::Int16 && st.kind == Kind::Int && fixed && st.size == 2) st.fast = Fast::Int16;
    else if (st.type == FieldType::Bool && st.kind == Kind::Bool && fixed && st.size == 2) st.fast = Fast::Bool2;
  }
  int autoinc = -1;
  for (size_t t = 0; t < out.fields.size(); ++t)
    if (out.fields[t].type == FieldType::AutoInc) autoinc = static_cast<int>(t);
  // The counter starts from the last number given, 41 for a stored 42, and rises with each larger
  // value met in the AutoInc field found above, so it does not end below a number loaded there.
  int64_t top = p.hasAutoinc && p.autoincValue > 0 ? static_cast<int64_t>(p.autoincValue) - 1 : 0;
  const unsigned char *base = reinterpret_cast<const unsigned char *>(bytes.data());
  const size_t nullBytes = (p.fields.size() + 3) / 4;
  std::vector<unsigned char> scratch;
  // Views into bytes, by table field: the tail must be in field order while the packet may have
  // another, so texts are copied only after all steps have run.
  std::vector<std::string_view> texts(out.fields.size());
  std::vector<int> textFields;
  for (int t = 0; t < L.nf; ++t)
    if (isTextType(L.types[static_cast<size_t>(t)])) textFields.push_back(t);
  out.recs.reserve(p.shown.size());
  for (size_t k = 0; k < p.shown.size(); ++k) {
    // read() checked every length of the record against the bytes
    const uint32_t rec = p.shown[k];
    const unsigned char *at = base + p.starts[rec] + 1;
    const unsigned char *nulls = at;
    at += nullBytes;
    const size_t recordBytes = (static_cast<size_t>(rec) + 1 < p.starts.size() ? p.starts[rec + 1] : bytes.size()) -
                               p.starts[rec];
    // The record is built in its block at its longest, which then gives
    // back what it did not take; a long one is built aside and copied.
    const size_t longest = sizeof(Rec) + L.tailAt + recordBytes;
    Rec *r = nullptr;
    unsigned char *pay;
    if (out.heap.carves(longest)) {
      r = out.heap.alloc(longest);
      pay = r->payload();
    } else {
      if (scratch.size() < L.tailAt + recordBytes) scratch.resize(L.tailAt + recordBytes);
      pay = scratch.data();
    }
    // Presence bits and slots start at zero, so a field the packet lacks or has null reads as
    // absent, and reused scratch shows nothing of the record before.
    std::memset(pay, 0, L.tailAt);
    for (size_t j = 0; j < steps.size(); ++j) {
      const Step &st = steps[j];
      if ((nulls[j >> 2] >> (2 * (j & 3))) & 3) continue;
      if (st.fast != Fast::None) {
        const int t = st.to;
        unsigned char *slot = pay + st.slotAt;
        switch (st.fast) {
          case Fast::Text1: {
            // With a cut of 10, a text of 12 bytes keeps 10 while at moves on by 13, its length
            // byte included.
            const size_t len = *at;
            const size_t n = len < st.cut ? len : st.cut;
            if (n) texts[static_cast<size_t>(t)] = {reinterpret_cast<const char *>(at + 1), n};
            at += 1 + len;
            // This continues the loop over the steps, past the line that sets the presence bit.
            if (!n) continue;  // an empty text is null
            break;
          }
          case Fast::Float8:
            std::memcpy(slot, at, 8);
            at += 8;
            break;
          case Fast::Int32: {
            int32_t i;
            std::memcpy(&i, at, 4);
            std::memcpy(slot, &i, 4);
            at += 4;
            if (t == autoinc && i > top) top = i;
            break;
          }
          case Fast::Int16: {
            int16_t h;
            std::memcpy(&h, at, 2);
            // Widened with its sign to fill the 32-bit slot: the bytes FE FF are -2 and are stored
            // as FE FF FF FF.
            const int32_t i = h;
            std::memcpy(slot, &i, 4);
            at += 2;
            break;
          }
          case Fast::Bool2: {
            const int32_t i = (at[0] | at[1]) ? 1 : 0;
            std::memcpy(slot, &i, 4);
            at += 2;
            break;
          }
          case Fast::None: break;
        }
        pay[t >> 3] = static_cast<unsigned char>(pay[t >> 3] | (1u << (t & 7)));
        continue;
      }
      const unsigned char *v = at;
      size_t len = st.size;
      if (st.varying) {
        len = static_cast<size_t>(packet::loadLE(at, st.size));
        v = at + st.size;
      }
      // Moved on before anything is decided, so that skipped, cut and empty values still leave at
      // on the next field.
      at = v + len;
      if (st.to < 0) continue;
      const int t = st.to;
      unsigned char *slot = pay + L.at[static_cast<size_t>(t)];
      if (isTextType(st.type)) {
        size_t n = len;
        // A fixed text ends at its first zero byte, or fills its whole width if it has none; fixed
        // bytes keep their zeros.
        if (st.fixedText) n = std::find(v, v + n, '\0') - v;
        if (st.cut && n > st.cut) n = st.cut;
        if (n == 0) continue;  // an empty text is null
        texts[static_cast<size_t>(t)] = {reinterpret_cast<const char *>(v), n};
      } else if (st.type == FieldType::Double) {
        const packet::Cell c{false, {reinterpret_cast<const char *>(v), len}};
        const packet::Field &pf = p.fields[j];
        const double d = st.kind == Kind::Float ? packet::floatValue(pf, c) : static_cast<double>(packet::intValue(pf, c));
        std::memcpy(slot, &d, 8);
      } else {
        int64_t x;
        if (st.kind == Kind::Float) {
          double d;
          std::memcpy(&d, v, 8);
          // Tested before the conversion, which is undefined for a double out of range. A NaN
          // fails the comparisons and is refused through the outer not; 2.5 is refused because
          // floor changes it.
          if (!(d >= static_cast<double>(st.lo) && d <= static_cast<double>(st.hi) && d == std::floor(d))) {
            why = "the value " + numberText(d) + " of field '" + out.fields[static_cast<size_t>(t)].name +
                  "' does not fit the table's " + std::string(typeName(st.type)) + " field";
            return false;
          }
          x = static_cast<int64_t>(d);
        } else {
          uint64_t u = packet::loadLE(v, len);
          if (st.kind == Kind::Bool) {
            u = u != 0;
          } else if (st.signedInt && len < 8) {
            // Extends the sign: the two-byte value FFFE gives (FFFE ^ 8000) - 8000 = 7FFE - 8000 =
            // -2, in hexadecimal. Eight bytes need no extension.
            const uint64_t sign = 1ULL << (8 * len - 1);
            u = (u ^ sign) - sign;
          } else if (!st.signedInt && len == 8 && u > static_cast<uint64_t>(INT64_MAX)) {
            u = static_cast<uint64_t>(INT64_MAX);  // beyond any field
          }
          x = static_cast<int64_t>(u);
          if (x < st.lo || x > st.hi) {
            why = "the value " + std::to_string(x) + " of field '" + out.fields[static_cast<size_t>(t)].name +
                  "' does not fit the table's " + std::string(typeName(st.type)) + " field";
            return false;
          }
        }
        const int32_t i = static_cast<int32_t>(x);
        std::memcpy(slot, &i, 4);
        if (t == autoinc && x > top) top = x;
      }
      pay[t >> 3] = static_cast<unsigned char>(pay[t >> 3] | (1u << (t & 7)));
    }
    // the texts in field order; each slot says where its text ends
    uint32_t end = 0;
    // Texts are laid end to end, and a null one repeats the end before it: "ab", null and "cde"
    // give 2, 2 and 5. The writer gets each length back as end less start.
    for (const int t : textFields) {
      const std::string_view x = texts[static_cast<size_t>(t)];
      if (!x.empty()) {
        std::memcpy(pay + L.tailAt + end, x.data(), x.size());
        end += static_cast<uint32_t>(x.size());
        // Emptied for the next record, which would otherwise inherit this text where its own is
        // null.
        texts[static_cast<size_t>(t)] = {};
      }
      std::memcpy(pay + L.at[static_cast<size_t>(t)], &end, 4);
    }
    const size_t payload = L.tailAt + end;
    if (r) {
      // Gives back the room not needed, such as that of null bytes, length bytes and cut text; it
      // must come before the next alloc, while this record is still the last.
      out.heap.shrinkLast(r, sizeof(Rec) + payload);
    } else {
      r = out.heap.alloc(sizeof(Rec) + payload);
      std::memcpy(r->payload(), pay, payload);
    }
    r->ord = 0;
    r->id = 0;
    r->size = static_cast<uint32_t>(payload);
    out.recs.push_back(r);
  }
  // The packet's counter can exceed what an int32_t holds, so top is kept in 64 bits and capped
  // here.
  out.autoinc = static_cast<int32_t>(std::min<int64_t>(top, INT32_MAX));
  return true;
}

}  // namespace land::table
