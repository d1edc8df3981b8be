// An SQLite database in memory for the benchmarks that set the library
// against SQLite: statements run at once, or prepared once and reset for
// each use. An error throws std::runtime_error with SQLite's message.
#pragma once

#include <sqlite3.h>

#include <map>
#include <stdexcept>
#include <string>

namespace landbench {

class MemoryDb {
 public:
  MemoryDb() {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw std::runtime_error("sqlite open");
  }
  ~MemoryDb() {
    forgetStatements();
    sqlite3_close(db_);
  }
  MemoryDb(const MemoryDb &) = delete;
  MemoryDb &operator=(const MemoryDb &) = delete;

  // Runs one or more statements.
  void exec(const char *sql) {
    char *err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      std::string e = err ? err : "?";
      sqlite3_free(err);
      throw std::runtime_error(e);
    }
  }

  // The statement of sql, prepared on first use, reset for this one.
  sqlite3_stmt *statement(const char *sql) {
    sqlite3_stmt *&s = statements_[sql];
    if (!s && sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
    sqlite3_reset(s);
    return s;
  }

  // Finalizes the prepared statements (before the tables they use change).
  void forgetStatements() {
    for (auto &[sql, s] : statements_) sqlite3_finalize(s);
    statements_.clear();
  }

  // Rows changed by the last statement.
  int changes() const { return sqlite3_changes(db_); }

 private:
  sqlite3 *db_ = nullptr;
  std::map<std::string, sqlite3_stmt *> statements_;
};

}  // namespace landbench
