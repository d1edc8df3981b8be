// Writes a database and a workbook into a folder with a non-ASCII name, reads
// the database back, on a second thread, and reports what it found.
#include <windows.h>

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace {

// Names and text in UTF-8, as the libraries take them.
const char *const kFolder = "Dữ liệu 测试";
const char *const kDb = "Sổ mục kê.db";
const char *const kBook = "Bảng kê đất.xlsx";
const char *const kSheet = "Thửa đất";
const char *const kOwner = "Nguyễn Văn Ánh – Đông Hòa";

// The first call measures, the second fills. Passing the byte length instead of -1 leaves the
// terminator out of the count, so w holds exactly the text. Text that is not valid UTF-8 measures
// 0 and comes back empty.
std::wstring wide(const std::string &s) {
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// Owns one connection for one scope; a copy would close the same handle a second time.
struct Db {
  sqlite3 *p = nullptr;
  Db(const std::string &path, int flags) {
    // SQLite usually hands back a handle even when opening fails, and that handle carries the
    // error text; p stays null only when no memory was left for it.
    if (sqlite3_open_v2(path.c_str(), &p, flags, nullptr) != SQLITE_OK)
      throw std::runtime_error("sqlite3_open_v2 " + path + ": " + (p ? sqlite3_errmsg(p) : "no memory"));
  }
  ~Db() { sqlite3_close_v2(p); }
  void exec(const char *sql) {
    char *msg = nullptr;
    if (sqlite3_exec(p, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
      // The message belongs to SQLite, so it is copied before being freed and the exception
      // outlives it.
      std::string m = msg ? msg : "?";
      sqlite3_free(msg);
      throw std::runtime_error(std::string(sql) + ": " + m);
    }
  }
};

// The inner scope closes the writing connection before the read-only one opens, so the row
// compared at the end comes from the file. The table must not exist yet: CREATE TABLE fails on a
// database that already has it.
std::string writeDatabase(const std::string &path) {
  {
    Db db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db.exec("CREATE TABLE parcel(no INTEGER PRIMARY KEY, owner TEXT, area REAL)");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db.p, "INSERT INTO parcel VALUES(12, ?, 1234.5)", -1, &st, nullptr);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds because kOwner is a
    // literal that outlives the statement.
    sqlite3_bind_text(st, 1, kOwner, -1, SQLITE_STATIC);
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw std::runtime_error("insert: " + std::string(sqlite3_errmsg(db.p)));
  }
  Db db(path, SQLITE_OPEN_READONLY);
  sqlite3_stmt *st = nullptr;
  sqlite3_prepare_v2(db.p, "SELECT owner, area, sqlite_version() FROM parcel WHERE no = 12", -1, &st, nullptr);
  std::string owner, version;
  double area = 0;
  if (sqlite3_step(st) == SQLITE_ROW) {
    // Column text lives only until the statement is stepped or finalized, hence the copies into
    // strings.
    owner = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
    area = sqlite3_column_double(st, 1);
    version = reinterpret_cast<const char *>(sqlite3_column_text(st, 2));
  }
  sqlite3_finalize(st);
  // A missing row leaves owner empty and area 0, so it fails here too. 1234.5 is exact in binary,
  // so the plain comparison holds.
  if (owner != kOwner || area != 1234.5) throw std::runtime_error("the database read back differs");
  return "sqlite " + version + " threadsafe=" + std::to_string(sqlite3_threadsafe()) + ": wrote and read back";
}

std::string writeWorkbook(const std::string &path) {
  lxw_workbook *book = workbook_new(path.c_str());
  if (!book) throw std::runtime_error("workbook_new " + path);
  lxw_worksheet *ws = workbook_add_worksheet(book, kSheet);
  worksheet_write_string(ws, 0, 0, kOwner, nullptr);
  worksheet_write_number(ws, 0, 1, 1234.5, nullptr);
  worksheet_write_number(ws, 0, 2, 1e20, nullptr);
  // Row 0, column 1 is B1, the 1234.5 above. The library stores the formula without calculating
  // it.
  worksheet_write_formula(ws, 0, 3, "=B1*2", nullptr);
  // The file is assembled and written only here, so an unwritable path shows up in this result;
  // the call also frees the workbook.
  lxw_error e = workbook_close(book);
  if (e != LXW_NO_ERROR) throw std::runtime_error("workbook_close " + path + ": " + lxw_strerror(e));
  return std::string("libxlsxwriter ") + lxw_version() + ": wrote the workbook";
}

}  // namespace

// Writes into <base>\<kFolder>; returns 0 on success. The report (or the
// error) is copied into out, UTF-8, at most size bytes with its terminator.
extern "C" __declspec(dllexport) int land_smoke_run(const char *base, char *out, int size) {
  // The worker alone writes report and rc, and they are read only after join, so they need no
  // lock. rc becomes 0 only once both files are written.
  std::string report;
  int rc = 1;
  // On its own thread: std::thread is winpthread underneath.
  std::thread worker([&] {
    // An exception leaving a thread's function would end the process, so failures are turned into
    // report text here.
    try {
      std::string dir = std::string(base) + "\\" + kFolder;
      if (!CreateDirectoryW(wide(dir).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        throw std::runtime_error("CreateDirectoryW " + dir);
      report = writeDatabase(dir + "\\" + kDb) + "\n" + writeWorkbook(dir + "\\" + kBook);
      rc = 0;
    } catch (const std::exception &e) {
      report = std::string("error: ") + e.what();
    }
  });
  worker.join();
  lstrcpynA(out, report.c_str(), size);
  return rc;
}
