// In-memory table: typed fields, named indexes, key searches, filters, ranges,
// change notifications and table files (the platform's data packets).
//
// One cursor per table walks the current view: the records of the current
// order (the current index, or insertion order when none is current) that
// pass the filter (when filtered) and the range (when set).
//
// Cursor rules (every family relies on them):
//  - first() sets bof(); last() sets eof(); next() on the last record of the
//    view sets eof() and stays there; prior() on the first sets bof(). Any
//    other positioning clears both (an empty view has both set).
//  - After post() the cursor stays on the posted record at its new place in
//    the current order. When the record no longer passes the filter or range,
//    the cursor is on the record that took its place (the next one in order);
//    past the last, it is on the last record with eof() set.
//  - After deleteRecord() the cursor is on the next record; when the deleted
//    record was the last, on the new last one with eof() set.
//  - After an append or insert and its post, on the new record (or the one
//    that took its place, as for any post).
//  - Moving the cursor, searching, switching index, filter or range while a
//    record is being edited posts it first when it was modified, else cancels.
//  - Switching index keeps the current record.
//
// Fields that were never assigned (or were set null; an empty text is stored
// as null) read as 0, "" or false, and sort first in ascending indexes (last
// in descending ones). Filters compare them as 0, "" or false too.
// Strings are 8-bit bytes, compared in unsigned byte order; the
// case-insensitive options fold ASCII letters only. Records with equal keys
// follow each other in the order they were created (older first); a loaded
// table's records count as created in file order.
//
// Programming faults (unknown field or index name, setting a field outside
// edit/insert, a text that is no number for a numeric field, a value outside
// a 16-bit field) throw land::table::Error. User-facing failures (filter text,
// table files, range constraints through tryPost) return false with a message.
#pragma once

#include "table/types.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace land::table {

enum class State { Browse, Edit, Insert };

// What changed, for bound controls (grids, edits, navigators).
enum class Event {
  Scrolled,       // the cursor moved to another record
  RecordChanged,  // a field of the current record (or its edit buffer) changed
  DataChanged,    // records added, removed, reordered, or the view changed (index, filter, range, load)
  StateChanged,   // browse / edit / insert
};
using Listener = std::function<void(Event)>;

enum class LoadFields {
  FromFile,  // the table takes the file's fields (and a 1.0 file's indexes)
  // The table keeps its fields and indexes; the file's fields are matched by
  // name (case ignored, any order): a field the file lacks is empty, a field
  // the table lacks is set aside, a longer string is cut to its field. A
  // value that cannot become its field is refused.
  ByName,
};

// The forms of a table file: the data packet that the libraries write (and
// the original platform reads and writes), and the SQLite file of version
// 1.0, still read and written only on request.
enum class FileForm { Packet, Sqlite, Unknown };
// The form of a file by its first bytes (16 are enough).
FileForm fileFormOf(std::string_view head);

class Table {
 public:
  explicit Table(std::string name = {});
  Table(std::string name, std::vector<FieldDef> fields, std::vector<IndexDef> indexes = {});
  ~Table();
  Table(const Table &) = delete;
  Table &operator=(const Table &) = delete;

  const std::string &name() const;  // for messages

  // ---- structure ----
  // Replaces the fields (the table must be empty; throws otherwise). Indexes
  // whose fields no longer all exist are dropped; the filter is parsed again
  // and dropped when it no longer fits.
  void defineFields(std::vector<FieldDef> fields);
  void addField(FieldDef field);  // the table must be empty
  int fieldCount() const;
  const FieldDef &fieldDef(int field) const;
  const std::vector<FieldDef> &fieldDefs() const;
  int findField(std::string_view name) const;   // field number, -1 when none (case-insensitive)
  int fieldIndex(std::string_view name) const;  // field number; throws Error when none

  // ---- indexes ----
  // Defines an index; an existing index of that name is replaced (if it was
  // current it stays current, rebuilt). Throws Error on an unknown field.
  void addIndex(std::string_view name, std::string_view fields, unsigned options = 0,
                std::string_view descFields = {}, std::string_view caseInsFields = {});
  void addIndex(const IndexDef &def);
  void addIndexes(std::initializer_list<IndexDef> defs);
  bool deleteIndex(std::string_view name);  // false when none; current index dropped -> insertion order
  void deleteAllIndexes();
  bool hasIndex(std::string_view name) const;
  std::vector<IndexDef> indexDefs() const;  // in definition order
  // Makes an index current ("" = insertion order), keeping the current record;
  // cancels a range (naming the current index again changes nothing). Throws
  // Error on an unknown name.
  void setIndexName(std::string_view name);
  const std::string &indexName() const;  // as defined; "" for insertion order
  int indexFieldCount() const;           // fields of the current index (0 for insertion order)
  int indexField(int i) const;           // field number of the i-th field of the current index

