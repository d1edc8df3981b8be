// The two forms of a table file, for table_file.cpp: the data packet (what
// the libraries write) and the SQLite file of version 1.0 (still read).
#pragma once

#include "table/table_impl.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace land::table::detail {

// Records read from a file, in the layout of fields, in the table's order;
// freed with their heap unless adopted.
struct Loaded {
  std::vector<FieldDef> fields;
  std::vector<IndexDef> indexes;
  std::vector<Rec *> recs;  // in heap
  RecordHeap heap;
  int32_t autoinc = 0;
};

// ---- data packets ----
// The table's fields and records (in insertion order) as a plain packet:
// every record unchanged, no change log. False with the reason when a field
// cannot be written in the form.
bool tableToPacket(const Table::Impl &d, std::string &out, std::string &why);
// The same handed to sink piece by piece (false from sink stops the writing).
using PacketSink = std::function<bool(std::string_view)>;
bool writePacket(const Table::Impl &d, const PacketSink &sink, std::string &why);
// Reads a packet into records. With own null the records take the packet's
// fields (out.fields); otherwise they take the fields own (matched by name,
// case ignored: fields the packet lacks are null, fields the table lacks are
// set aside), and a packet with none of keyFields ("A;B") is refused. False
// with the reason (naming the field where there is one).
bool packetToRecords(std::string_view bytes, const std::vector<FieldDef> *own, std::string_view keyFields,
                     Loaded &out, std::string &why);

// ---- version 1.0 ----
bool readSqliteFile(const std::string &path, Loaded &out, std::string &why);
// Writes the table into a new temporary file beside path (its name in tmp),
// flushed; nothing is left on failure.
bool writeSqliteTemp(const Table::Impl &d, const std::string &path, std::string &tmp, std::string &why);

}  // namespace land::table::detail
