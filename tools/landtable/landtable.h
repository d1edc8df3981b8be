// landtable: shows, dumps and converts table files (data packets and the
// SQLite files of landreg 1.0). Each command gives its whole output or one
// message naming the file; nothing is written on failure.
#pragma once

#include "table/packet.h"
#include "table/table.h"

#include <string>
#include <vector>

namespace landtable {

// A table file opened for looking into: its form and its content as a data
// packet. A 1.0 file is loaded into a table and taken as the packet that
// table saves as, its index definitions kept beside.
struct Opened {
  land::table::FileForm form = land::table::FileForm::Unknown;
  std::string bytes;  // the packet
  land::table::packet::Packet packet;
  std::vector<land::table::IndexDef> indexes;  // a 1.0 file's
};

// False with a message naming the file when it is no table file or cannot be read.
bool open(const std::string &path, Opened &out, std::string &error);

// The form, the fields (packet kind, size, width, subtype, attributes), a
// 1.0 file's indexes, the record count and whether changes are pending.
std::string info(const Opened &t);

// How 8-bit texts reach the CSV: as their bytes, or converted to UTF-8.
enum class Text { Bytes, Tcvn3, Vni };

// The records the file's user last saw as CSV (RFC 4180, CR LF).
std::string dump(const Opened &t, Text text);

// Loads in (its own fields) and saves it to out in the given form.
bool convert(const std::string &in, const std::string &out, land::table::FileForm form, std::string &error);

}  // namespace landtable
