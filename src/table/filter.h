// Filter expressions of the table engine: parsed once against the table's
// fields, then evaluated for each record.
#pragma once

#include "table/types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace land::table::detail {

// The values of one record as the filter reads them. A field that is not
// present (null) reads as 0, "" or false in comparisons.
struct FieldSource {
  virtual ~FieldSource() = default;
  virtual bool present(int field) const = 0;
  virtual double num(int field) const = 0;            // numeric and bool fields
  virtual std::string_view text(int field) const = 0;  // String and Memo fields
};

class FilterExpr {
 public:
  // Parses text against fields. Returns null with a message in error when the
  // text is invalid; a blank text also returns null, with error empty.
  static std::unique_ptr<FilterExpr> parse(std::string_view text, const std::vector<FieldDef> &fields,
                                           unsigned options, std::string &error);
  bool eval(const FieldSource &src) const;
  // Field numbers the expression reads.
  const std::vector<int> &fieldsUsed() const { return used_; }

  enum class Type { Num, Text, Bool };
  enum class Op { Eq, Ne, Lt, Gt, Le, Ge };
  struct Operand {
    int field = -1;  // -1: a constant
    Type type = Type::Num;
    double num = 0;
    std::string text;
    bool prefix = false;  // text constant ending in '*': prefix match for = and <>
  };
  struct Node {
    enum Kind { Or, And, Not, Cmp, IsNull, Const } kind = Const;
    int a = -1, b = -1;  // child nodes
    Op op = Op::Eq;
    Operand l, r;
    bool negate = false;  // IsNull: "is not null"; Const: its value
  };

 private:
  bool evalNode(int n, const FieldSource &src) const;
  std::vector<Node> nodes_;
  int root_ = -1;
  bool ci_ = false;
  std::vector<int> used_;
  friend class FilterParser;
};

}  // namespace land::table::detail
