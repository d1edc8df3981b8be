// Table files of version 1.0 (SQLite databases) in a folder that may not be written into, beside the journal
// files SQLite would need to write or remove there: a rollback journal left
// by a change that was never finished, and the log of a file in WAL mode.
// A file whose own content is complete is loaded as it is; one whose changes
// lie in its log is refused with what SQLite said, and the table keeps its
// records.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "hardening/faults.h"
#include "support/lib.h"
#include "support/recorder.h"
#include "table/table.h"

namespace fs = std::filesystem;
using landtest::Lib;

namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

void sql(sqlite3 *db, const char *statement) {
  char *msg = nullptr;
  ASSERT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "") << ": " << statement;
}

// Runs statements on a file with a connection that stays open meanwhile.
struct Open {
  sqlite3 *db = nullptr;
  explicit Open(const std::string &path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK); }
  ~Open() { sqlite3_close(db); }
};

// A change of every page of the file that spills before it is committed:
// the journal is on the disk and "hot", as a change cut off would leave it.
void startChange(sqlite3 *db) {
  sql(db, "PRAGMA cache_size = 1");
  sql(db, "PRAGMA cache_spill = 1");
  sql(db, "BEGIN IMMEDIATE");
  sql(db, "UPDATE land_table SET value = value");
  sql(db, "UPDATE land_fields SET label = label || 'x'");
  sql(db, "UPDATE land_records SET data = data");
}

// The reload table of the point store from file; the messages it showed.
std::vector<std::string> reload(const std::string &file) {
  landtest::Recorder rec(lib());
  rec.files = {file};
  rec.onForm["TFQlDiem"] = [](Lib &l) { ASSERT_EQ(l.act("TFQlDiem.Doclaifile1", "click"), 1); };
  lib().QlDiem_ShowForm(0);
  return rec.messages();
}

std::string records() { return lib().get("TFQlDiem.CDS_Diem.TotalCount"); }

TEST(Journals, ReadOnlyFolderLoadsCompleteFilesAndSaysWhatSQLiteSaid) {
  lib().FreeFormBd1();
  landtest::Scratch s("land_journals");
  const fs::path folder = s.lockedFolder();
  auto at = [&](const std::string &name) { return (folder / name).string(); };
  lib().QlDiem_CreateForm(0);
  lib().QlDiem_Vao1Diem(1, 2, "1", "P1", 0, 0);
  lib().QlDiem_Vao1Diem(3, 4, "2", "P2", 0, 0);
  {
    landtest::Recorder rec(lib());
    rec.files = {at("plain.cds")};
    rec.onForm["TFQlDiem"] = [](Lib &l) { ASSERT_EQ(l.act("TFQlDiem.Savebangtoado1", "click"), 1); };
    lib().QlDiem_ShowForm(0);
    ASSERT_TRUE(rec.messages().empty());
  }
  {
    // as version 1.0 wrote it: journals lie beside files of that form only
    land::table::Table t("CDS_Diem");
    ASSERT_TRUE(t.loadFromFile(at("plain.cds")));
    ASSERT_TRUE(t.saveToFile(at("plain.cds"), nullptr, land::table::FileForm::Sqlite));
  }
  for (const char *name : {"journal.cds", "wal.cds", "work.cds"}) fs::copy_file(at("plain.cds"), at(name));
  {
    // The journal of a change of a copy, beside the file as it was before.
    Open work(at("work.cds"));
    startChange(work.db);
    fs::copy_file(at("work.cds-journal"), at("journal.cds-journal"));
  }
  fs::remove(at("work.cds"));
  {
    Open wal(at("wal.cds"));
    sql(wal.db, "PRAGMA journal_mode = WAL");
  }
  landtest::spit(at("wal.cds-wal"), "");  // an empty log: nothing outside the file
  fs::copy_file(at("plain.cds"), at("logged.cds"));
  {
    // A change in the log only, the file and its log copied meanwhile.
    Open logged(at("logged.cds"));
    sql(logged.db, "PRAGMA journal_mode = WAL");
    sql(logged.db, "PRAGMA wal_autocheckpoint = 0");
    sql(logged.db, "UPDATE land_fields SET label = label || 'x'");
    fs::copy_file(at("logged.cds"), at("copy.cds"));
    fs::copy_file(at("logged.cds-wal"), at("copy.cds-wal"));
  }
  fs::remove(at("logged.cds"));
  fs::rename(at("copy.cds"), at("logged.cds"));
  fs::rename(at("copy.cds-wal"), at("logged.cds-wal"));
  ASSERT_TRUE(fs::exists(at("journal.cds-journal")));
  ASSERT_GT(fs::file_size(at("logged.cds-wal")), 32u);

  const auto before = std::distance(fs::directory_iterator(folder), {});
  s.lock();
  landtest::NoPermissionOverride asUser;
  for (const char *name : {"plain.cds", "journal.cds", "wal.cds"}) {
    SCOPED_TRACE(name);
    lib().QlDiem_CreateForm(0);
    lib().QlDiem_Vao1Diem(5, 6, "3", "P3", 0, 0);
    EXPECT_TRUE(reload(at(name)).empty());
    EXPECT_EQ(records(), "2");
  }
  lib().QlDiem_CreateForm(0);
  lib().QlDiem_Vao1Diem(5, 6, "3", "P3", 0, 0);
  auto messages = reload(at("logged.cds"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(at("logged.cds")), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("unable to open database file"), std::string::npos) << messages[0];
  EXPECT_EQ(records(), "1");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), before);
}

}  // namespace

#endif
