// Table files: saved as data packets, loaded from a packet or from the
// SQLite file of version 1.0, told apart by the file's first bytes.
#include "table/packet.h"
#include "table/table_file_forms.h"

#include "base/file_io.h"
#include "port/port.h"

#include <cstring>

namespace land::table {

namespace {

// Tells a file's form by its leading bytes and moves whole tables between disk and memory. Saving
// writes a temporary file first and only then puts it in the target's place, so a failed write
// does not touch the target. Loading gathers everything in a detail::Loaded and hands it to adopt
// as the last step, so a load that fails leaves the table's fields and records as they were. Both
// ways settle a pending edit through checkBrowse.
constexpr char kSqliteMagic[] = "SQLite format 3";  // and its terminating zero: 16 bytes

std::string saveFailure(const std::string &table, const std::string &path, const std::string &why) {
  return "Cannot save table '" + table + "' to \"" + path + "\": " + why;
}

}  // namespace

// The sizes are tested before the bytes, so an empty or short file is Unknown and nothing past its
// end is compared.
FileForm fileFormOf(std::string_view head) {
  if (head.size() >= 4 && std::memcmp(head.data(), packet::kSignature, 4) == 0) return FileForm::Packet;
  if (head.size() >= 16 && std::memcmp(head.data(), kSqliteMagic, 16) == 0) return FileForm::Sqlite;
  return FileForm::Unknown;
}

bool Table::toPacket(std::string &out, std::string *error) const {
  std::string why;
  if (detail::tableToPacket(*d_, out, why)) return true;
  if (error) *error = why;
  return false;
}

bool Table::saveToFile(const std::string &path, std::string *error, FileForm form) {
  std::string tmp, why;
  if (!saveToTemp(path, tmp, error, form)) return false;
  if (base::replaceFile(tmp, path, &why)) return true;
  if (error) *error = saveFailure(d_->name, path, why);
  return false;
}

// Both temporary files are finished before either target is replaced, so a failure while writing b
// leaves both targets alone and only a's temporary file has to be removed.
bool Table::savePair(Table &a, const std::string &pathA, Table &b, const std::string &pathB, std::string *error) {
  std::string tmpA, tmpB, why, failed;
  if (!a.saveToTemp(pathA, tmpA, error, FileForm::Packet)) return false;
  if (!b.saveToTemp(pathB, tmpB, error, FileForm::Packet)) {
    port::removeFile(tmpA);
    return false;
  }
  if (base::replaceFilePair(tmpA, pathA, tmpB, pathB, &why, &failed)) return true;
  if (error) *error = failed == pathA ? saveFailure(a.d_->name, pathA, why) : saveFailure(b.d_->name, pathB, why);
  return false;
}

bool Table::saveToTemp(const std::string &path, std::string &tmp, std::string *error, FileForm form) {
  Impl &d = *d_;
  auto fail = [&](const std::string &why) {
    if (error) *error = saveFailure(d.name, path, why);
    return false;
  };
  if (path.empty()) return fail("no file name");
  try {
    // A pending edit must be settled before the records are walked; one that cannot be posted
    // makes the save fail, whereas a load drops it.
    d.checkBrowse();
  } catch (const Error &e) {
    return fail(e.what());
  }
  std::string why;
  if (form == FileForm::Sqlite) return detail::writeSqliteTemp(d, path, tmp, why) || fail(why);
  port::TempFile file;
  if (!file.open(path, &why)) return fail(why);
  std::string written;  // the system's reason when a write failed
  try {
    // When the sink fails, writePacket gives only a general reason, so the system's own, kept in
    // written, is preferred; a field that cannot be written leaves written empty and why is shown.
    if (!detail::writePacket(d, [&](std::string_view part) { return file.write(part, &written); }, why))
      return fail(written.empty() ? why : written);
  } catch (const std::bad_alloc &) {
    return fail("out of memory");
  }
  if (!file.finish(&why)) return fail(why);
  tmp = file.name();
  return true;
}

bool Table::loadFromFile(const std::string &path, std::string *error, LoadFields mode, std::string_view keyFields) {
  Impl &d = *d_;
  auto fail = [&](const std::string &why) {
    if (error) *error = "Cannot load table '" + d.name + "' from \"" + path + "\": " + why;
    return false;
  };
  if (path.empty()) return fail("no file name");
  if (!base::fileExists(path)) return fail("the file does not exist");
  detail::Loaded in;
  std::string why;
  try {
    std::string bytes;
    if (!port::readFile(path, bytes, &why)) return fail(why);
    switch (fileFormOf(bytes)) {
      case FileForm::Packet:
        if (!detail::packetToRecords(bytes, mode == LoadFields::ByName ? &d.fields : nullptr, keyFields, in, why))
          return fail(why);
        break;
      case FileForm::Sqlite: {
        // The bytes only served to tell the form; they are freed before SQLite reads the file by
        // its path, and the string is used again below.
        bytes = std::string();
        if (!detail::readSqliteFile(path, in, why)) return fail(why);
        // its index definitions must fit its fields; a file whose do not is damaged
        Table probe("probe");
        try {
          probe.defineFields(in.fields);
          for (auto &x : in.indexes) probe.d_->partsFor(x);
        } catch (const Error &) {
          return fail("the file is damaged (definitions)");
        }
        if (mode == LoadFields::ByName) {
          // matched by name as a packet is: the file's table as a packet, read into this one
          probe.d_->adopt(std::move(in.fields), {}, false, std::move(in.recs), std::move(in.heap), in.autoinc);
          // The heap these records lie in has gone to probe, so no pointer to them may stay here.
          in.recs.clear();
          detail::Loaded byName;
          if (!detail::tableToPacket(*probe.d_, bytes, why) ||
              !detail::packetToRecords(bytes, &d.fields, keyFields, byName, why))
            return fail(why);
          in.fields = std::move(byName.fields);
          in.recs = std::move(byName.recs);
          in.heap = std::move(byName.heap);
          byName.recs.clear();
          in.autoinc = byName.autoinc;
          // A packet brings no index definitions, so the list is emptied to give adopt the same as
          // in the packet case.
          in.indexes.clear();
        }
        break;
      }
      case FileForm::Unknown: return fail("it is not a table file");
    }
  } catch (const std::bad_alloc &) {
    return fail("out of memory");
  }
  // Done after the file was read in full, so a failed load keeps the pending edit.
  try {
    d.checkBrowse();
  } catch (const Error &) {
    d.state = State::Browse;  // a pending edit that cannot be posted is dropped by the load
  }
  std::vector<detail::Rec *> recs = std::move(in.recs);
  in.recs.clear();
  d.adopt(std::move(in.fields), std::move(in.indexes), mode == LoadFields::ByName, std::move(recs), std::move(in.heap),
          in.autoinc);
  return true;
}

}  // namespace land::table