  // ---- field access (current record, or the edit buffer while editing) ----
  bool isNull(int field) const;
  std::string asString(int field) const;   // numbers in general format ("." decimal, up to 15 digits), bools "True"/"False", null ""
  std::string_view text(int field) const;  // raw bytes of a String/Memo/Blob field, no copy; valid until the record changes
  int asInt(int field) const;              // Double rounded half to even; String parsed strictly (empty -> 0, else Error)
  double asDouble(int field) const;        // String parsed with "." (empty -> 0, else Error)
  bool asBool(int field) const;            // numbers: not 0; String: "True"/"False" (first letter T/F/Y/N, any case)
  Value value(int field) const;            // null Value when null

  bool isNull(std::string_view name) const { return isNull(fieldIndex(name)); }
  std::string asString(std::string_view name) const { return asString(fieldIndex(name)); }
  std::string_view text(std::string_view name) const { return text(fieldIndex(name)); }
  int asInt(std::string_view name) const { return asInt(fieldIndex(name)); }
  double asDouble(std::string_view name) const { return asDouble(fieldIndex(name)); }
  bool asBool(std::string_view name) const { return asBool(fieldIndex(name)); }
  Value value(std::string_view name) const { return value(fieldIndex(name)); }

  // Setters need state Edit or Insert (throw Error otherwise). Strings are cut
  // to the field size. setString on a numeric or bool field converts the text
  // ("" sets null; not a number throws Error). Int16 outside -32768..32767 throws.
  void setString(int field, std::string_view v);
  void setInt(int field, int v);
  void setDouble(int field, double v);
  void setBool(int field, bool v);
  void setNull(int field);
  void setValue(int field, const Value &v);

  void setString(std::string_view name, std::string_view v) { setString(fieldIndex(name), v); }
  void setInt(std::string_view name, int v) { setInt(fieldIndex(name), v); }
  void setDouble(std::string_view name, double v) { setDouble(fieldIndex(name), v); }
  void setBool(std::string_view name, bool v) { setBool(fieldIndex(name), v); }
  void setNull(std::string_view name) { setNull(fieldIndex(name)); }
  void setValue(std::string_view name, const Value &v) { setValue(fieldIndex(name), v); }

  // Every field as asString, each followed by sep (the record line).
  std::string recordLine(char sep = '\t') const;

  // ---- records ----
  void append();  // new record, placed at the end of insertion order
  void insert();  // new record, placed before the current one in insertion order
  void edit();    // edit the current record (throws Error on an empty view)
  // Stores the edit buffer and updates every index. Returns true when the
  // posted record is still in view (cursor on it), false when it left the view
  // (cursor on the record that took its place). Throws ConstraintError when a
  // field is outside its range; the record stays in edit then. In Browse: no-op, true.
  bool post();
  // As post, but a refused post returns false with the message in error.
  bool tryPost(std::string *error = nullptr, bool *stillInView = nullptr);
  void cancel();        // drops the edit buffer; after a cancelled insert the cursor returns
  void deleteRecord();  // deletes the current record (cancels an insert instead)
  void emptyTable();    // removes every record; fields, indexes and filter stay; autoinc restarts
  // append(), set the given fields in field order (fewer values leave the rest null), post().
  bool appendRecord(std::initializer_list<Value> values);
  State state() const;
  bool modified() const;  // a field was set since edit/append/insert

  // Numeric range constraints of the fields: disable/enable nest (a counter).
  void disableConstraints();
  void enableConstraints();
  bool constraintsEnabled() const;

  // ---- cursor over the current view ----
  void first();
  void last();
  void next();
  void prior();
  int moveBy(int distance);  // returns the distance actually moved
  bool bof() const;
  bool eof() const;
  bool isEmpty() const;      // no record in view
  int recordCount() const;   // records in view
  int totalCount() const;    // every record of the table, ignoring filter and range
  int recNo() const;         // 1-based position in the view; 0 when empty (or a new record)
  bool setRecNo(int n);      // false (cursor unchanged) when n is outside 1..recordCount()

  Bookmark bookmark() const;                 // of the current record; invalid when empty
  bool bookmarkValid(Bookmark b) const;      // record exists (it may be out of view)
  bool gotoBookmark(Bookmark b);             // false (cursor unchanged) when gone or out of view

  // ---- searches ----
  // Exact key on the current index; key holds values for all its fields or
  // for its leading ones. The first matching record in view becomes current;
  // false (cursor unchanged) when none. Throws Error without a current index.
  bool findKey(const std::vector<Value> &key);
  bool findKey(std::initializer_list<Value> key);
  // The first record in view at or after key (leading fields) becomes
  // current; false when none, with the cursor on the last record and eof().
  bool findNearest(const std::vector<Value> &key);
  // The first record of the view in current order whose fields ("X;Y") equal
  // values; false (cursor unchanged) when none.
  bool locate(std::string_view fields, const std::vector<Value> &values, unsigned options = 0);
  // Value of resultField in the first record of the view matching like
  // locate, without moving the cursor; null Value when none.
  Value lookup(std::string_view fields, const std::vector<Value> &values, std::string_view resultField) const;

