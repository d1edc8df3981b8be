// Fuzzes loading the SQLite table files of version 1.0 (the data packets
// have a target of their own). The first byte chooses how the input is used:
// even, the input is the whole file; odd, a valid 1.0 table file is written and,
// by the second byte, either the input overwrites bytes of its first record
// chunk from the offset of the third byte (the records' own checks see every
// mutation), or the input replaces the chunk (and one of its definitions).
// The chunk's check sum is always repaired. A refused file must leave the
// table as it was.
#include "table/table.h"
#include "table/table_impl.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace land::table;

namespace {

std::string path() {
  static std::string p =
      (std::filesystem::temp_directory_path() / ("land_fuzz_table_" + std::to_string(::getpid()) + ".cds")).string();
  return p;
}

std::vector<FieldDef> fields() {
  return {stringField("s", 8), int16Field("i16"), int32Field("i32"), doubleField("d"), boolField("b"),
          autoIncField("n"),   memoField("m"),    blobField("bl")};
}

// The valid file is made by the engine once; later runs write its bytes.
void writeValidFile() {
  static const std::string bytes = [] {
    Table t("src", fields(), {{"IDs", "s"}, {"IDd", "d;b", ixDescending}});
    t.appendRecord({"ab", 1, 2, 3.5, true, Value(), "memo", std::string("\0\1", 2)});
    t.appendRecord({});
    if (!t.saveToFile(path(), nullptr, FileForm::Sqlite)) std::abort();
    std::ifstream in(path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  std::ofstream(path(), std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void sql(const char *statement, const uint8_t *blob, size_t n, int64_t value, int64_t sum = 0) {
  sqlite3 *db = nullptr;
  if (sqlite3_open(path().c_str(), &db) == SQLITE_OK) {
    sqlite3_exec(db, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, statement, -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_blob(st, 1, blob, static_cast<int>(n), SQLITE_TRANSIENT);
      sqlite3_bind_int64(st, 2, value);
      sqlite3_bind_int64(st, 3, sum);
      sqlite3_step(st);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
}

// The first record chunk of the file with bytes overwritten from offset at
// (grown as needed), its check sum repaired.
void patchChunk(size_t at, const uint8_t *bytes, size_t n) {
  sqlite3 *db = nullptr;
  if (sqlite3_open(path().c_str(), &db) == SQLITE_OK) {
    sqlite3_exec(db, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    std::string chunk;
    if (sqlite3_prepare_v2(db, "SELECT data FROM land_records WHERE chunk = 0", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      const char *blob = static_cast<const char *>(sqlite3_column_blob(st, 0));
      if (blob) chunk.assign(blob, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    at %= chunk.size() + 1;
    if (chunk.size() < at + n) chunk.resize(at + n);
    chunk.replace(at, n, reinterpret_cast<const char *>(bytes), n);
    const auto *p = reinterpret_cast<const uint8_t *>(chunk.data());
    sql("UPDATE land_records SET data = ?1, sum = ?3 WHERE chunk = 0", p, chunk.size(), 0,
        land::table::detail::chunkCheckSum(p, chunk.size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0) {
    std::ofstream(path(), std::ios::binary).write(reinterpret_cast<const char *>(data + 1),
                                                   static_cast<std::streamsize>(size - 1));
  } else {
    writeValidFile();
    uint8_t what = size > 1 ? data[1] : 0;
    const uint8_t *rest = data + 2 < data + size ? data + 2 : data + size;
    size_t n = size > 2 ? size - 2 : 0;
    if (what % 8 == 7) {
      if (n > 0) patchChunk(rest[0], rest + 1, n - 1);
    } else {
      // the chunk with a matching check sum, so that the record checks are reached
      sql("UPDATE land_records SET data = ?1, count = ?2, sum = ?3 WHERE chunk = 0", rest, n, what % 5,
          land::table::detail::chunkCheckSum(rest, n));
      switch (what % 8) {
        case 1: sql("UPDATE land_fields SET type = CAST(?1 AS TEXT) WHERE pos = ?2", rest, n, what % 9); break;
        case 2: sql("UPDATE land_fields SET size = length(?1) - ?2 WHERE pos = 0", rest, n, what % 3); break;
        case 3: sql("UPDATE land_indexes SET fields = CAST(?1 AS TEXT) WHERE pos = ?2", rest, n, what % 2); break;
        case 4: sql("UPDATE land_table SET value = ?2 WHERE key = 'records'", rest, n, what - 100); break;
        default: break;
      }
    }
  }
  for (LoadFields mode : {LoadFields::FromFile, LoadFields::ByName}) {
    Table t("t", fields());
    t.appendRecord({"keep"});
    std::string err;
    if (t.loadFromFile(path(), &err, mode)) {
      int n = 0;
      for (t.first(); !t.eof(); t.next()) {
        for (int f = 0; f < t.fieldCount(); ++f) (void)t.asString(f);
        ++n;
      }
      if (n != t.totalCount()) std::abort();
      for (const IndexDef &ix : t.indexDefs()) t.setIndexName(ix.name);
    } else {
      if (err.empty() || t.totalCount() != 1 || t.asString("s") != "keep") std::abort();
    }
    t.appendRecord({"after"});
  }
  return 0;
}
