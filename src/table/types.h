// The basic types of the table engine: errors, field and index definitions,
// search values and bookmarks. The record and filter code needs only these.
#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace land::table {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A post refused by a field's numeric range (see FieldDef::range).
class ConstraintError : public Error {
 public:
  using Error::Error;
};

enum class FieldType { String, Int16, Int32, Double, Bool, AutoInc, Memo, Blob };

// Display name of a type ("String", "Int16", ...), for messages.
std::string_view typeName(FieldType type);

struct FieldDef {
  std::string name;
  FieldType type = FieldType::String;
  int size = 0;               // String: maximum length in bytes (longer values are cut)
  bool hasRange = false;      // numeric range checked at post (unless constraints are disabled)
  double minValue = 0;
  double maxValue = 0;
  std::string displayLabel;   // caption for grids; empty = the name

  // Copy with a numeric range constraint, e.g. int16Field("Angle").range(0, 360).
  FieldDef range(double lo, double hi) const;
  // Copy with a display label.
  FieldDef label(std::string text) const;
};

FieldDef stringField(std::string name, int size);
FieldDef int16Field(std::string name);
FieldDef int32Field(std::string name);
FieldDef doubleField(std::string name);
FieldDef boolField(std::string name);
FieldDef autoIncField(std::string name);  // 1, 2, 3 ... given at post of a new record; read-only
FieldDef memoField(std::string name);     // text of any length
FieldDef blobField(std::string name);     // bytes of any length

// Index options (bit flags).
enum : unsigned {
  ixDescending = 1,       // every field descending (see IndexDef::descFields for single fields)
  ixCaseInsensitive = 2,  // every string field compared without regard to ASCII case
};

struct IndexDef {
  IndexDef() = default;
  IndexDef(std::string name, std::string fields, unsigned options = 0, std::string descFields = {},
           std::string caseInsFields = {})
      : name(std::move(name)), fields(std::move(fields)), options(options),
        descFields(std::move(descFields)), caseInsFields(std::move(caseInsFields)) {}
  std::string name;           // matched without regard to case
  std::string fields;         // "X;Y", field names without regard to case
  unsigned options = 0;       // ixDescending | ixCaseInsensitive
  std::string descFields;     // optional: only these fields descending ("X;Y")
  std::string caseInsFields;  // optional: only these fields case-insensitive
};

// Locate options (bit flags).
enum : unsigned {
  loCaseInsensitive = 1,  // strings compared without regard to ASCII case
  loPartialKey = 2,       // a string value matches a field that starts with it
};

// Filter options (bit flags).
enum : unsigned {
  foCaseInsensitive = 1,   // string comparisons of the filter ignore ASCII case
  foNoPartialCompare = 2,  // a trailing '*' in a quoted text is a plain character
};

// A value for searches, ranges, locate and appendRecord: null, integer,
// double, boolean or text. Converted to the field's type when compared.
class Value {
 public:
  enum class Kind { Null, Int, Double, Bool, Text };
  Value() = default;
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  Value(T v) : kind_(Kind::Int), i_(static_cast<int64_t>(v)) {}
  Value(double v) : kind_(Kind::Double), d_(v) {}
  Value(bool v) : kind_(Kind::Bool), i_(v ? 1 : 0) {}
  Value(const char *v) : kind_(Kind::Text), s_(v ? v : "") {}
  Value(std::string v) : kind_(Kind::Text), s_(std::move(v)) {}
  Value(std::string_view v) : kind_(Kind::Text), s_(v) {}

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  int64_t asInt() const;        // Double rounded half to even, Text parsed (0 if not a number)
  double asDouble() const;      // Text parsed (0 if not a number)
  bool asBool() const;
  std::string asString() const; // as Table::asString would show it
  const std::string &text() const { return s_; }

  friend bool operator==(const Value &a, const Value &b);

 private:
  Kind kind_ = Kind::Null;
  int64_t i_ = 0;
  double d_ = 0;
  std::string s_;
};

// A remembered record; valid until the record is deleted or the table emptied.
struct Bookmark {
  uint32_t id = 0;     // 0 = none
  uint32_t epoch = 0;
  bool valid() const { return id != 0; }
  friend bool operator==(const Bookmark &, const Bookmark &) = default;
};

}  // namespace land::table
