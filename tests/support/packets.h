// Data packets for the tests, written from the published description of the
// form and nothing else (not the libraries' own reader and writer): a
// builder that makes packets as the platform writes them, change log
// included, and a reader that takes apart the packets the libraries write.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace landtest::packets {

enum Kind : uint16_t { Int = 1, UInt = 2, Bool = 3, Float = 4, Date = 6, Time = 7, Stamp = 8, Str = 9, Bytes = 11 };
constexpr uint16_t kVarying = 0x40;

struct Prop {
  std::string name;
  uint16_t size = 0, type = 0;
  std::string value;  // as stored: fixed bytes, or a varying value's length and bytes, or an array's count and items
};

struct Field {
  std::string name;
  uint16_t size = 0, type = 0, attributes = 0;
  std::vector<Prop> props;
  // the values of the WIDTH and SUBTYPE properties among props
  uint32_t width = 0;
  std::string subtype;
};
inline Field field(const std::string &name, uint16_t size, uint16_t type, std::vector<Prop> props = {}) {
  Field f;
  f.name = name;
  f.size = size;
  f.type = type;
  for (const Prop &p : props) {
    if (p.name == "WIDTH") f.width = static_cast<unsigned char>(p.value[0]) | (static_cast<unsigned char>(p.value[1]) << 8);
    if (p.name == "SUBTYPE") f.subtype = p.value.substr(2, p.value.find('\0', 2) - 2);
  }
  f.props = std::move(props);
  return f;
}

