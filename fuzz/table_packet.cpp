// Fuzzes the data packet reader: the input is a table file. The packet's
// structure is read and every value of the records it shows decoded; then
// the file is loaded into a table that takes its fields and into one that
// matches them by name. A refused file must leave the table as it was; a
// loaded one must walk as it counts and save as a packet that loads back
// to the same records.
#include "table/packet.h"
#include "table/table.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace land::table;

namespace {

std::string path(const char *tag) {
  return (std::filesystem::temp_directory_path() /
          ("land_fuzz_packet_" + std::to_string(::getpid()) + tag + ".cds")).string();
}

std::vector<std::string> records(Table &t) {
  std::vector<std::string> out;
  for (t.first(); !t.eof(); t.next()) out.push_back(t.recordLine('|'));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char *>(data), size);
  packet::Packet p;
  std::string why;
  if (packet::read(bytes, p, why)) {
    std::vector<packet::Cell> cells(p.fields.size());
    for (uint32_t r : p.shown) {
      if (r >= p.stored) std::abort();
      packet::cells(bytes, p, r, cells.data());
      for (size_t f = 0; f < cells.size(); ++f)
        if (!cells[f].null) (void)packet::floatValue(p.fields[f], cells[f]);
    }
  } else if (why.empty()) {
    std::abort();
  }

  const std::string file = path(""), again = path("_again");
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
  for (LoadFields mode : {LoadFields::FromFile, LoadFields::ByName}) {
    Table t("t", {stringField("Acad", 8), int32Field("soql"), int16Field("dtsd"), doubleField("dt"), boolField("chon"),
                  memoField("gc"), blobField("hinh"), autoIncField("n")},
            {{"IDsoql", "soql"}});
    t.setIndexName("IDsoql");
    t.appendRecord({"keep", 1});
    std::string err;
    if (!t.loadFromFile(file, &err, mode, "Acad;soql")) {
      if (err.empty() || t.totalCount() != 1 || t.asString("Acad") != "keep" || t.indexName() != "IDsoql") std::abort();
      continue;
    }
    const std::vector<std::string> loaded = records(t);
    if (static_cast<int>(loaded.size()) != t.totalCount()) std::abort();
    if (!t.saveToFile(again, &err)) continue;  // a field a packet cannot hold (a name too long)
    Table back("back");
    if (!back.loadFromFile(again, &err)) std::abort();
    back.setIndexName("");
    t.setIndexName("");
    if (records(back) != records(t)) std::abort();
    if (mode == LoadFields::ByName) t.appendRecord({"after", 2});
  }
  std::remove(file.c_str());
  std::remove(again.c_str());
  return 0;
}
