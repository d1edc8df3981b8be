// Table files opened by each family. The first byte chooses the family; the
// second the mode:
//   0  the input from the third byte on is the whole file;
//   1  the family saves a valid file first, and the input overwrites bytes of
//      it from the third byte on (two bytes of offset, then the bytes);
//   2  as 1, then every record chunk gets its right check sum again, so that
//      damaged records are not all stopped by their sum;
//   3  the family saves a valid file, and the input overwrites bytes of its
//      first record chunk (two bytes of offset, then the bytes; a chunk
//      shorter than the offset grows), the check sum repaired: the records'
//      own checks see every mutation.
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"
#include "table/table_impl.h"

namespace {

using landfuzz::fail;

struct Family {
  const char *prepare;  // makes and saves a valid file "good" (the family's own extension)
  const char *saved;    // the name that file gets
  const char *open;     // opens "in.x" (the fuzzed file)
};

const Family kFamilies[] = {
    // parcel register: binary pair, opened from the editor's menu
    {"QlThua_CreateForm|px|qh|tt\n"
     "QlThua_DocDl1Thua|0|A1\\t0\\t0\\t3\\t1\\t250\\tT\\t\\tNguyen\\tAn\\t\\t\\t\\t\\t\\t\\t0\\t\\t\\t\\t\\t1\\t0\\t\n"
     "QlThua_AddDtTo|0|3|1000|2500.5\n"
     "QlThua_ShowForm||0|0\n@Savefnhiphan|do|click\n!good\n",
     "good.cd1", "QlThua_ShowForm||0|0\n@Openfnhiphan|do|click\n!in.x\n"},
    // map frame templates
    {"Khungbd_Add|M1\\tH1\\t1\\t1\\t1\\t2\\t3\\t4\\t5\\t6\\t7\\t8\\t9\\tnote\\t0\\t1\\t\n"
     "Khungbd_ShowForm\n@Tsave1|do|click\n!good.mau\n",
     "good.mau", "Khungbd_ShowForm\n@topen1|do|click\n!in.x\n"},
    // line store: line and vertex files
    {"QlLine_Khoidong\nQlLine_AddLine2p|0|0|10|10|H1\nQlLine_AddLine2p|10|10|20|0|H2\n"
     "QlLine_SaveFile|good|goodv\n",
     "good", "QlLine_LoadFile|in.x|goodv\nQlLine_GetSize\nQlLine_XYvaHandNext|0\nQlLine_LoadFile|goodv|in.x\n"},
    // line store dialog's Open
    {"QlLine_Khoidong\nQlLine_AddLine2p|0|0|10|10|H1\nQlLine_SaveFile|good|goodv\n", "good",
     "QlLine_ShowForm\n@Button4|do|click\n!in.x\n!goodv\n"},
    // point reload's table
    {"QlDiem_CreateForm|0\nQlDiem_Vao1Diem|1|2|P1|H1|0|0\nQlDiem_Vao1Diem|3|4|P2|H2|1|0\n"
     "QlDiem_ShowForm|0\n@Savebangtoado1|do|click\n!good\n",
     "good.cds", "QlDiem_CreateForm|0\nQlDiem_ShowForm|0\n@Doclaifile1|do|click\n!in.x\n"},
    // limit windows: the table of its file
    {"Ftdgh_show|0|good\nFtdgh_add|0|0|10|10|w1\n", "good", "Ftdgh_show|0|in.x\nFtdgh_kt|5|5\nFtdgh_add|1|1|2|2|x\n",
},
};

// Gives every record chunk of the table file path the check sum of its bytes.
// A file SQLite cannot read is left as it is.
void repairCheckSums(const std::string &path) {
  sqlite3 *db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    // The sums first, then written in one transaction: a damaged file may
    // list rows without end, and a commit for each row costs a journal each.
    std::vector<std::pair<int64_t, int64_t>> sums;  // rowid, sum
    sqlite3_stmt *read = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid, data FROM land_records", -1, &read, nullptr) == SQLITE_OK) {
      while (sums.size() < 4096 && sqlite3_step(read) == SQLITE_ROW) {
        // A chunk without bytes (SQL NULL) has no pointer: its sum is the
        // one of no bytes, taken from a byte of our own.
        static const unsigned char none = 0;
        const void *blob = sqlite3_column_blob(read, 1);
        int n = blob ? sqlite3_column_bytes(read, 1) : 0;
        sums.emplace_back(sqlite3_column_int64(read, 0),
                          land::table::detail::chunkCheckSum(
                              blob ? static_cast<const unsigned char *>(blob) : &none, static_cast<size_t>(n)));
      }
    }
    sqlite3_finalize(read);
    sqlite3_stmt *write = nullptr;
    if (!sums.empty() && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
      if (sqlite3_prepare_v2(db, "UPDATE land_records SET sum = ?1 WHERE rowid = ?2", -1, &write, nullptr) ==
          SQLITE_OK)
        for (auto [rowid, sum] : sums) {
          sqlite3_bind_int64(write, 1, sum);
          sqlite3_bind_int64(write, 2, rowid);
          if (sqlite3_step(write) != SQLITE_DONE) break;
          sqlite3_reset(write);
        }
      sqlite3_finalize(write);
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
  }
  sqlite3_close(db);
}

// Overwrites the first record chunk of the table file path with bytes from
// offset at (the chunk grown as needed).
void overwriteFirstChunk(const std::string &path, size_t at, std::string_view bytes) {
  sqlite3 *db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt *read = nullptr, *write = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT data FROM land_records WHERE chunk = 0", -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW) {
      const char *blob = static_cast<const char *>(sqlite3_column_blob(read, 0));
      std::string chunk(blob ? blob : "", blob ? static_cast<size_t>(sqlite3_column_bytes(read, 0)) : 0);
      if (!chunk.empty()) at %= chunk.size() + 1;
      if (chunk.size() < at + bytes.size()) chunk.resize(at + bytes.size());
      chunk.replace(at, bytes.size(), bytes);
      if (sqlite3_prepare_v2(db, "UPDATE land_records SET data = ?1 WHERE chunk = 0", -1, &write, nullptr) ==
          SQLITE_OK) {
        sqlite3_bind_blob(write, 1, chunk.data(), static_cast<int>(chunk.size()), SQLITE_TRANSIENT);
        sqlite3_step(write);
      }
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
  }
  sqlite3_close(db);
}

std::string readAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 3) return 0;
  const Family &f = kFamilies[data[0] % std::size(kFamilies)];
  std::string bytes(reinterpret_cast<const char *>(data) + 2, size - 2);
  landfuzz::Runner &r = landfuzz::landregRunner();
  r.run("FreeFormBd1");
  r.run(f.prepare);
  const int mode = data[1] % 4;
  std::string file = bytes;
  if (mode != 0) {
    file = readAll(landfuzz::inWork(f.saved));
    if (file.empty()) fail(std::string("no file saved by ") + f.prepare);
  }
  size_t at = bytes.size() >= 2 ? (static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1])) : 0;
  std::string_view over = bytes.size() >= 2 ? std::string_view(bytes).substr(2) : std::string_view();
  if (mode == 1 || mode == 2) {
    at = at * 16u % file.size();
    for (size_t i = 0; i < over.size() && at < file.size(); ++i, ++at) file[at] = over[i];
  }
  landfuzz::writeWorkFile("in.x", file);
  const std::string in = landfuzz::inWork("in.x");
  if (mode == 3) overwriteFirstChunk(in, at, over);
  if (mode >= 2) repairCheckSums(in);
  r.run(f.open, false);
  return 0;
}