inline std::string le(uint64_t v, size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
inline std::string f64(double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  return le(u, 8);
}
inline Prop width(uint32_t w) { return {"WIDTH", 2, UInt, le(w, 2)}; }
inline Prop subtype(const std::string &s) { return {"SUBTYPE", 2, Str | kVarying, le(s.size() + 1, 2) + s + '\0'}; }

// The common fields as the platform declares them.
inline Field str(const std::string &name, uint32_t w) { return field(name, uint16_t(w < 256 ? 1 : 2), Str | kVarying, {width(w)}); }
inline Field i16(const std::string &name) { return field(name, 2, Int); }
inline Field i32(const std::string &name) { return field(name, 4, Int); }
inline Field dbl(const std::string &name) { return field(name, 8, Float); }
inline Field boolean(const std::string &name) { return field(name, 2, Bool); }
inline Field memo(const std::string &name) { return field(name, 4, Bytes | kVarying, {subtype("Text")}); }
inline Field picture(const std::string &name) { return field(name, 4, Bytes | kVarying, {subtype("Graphics")}); }

// A value to write: null, or the value's bytes as the field stores them.
using Cell = std::optional<std::string>;
inline Cell S(const std::string &s) { return le(s.size(), 1) + s; }  // a short string (length byte)
inline Cell I16(int v) { return le(static_cast<uint64_t>(v), 2); }
inline Cell I32(int64_t v) { return le(static_cast<uint64_t>(v), 4); }
inline Cell D(double d) { return f64(d); }
inline Cell B(bool b) { return le(b ? 1 : 0, 2); }
inline Cell M(const std::string &s) { return le(s.size(), 4) + s; }  // memo, picture

struct Record {
  uint8_t status = 0;
  std::vector<Cell> cells;
};

struct Builder {
  std::vector<Field> fields;
  std::vector<Record> records;
  std::vector<uint32_t> changeLog;  // triples
  std::vector<Prop> props;          // packet properties besides the change log

  std::string bytes() const {
    std::string d;
    for (const Field &f : fields) {
      d += le(f.name.size(), 1) + f.name + le(f.size, 2) + le(f.type, 2) + le(f.attributes, 2) + le(f.props.size(), 2);
      for (const Prop &p : f.props) d += prop(p);
    }
    std::vector<Prop> all = props;
    if (!changeLog.empty()) {
      std::string v = le(changeLog.size(), 4);
      for (uint32_t x : changeLog) v += le(x, 4);
      all.push_back({"CHANGE_LOG", 4, UInt | 0x80, v});
    }
    d += le(all.size(), 2);
    for (const Prop &p : all) d += prop(p);
    const size_t first = 24 + d.size();
    std::string h = std::string("\x96\x19\xE0\xBD", 4) + le(1, 4) + le(24, 4) + le(fields.size(), 2) +
                    le(records.size(), 4) + le(3, 4) + le(first, 2);
    std::string out = h + d;
    for (const Record &r : records) {
      out += static_cast<char>(r.status);
      std::string nulls((fields.size() + 3) / 4, '\0');
      std::string values;
      for (size_t i = 0; i < fields.size(); ++i) {
        if (i >= r.cells.size() || !r.cells[i]) nulls[i / 4] = static_cast<char>(nulls[i / 4] | (1 << (2 * (i % 4))));
        else values += *r.cells[i];
      }
      out += nulls + values;
    }
    return out;
  }
  static std::string prop(const Prop &p) { return le(p.name.size(), 1) + p.name + le(p.size, 2) + le(p.type, 2) + p.value; }
};

// ---- reading the packets the libraries write ----

struct Read {
  uint16_t fieldCount = 0;
  uint32_t recordCount = 0, third = 0;
  std::vector<Field> fields;
  std::vector<Prop> props;  // the packet's
  std::vector<Record> records;  // cells as their bytes (a varying value without its length)
};

inline Read read(const std::string &b) {
  size_t at = 0;
  auto need = [&](size_t n) {
    if (at + n > b.size()) throw std::runtime_error("packet cut short at " + std::to_string(at));
  };
  auto u = [&](size_t n) {
    need(n);
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t(static_cast<unsigned char>(b[at + i])) << (8 * i);
    at += n;
    return v;
  };
  auto bytes = [&](size_t n) {
    need(n);
    std::string s = b.substr(at, n);
    at += n;
    return s;
  };
  auto readProp = [&] {
    Prop p;
    p.name = bytes(u(1));
    p.size = static_cast<uint16_t>(u(2));
    p.type = static_cast<uint16_t>(u(2));
    if (p.type & 0x80) p.value = bytes(u(4) * p.size);
    else if (p.type & kVarying) p.value = bytes(u(p.size));
    else p.value = bytes(p.size);
    return p;
  };
  Read r;
  if (bytes(4) != std::string("\x96\x19\xE0\xBD", 4)) throw std::runtime_error("no packet signature");
  if (u(4) != 1 || u(4) != 24) throw std::runtime_error("version or header length");
  r.fieldCount = static_cast<uint16_t>(u(2));
  r.recordCount = static_cast<uint32_t>(u(4));
  r.third = static_cast<uint32_t>(u(4));
  const size_t first = u(2);
  for (uint16_t i = 0; i < r.fieldCount; ++i) {
    Field f;
    f.name = bytes(u(1));
    f.size = static_cast<uint16_t>(u(2));
    f.type = static_cast<uint16_t>(u(2));
    f.attributes = static_cast<uint16_t>(u(2));
    for (uint64_t n = u(2); n > 0; --n) {
      Prop p = readProp();
      if (p.name == "WIDTH") f.width = static_cast<uint32_t>(static_cast<unsigned char>(p.value[0]) | (static_cast<unsigned char>(p.value[1]) << 8));
      if (p.name == "SUBTYPE") f.subtype = p.value.substr(0, p.value.find('\0'));
      f.props.push_back(p);
    }
    r.fields.push_back(f);
  }
  for (uint64_t n = u(2); n > 0; --n) r.props.push_back(readProp());
  if (at != first) throw std::runtime_error("first record offset " + std::to_string(first) + ", descriptors end at " + std::to_string(at));
  for (uint32_t i = 0; i < r.recordCount; ++i) {
    Record rec;
    rec.status = static_cast<uint8_t>(u(1));
    std::string nulls = bytes((r.fieldCount + 3) / 4);
    for (size_t f = 0; f < r.fieldCount; ++f) {
      if ((static_cast<unsigned char>(nulls[f / 4]) >> (2 * (f % 4))) & 3) {
        rec.cells.push_back(std::nullopt);
        continue;
      }
      const Field &fd = r.fields[f];
      rec.cells.push_back(bytes((fd.type & kVarying) ? u(fd.size) : fd.size));
    }
    r.records.push_back(rec);
  }
  if (at != b.size()) throw std::runtime_error("bytes after the last record");
  return r;
}

// The value of a cell as a number (integers and booleans little-endian, floats as doubles).
inline int64_t asInt(const std::string &c) {
  uint64_t v = 0;
  for (size_t i = 0; i < c.size() && i < 8; ++i) v |= uint64_t(static_cast<unsigned char>(c[i])) << (8 * i);
  if (c.size() < 8 && (v >> (8 * c.size() - 1)) & 1) v |= ~uint64_t(0) << (8 * c.size());
  return static_cast<int64_t>(v);
}
inline double asDouble(const std::string &c) {
  double d = 0;
  if (c.size() == 8) std::memcpy(&d, c.data(), 8);
  return d;
}

// A field's declaration as text, for comparing with what a table declares:
// "name:type/size[/width][/subtype][/attributes]".
inline std::string describe(const Field &f) {
  std::string s = f.name + ":" + std::to_string(f.type) + "/" + std::to_string(f.size);
  if (f.width) s += "/w" + std::to_string(f.width);
  if (!f.subtype.empty()) s += "/" + f.subtype;
  if (f.attributes) s += "/a" + std::to_string(f.attributes);
  return s;
}

}  // namespace landtest::packets
