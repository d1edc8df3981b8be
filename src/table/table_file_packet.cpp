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

bool detail::tableToPacket(const Table::Impl &d, std::string &out, std::string &why) {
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
  out.clear();
  const uint32_t next = hasAutoinc ? static_cast<uint32_t>(std::max<int32_t>(d.autoinc, 0)) + 1 : 0;
  if (!packet::writeHead(out, fields, static_cast<uint32_t>(d.live), next)) {
    why = "the table has too many fields for a table file";
    return false;
  }
  const Layout &L = d.L;
  const size_t nf = fields.size();
  size_t bytes = out.size();
  for (const Rec *r : d.recs)
    if (r) bytes += 1 + (nf + 3) / 4 + r->size;
  out.reserve(bytes);
  packet::RecordWriter w(out);
  if (d.natural.size() == 0) return true;
  detail::Pos p = d.natural.posOf(0);
  do {
    const Rec *r = d.recs[d.natural.at(p)];
    w.begin(nf);
    for (size_t i = 0; i < nf; ++i) {
      const int f = static_cast<int>(i);
      if (!L.present(r, f)) {
        w.null(i);
        continue;
      }
      switch (L.types[i]) {
        case FieldType::String:
          w.varying(L.str(r, f), fields[i].size);
          break;
        case FieldType::Memo:
        case FieldType::Blob:
          w.varying(L.str(r, f), 4);
          break;
        case FieldType::Int16: {
          int16_t v = static_cast<int16_t>(L.i32(r, f));
          w.fixed(&v, 2);
          break;
        }
        case FieldType::Int32:
        case FieldType::AutoInc: {
          int32_t v = L.i32(r, f);
          w.fixed(&v, 4);
          break;
        }
        case FieldType::Bool: {
          uint16_t v = L.i32(r, f) ? 1 : 0;
          w.fixed(&v, 2);
          break;
        }
        case FieldType::Double: {
          double v = L.dbl(r, f);
          w.fixed(&v, 8);
          break;
        }
      }
    }
  } while (d.natural.advance(p));
  return true;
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

// How one packet field becomes one table field.
struct Move {
  int from = 0;       // packet field
  int to = 0;         // table field
  FieldType type{};   // of the table field
  Kind kind{};        // of the packet field
  bool fixedText = false;  // a fixed-size string: trailing zeros are padding
  size_t cut = 0;     // String: the table field's size
  int64_t lo = 0, hi = 0;  // integers: the table field's range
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
  // which packet field fills which table field
  std::vector<Move> moves;
  for (size_t j = 0; j < p.fields.size(); ++j) {
    const packet::Field &pf = p.fields[j];
    int to = -1;
    for (size_t t = 0; t < out.fields.size() && to < 0; ++t)
      if (base::equalsIgnoreCase(out.fields[t].name, pf.name)) to = static_cast<int>(t);
    if (to < 0) continue;  // a field the table lacks is set aside
    const FieldDef &tf = out.fields[static_cast<size_t>(to)];
    Move m;
    m.from = static_cast<int>(j);
    m.to = to;
    m.type = tf.type;
    m.kind = pf.kind();
    const bool wantsText = isTextType(tf.type);
    if (wantsText ? !textKind(m.kind) : !numericKind(m.kind)) {
      why = "field '" + tf.name + "' is a " + std::string(packet::kindName(m.kind)) + " field in the file where the table has " +
            (wantsText ? "a text" : "a number");
      return false;
    }
    m.fixedText = m.kind == Kind::String && !pf.varying();
    if (tf.type == FieldType::String) m.cut = static_cast<size_t>(tf.size);
    m.lo = tf.type == FieldType::Int16 ? -32768 : tf.type == FieldType::Bool ? 0 : INT32_MIN;
    m.hi = tf.type == FieldType::Int16 ? 32767 : tf.type == FieldType::Bool ? 1 : INT32_MAX;
    moves.push_back(m);
  }
  if (own) {
    auto keys = splitFieldList(keyFields);
    bool hasKey = keys.empty();
    for (const Move &m : moves)
      for (const std::string &k : keys) hasKey = hasKey || base::equalsIgnoreCase(out.fields[static_cast<size_t>(m.to)].name, k);
    if (!hasKey) {
      why = "it holds another table (it has no field '" + keys.front() + "')";
      return false;
    }
    if (moves.empty()) {
      why = "it holds another table (none of this table's fields)";
      return false;
    }
  }

  Layout L;
  L.setup(out.fields);
  const size_t nf = out.fields.size();
  std::vector<uint8_t> present(nf);
  std::vector<uint64_t> slots(nf);
  std::vector<std::string_view> texts(nf);
  std::vector<packet::Cell> cells(p.fields.size());
  int autoinc = -1;
  for (size_t t = 0; t < nf; ++t)
    if (out.fields[t].type == FieldType::AutoInc) autoinc = static_cast<int>(t);
  int64_t top = p.hasAutoinc && p.autoincValue > 0 ? static_cast<int64_t>(p.autoincValue) - 1 : 0;
  out.recs.reserve(p.shown.size());
  for (uint32_t rec : p.shown) {
    packet::cells(bytes, p, rec, cells.data());
    std::fill(present.begin(), present.end(), 0);
    for (const Move &m : moves) {
      const packet::Cell &c = cells[static_cast<size_t>(m.from)];
      if (c.null) continue;
      const size_t t = static_cast<size_t>(m.to);
      const packet::Field &pf = p.fields[static_cast<size_t>(m.from)];
      if (isTextType(m.type)) {
        std::string_view v = c.bytes;
        if (m.fixedText) v = v.substr(0, v.find('\0'));
        if (m.cut && v.size() > m.cut) v = v.substr(0, m.cut);
        if (v.empty()) continue;  // an empty text is null
        texts[t] = v;
      } else if (m.type == FieldType::Double) {
        double v = m.kind == Kind::Float ? packet::floatValue(pf, c) : static_cast<double>(packet::intValue(pf, c));
        std::memcpy(&slots[t], &v, 8);
      } else {
        int64_t v;
        if (m.kind == Kind::Float) {
          double d = packet::floatValue(pf, c);
          if (!(d >= static_cast<double>(m.lo) && d <= static_cast<double>(m.hi) && d == std::floor(d))) {
            why = "the value " + numberText(d) + " of field '" + out.fields[t].name + "' does not fit the table's " +
                  std::string(typeName(m.type)) + " field";
            return false;
          }
          v = static_cast<int64_t>(d);
        } else {
          v = packet::intValue(pf, c);
          if (m.kind == Kind::UInt && pf.size == 8 && v < 0) v = INT64_MAX;  // beyond any field
          if (v < m.lo || v > m.hi) {
            why = "the value " + std::to_string(v) + " of field '" + out.fields[t].name + "' does not fit the table's " +
                  std::string(typeName(m.type)) + " field";
            return false;
          }
        }
        const int32_t i = static_cast<int32_t>(v);
        uint32_t u;
        std::memcpy(&u, &i, 4);
        slots[t] = u;
        if (static_cast<int>(t) == autoinc) top = std::max<int64_t>(top, v);
      }
      present[t] = 1;
    }
    out.recs.push_back(encode(L, present.data(), slots.data(), texts.data(), 0, 0));
  }
  out.autoinc = static_cast<int32_t>(std::min<int64_t>(top, INT32_MAX));
  return true;
}

}  // namespace land::table