  // ---- filter ----
  // Grammar: comparisons field op operand, operand op field or field op field,
  // op one of = <> < > <= >=, operands numbers, 'quoted text' ('' inside for a
  // quote), true, false; "field is null", "field is not null"; a bool field
  // alone; and, or, not, parentheses; keywords and field names in any case,
  // [bracketed names]; blanks anywhere between tokens. A quoted text ending
  // in '*' matches by prefix unless foNoPartialCompare.
  // An invalid text returns false with a message in error and keeps the
  // previous filter. "" removes the condition. Applies at once when filtered.
  bool setFilter(std::string_view text, std::string *error = nullptr);
  const std::string &filter() const;
  void setFiltered(bool on);
  bool filtered() const;
  void setFilterOptions(unsigned options);  // foCaseInsensitive | foNoPartialCompare
  unsigned filterOptions() const;
  // Checks a filter text against this table's fields without applying it.
  bool checkFilter(std::string_view text, std::string *error = nullptr) const;
  // Whether the current record passes the filter text (regardless of filtered()).
  bool currentPassesFilter() const;

  // ---- range (on the leading fields of the current index) ----
  // View limited to records whose leading index fields lie between start and
  // end (both inclusive; fewer values than index fields compare the leading
  // part). Throws Error without a current index. Cursor to the first record.
  void setRange(const std::vector<Value> &start, const std::vector<Value> &end);
  void setRange(const std::vector<Value> &equal) { setRange(equal, equal); }
  void cancelRange();
  bool hasRange() const;

  // ---- notifications ----
  int addListener(Listener listener);  // returns an id for removeListener
  void removeListener(int id);
  // Bound controls get no event while disabled (nested counter); the last
  // enableControls sends DataChanged.
  void disableControls();
  void enableControls();
  bool controlsDisabled() const;

  // ---- hooks (the dataset and field events of the forms) ----
  using RecordHook = std::function<void(Table &)>;
  using FieldHook = std::function<void(Table &, int field)>;
  // Called by every post (explicit, or implied by moving the cursor) while the
  // record is still in Edit/Insert, before it is stored: the hook may still
  // set fields, or throw to refuse the post (the record stays in edit).
  int addBeforePost(RecordHook hook);
  // Called after a record was stored and the cursor placed.
  int addAfterPost(RecordHook hook);
  // Called after a setter changed a field of the edit buffer; setters called
  // from inside a field hook do not call the field hooks again.
  int addFieldChange(FieldHook hook);
  void removeHook(int id);

  // ---- reading the view without moving the cursor ----
  // Field of the n-th record of the view (1-based), as asString / value;
  // "" / null when n is outside 1..recordCount().
  std::string asStringAt(int n, int field) const;
  Value valueAt(int n, int field) const;
  // Records in view whose leading fields of the named index equal key (the
  // index need not be current). Throws Error on an unknown index.
  int countKey(std::string_view index, const std::vector<Value> &key) const;

  // ---- table files ----
  // Writes the fields and every record (memo and blob included, in insertion
  // order) as a plain data packet, atomically: on failure the earlier file
  // stays as it was and error holds the reason. Posts a pending edit. The
  // packet holds no index definitions. FileForm::Sqlite writes the form of
  // version 1.0 instead (for a machine still on it; the libraries never do).
  bool saveToFile(const std::string &path, std::string *error = nullptr, FileForm form = FileForm::Packet);
  // The table as a data packet in memory, as saveToFile writes it.
  bool toPacket(std::string &out, std::string *error = nullptr) const;
  // Saves a into pathA and b into pathB as the two files of one save: both
  // are written whole before either replaces its file, and should the second
  // not replace its file the first is put back, so the pair on disk is the
  // earlier one or the new one. Error as saveToFile gives it.
  static bool savePair(Table &a, const std::string &pathA, Table &b, const std::string &pathB,
                       std::string *error = nullptr);
  // Replaces the content with a table file: a data packet (a packet saved
  // with changes pending loads as the table its user last saw) or a file of
  // version 1.0. A file that is not a table file, is damaged, holds a value
  // that cannot become its field, or (ByName) holds none of keyFields ("A;B":
  // another table's file) or none of the table's fields is refused with a
  // message in error naming the field where there is one; the table then
  // stays as it was. After a load: the current index stays when it still
  // exists (else insertion order), the filter stays when it still fits,
  // range cancelled, cursor on the first record.
  bool loadFromFile(const std::string &path, std::string *error = nullptr, LoadFields mode = LoadFields::FromFile,
                    std::string_view keyFields = {});

  // Copies fields, indexes and every record of other (the other's filter
  // and range do not apply: every record is copied). Cursor to the first record.
  void assignFrom(const Table &other);

  struct Impl;  // implementation detail (table_impl.h)

 private:
  // The first half of saveToFile: the table written into a new temporary
  // file beside path, flushed; its name in tmp. Nothing is left on failure.
  bool saveToTemp(const std::string &path, std::string &tmp, std::string *error, FileForm form);

  std::unique_ptr<Impl> d_;
};

}  // namespace land::table
