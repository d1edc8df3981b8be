// The data packet: the binary form in which the original platform's
// in-memory tables save themselves, and so the form of every table file
// that the libraries' users already have. A header, one descriptor per
// field, the packet's properties (the change log among them), then the
// records: a status byte, two null bits per field, the values. All numbers
// are little-endian.
//
// This file knows the form only; table_file_packet.cpp puts packets into
// tables and tables into packets.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace land::table::packet {

constexpr unsigned char kSignature[4] = {0x96, 0x19, 0xE0, 0xBD};
constexpr size_t kHeaderSize = 24;

// Kinds of field (the low 6 bits of a field's type).
enum class Kind : uint8_t {
  Int = 1, UInt = 2, Bool = 3, Float = 4, Bcd = 5, Date = 6, Time = 7, Timestamp = 8,
  String = 9, WideString = 10, Bytes = 11,
};
constexpr uint16_t kVarying = 0x40;  // a length of `size` bytes, then that many bytes
constexpr uint16_t kArray = 0x80;    // a count (4 bytes), then count values of `size` bytes

// Field attributes.
constexpr uint16_t kReadOnly = 0x02;

// Record status bits.
enum : uint8_t {
  kOriginal = 0x01, kDeleted = 0x02, kInserted = 0x04, kModified = 0x08, kUnused = 0x20, kDetail = 0x40,
};
// Change log actions.
enum : uint32_t { kActDeleted = 2, kActInserted = 4, kActModified = 8 };

struct Field {
  std::string name;
  uint16_t size = 0;  // fixed: the value's bytes; varying: the bytes of its length
  uint16_t type = 0;
  uint16_t attributes = 0;
  std::string subtype;  // the SUBTYPE property, without its terminating zero ("" when none)
  uint32_t width = 0;   // the WIDTH property (strings: size in characters), 0 when none

  Kind kind() const { return static_cast<Kind>(type & 0x3F); }
  bool varying() const { return (type & kVarying) != 0; }
};

// A little-endian unsigned value of 1, 2, 4 or 8 bytes (other sizes: the
// first bytes up to 8), read without a call for the common sizes.
inline uint64_t loadLE(const void *p, size_t n) {
  switch (n) {
    case 1: return *static_cast<const unsigned char *>(p);
    case 2: { uint16_t v; std::memcpy(&v, p, 2); return v; }
    case 4: { uint32_t v; std::memcpy(&v, p, 4); return v; }
    case 8: { uint64_t v; std::memcpy(&v, p, 8); return v; }
    default: {
      uint64_t v = 0;
      std::memcpy(&v, p, n < 8 ? n : 8);
      return v;
    }
  }
}

// Name of a kind, for messages and listings ("string", "signed integer", ...).
std::string_view kindName(Kind kind);

// What read() found: the fields, the records as stored and the table that
// they make once the change log is applied.
struct Packet {
  std::vector<Field> fields;
  uint32_t stored = 0;          // records in the file (originals and deleted ones included)
  bool hasAutoinc = false;      // the AUTOINCVALUE property was present
  uint32_t autoincValue = 0;    // the next autoincrement value it gave
  bool pending = false;         // saved with changes pending (a change log, or a record not at status 0)
  std::vector<uint32_t> starts; // where each stored record begins (its status byte)
  std::vector<uint32_t> shown;  // the records (0-based) of the table the user last saw, in its order
};

// Reads the structure of a packet and resolves its change log. False with
// the reason in why when the bytes are no packet or a damaged one; every
// count and length is checked against the bytes that are there.
bool read(std::string_view bytes, Packet &out, std::string &why);

// One value of a record: null, or its bytes (a fixed value's size bytes, a
// varying value's content without its length).
struct Cell {
  bool null = true;
  std::string_view bytes;
};

// The values of stored record r (read() checked every one is in bounds);
// cells has room for every field.
void cells(std::string_view bytes, const Packet &p, uint32_t r, Cell *out);

// Value of an integer (signed or unsigned, 1, 2, 4 or 8 bytes) or boolean cell.
int64_t intValue(const Field &f, const Cell &c);
// Value of a float cell (8 bytes), a date or time (days or milliseconds) or
// a timestamp (milliseconds since day 1).
double floatValue(const Field &f, const Cell &c);

// ---- writing ----

// The header, the field descriptors and the packet's properties (the next
// autoincrement value when autoinc is not 0) of a packet of records records,
// appended to out. False when the descriptors do not fit the header's
// 16-bit offset of the first record. The records follow it, each a status
// byte (0), the null bits and the values.
bool writeHead(std::string &out, const std::vector<Field> &fields, uint32_t records, uint32_t autoinc);

}  // namespace land::table::packet
