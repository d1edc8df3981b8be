/*
 * Turns a filter text into a tree of conditions and tests records against it. FilterExpr::parse
 * runs a recursive descent parser that holds one token of lookahead and appends nodes to a flat
 * vector, children before parents, linked by index. Syntax and type errors are thrown as
 * ParseError and become a message in parse. eval walks the tree from the root and asks a
 * FieldSource for the values. Field numbers and types are settled while parsing, so an expression
 * fits only the field list it was parsed with.
 */
#include "table/filter.h"

#include "base/strings.h"
#include "table/record.h"

#include <charconv>

namespace land::table::detail {

namespace {

using base::equalsIgnoreCase;

// kind decides which members count: text for Ident, Name and Text, num for Number, op for Op. pos
// is the zero-based start of the token, kept for error messages.
struct Token {
  enum Kind { End, Ident, Name, Number, Text, Op, LParen, RParen, Plus, Minus } kind = End;
  std::string text;  // identifier, [name], text constant (unquoted)
  double num = 0;
  FilterExpr::Op op = FilterExpr::Op::Eq;
  size_t pos = 0;
};

struct ParseError {
  std::string what;
  size_t pos;
};

// Only ASCII letters and the underscore start a bare identifier, so a field name with accented
// letters or blanks has to be written in brackets.
bool isIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

class FilterParser {
 public:
  FilterParser(std::string_view text, const std::vector<FieldDef> &fields, FilterExpr &out)
      : s_(text), fields_(fields), out_(out) {}

  void run() {
    // Loads the first token; the parse functions below expect the lookahead to be filled already.
    advance();
    out_.root_ = parseOr();
    // A complete condition may be followed by leftovers, as in "A = 1 )"; they are refused instead
    // of being ignored.
    if (tok_.kind != Token::End) fail("unexpected " + describe(tok_), tok_.pos);
  }

 private:
  [[noreturn]] void fail(std::string what, size_t pos) { throw ParseError{std::move(what), pos}; }

  static std::string describe(const Token &t) {
    switch (t.kind) {
      case Token::End: return "end of text";
      case Token::Ident: return "'" + t.text + "'";
      case Token::Name: return "'[" + t.text + "]'";
      case Token::Number: return "number";
      case Token::Text: return "text constant";
      case Token::Op: return "comparison operator";
      case Token::LParen: return "'('";
      case Token::RParen: return "')'";
      case Token::Plus: return "'+'";
      case Token::Minus: return "'-'";
    }
    return "token";
  }

  void advance() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
    tok_ = Token{};
    tok_.pos = i_;
    if (i_ >= s_.size()) return;
    char c = s_[i_];
    if (isIdentStart(c)) {
      size_t b = i_;
      while (i_ < s_.size() && (isIdentStart(s_[i_]) || isDigit(s_[i_]))) ++i_;
      tok_.kind = Token::Ident;
      tok_.text.assign(s_.substr(b, i_ - b));
      return;
    }
    // A number may start with a point, as in ".5". A sign is a token of its own, which
    // parseOperand joins to the number.
    if (isDigit(c) || (c == '.' && i_ + 1 < s_.size() && isDigit(s_[i_ + 1]))) {
      size_t b = i_;
      while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
      if (i_ < s_.size() && s_[i_] == '.') {
        ++i_;
        while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
      }
      if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
        // j looks ahead so that i_ moves only for a complete exponent: "1e5" is one number, while
        // "2e" gives the number 2 and then the identifier e.
        size_t j = i_ + 1;
        if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
        if (j < s_.size() && isDigit(s_[j])) {
          while (j < s_.size() && isDigit(s_[j])) ++j;
          i_ = j;
        }
      }
      // a keyword may follow without a blank ("150and"); a second point may not
      if (i_ < s_.size() && s_[i_] == '.') fail("malformed number", b);
      std::string_view t = s_.substr(b, i_ - b);
      double v = 0;
      auto r = std::from_chars(t.data(), t.data() + t.size(), v);
      // A value outside the range of double, such as 1e999, also ends here, because from_chars
      // reports it as an error.
      if (r.ec != std::errc() || r.ptr != t.data() + t.size()) fail("malformed number", b);
      tok_.kind = Token::Number;
      tok_.num = v;
      return;
    }
    switch (c) {
      case '\'': {
        size_t b = i_++;
        std::string v;
        for (;;) {
          if (i_ >= s_.size()) fail("unterminated text constant", b);
          if (s_[i_] == '\'') {
            // Two quotes in a row stand for one quote inside the text: 'it''s' yields it's.
            if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
              v += '\'';
              i_ += 2;
              continue;
            }
            ++i_;
            break;
          }
          v += s_[i_++];
        }
        tok_.kind = Token::Text;
        tok_.text = std::move(v);
        return;
      }
      case '[': {
        size_t b = i_++;
        // Everything up to the next ']' is the name, blanks included. There is no escape, so a
        // name containing ']' cannot be written.
        size_t e = s_.find(']', i_);
        if (e == std::string_view::npos) fail("unterminated [field name]", b);
        tok_.kind = Token::Name;
        tok_.text.assign(s_.substr(i_, e - i_));
        i_ = e + 1;
        return;
      }
      case '(': ++i_; tok_.kind = Token::LParen; return;
      case ')': ++i_; tok_.kind = Token::RParen; return;
      case '+': ++i_; tok_.kind = Token::Plus; return;
      case '-': ++i_; tok_.kind = Token::Minus; return;
      case '=': ++i_; tok_.kind = Token::Op; tok_.op = FilterExpr::Op::Eq; return;
      case '<':
        ++i_;
        tok_.kind = Token::Op;
        if (i_ < s_.size() && s_[i_] == '>') { ++i_; tok_.op = FilterExpr::Op::Ne; }
        else if (i_ < s_.size() && s_[i_] == '=') { ++i_; tok_.op = FilterExpr::Op::Le; }
        else tok_.op = FilterExpr::Op::Lt;
        return;
      case '>':
        ++i_;
        tok_.kind = Token::Op;
        if (i_ < s_.size() && s_[i_] == '=') { ++i_; tok_.op = FilterExpr::Op::Ge; }
        else tok_.op = FilterExpr::Op::Gt;
        return;
      default:
        fail(std::string("unexpected character '") + c + "'", i_);
    }
  }

  // Only a bare identifier can be a keyword; [and] arrives as a Name and is looked up as a field.
  bool isKeyword(const char *kw) const { return tok_.kind == Token::Ident && equalsIgnoreCase(tok_.text, kw); }

  int add(FilterExpr::Node n) {
    // Besides memory, the cap bounds the recursion of evalNode: a long chain of "or" nests to the
    // left, one level per term, which the Depth guard does not count.
    if (out_.nodes_.size() >= 4000) fail("expression too long", tok_.pos);
    out_.nodes_.push_back(std::move(n));
    // Nodes refer to each other by index because the vector may move its elements as it grows.
    return static_cast<int>(out_.nodes_.size()) - 1;
  }

  // "or" binds loosest, since its operands are whole "and" chains: "A or B and C" means A or (B
  // and C). The loop makes the running result the left child, so chains group from the left.
  int parseOr() {
    int a = parseAnd();
    while (isKeyword("or")) {
      advance();
      int b = parseAnd();
      FilterExpr::Node n;
      n.kind = FilterExpr::Node::Or;
      n.a = a;
      n.b = b;
      a = add(std::move(n));
    }
    return a;
  }

  int parseAnd() {
    int a = parseNot();
    while (isKeyword("and")) {
      advance();
      int b = parseNot();
      FilterExpr::Node n;
      n.kind = FilterExpr::Node::And;
      n.a = a;
      n.b = b;
      a = add(std::move(n));
    }
    return a;
  }

  // Counts the parseNot calls in progress. A parenthesis and a "not" both recurse through
  // parseNot, so this one counter limits both kinds of nesting to 200 levels and protects the
  // stack.
  struct Depth {
    FilterParser &p;
    explicit Depth(FilterParser &parser) : p(parser) {
      if (++p.depth_ > 200) p.fail("expression nested too deeply", p.tok_.pos);
    }
    ~Depth() { --p.depth_; }
  };

  int parseNot() {
    Depth guard(*this);
    if (isKeyword("not")) {
      advance();
      // "not" takes one comparison or parenthesis, not the "and" after it: "not A = 1 and B = 2"
      // means (not A = 1) and B = 2.
      int a = parseNot();
      FilterExpr::Node n;
      n.kind = FilterExpr::Node::Not;
      n.a = a;
      return add(std::move(n));
    }
    return parsePrimary();
  }

  // Names match without regard to case, and the first matching field wins. No return is needed at
  // the end because fail does not return.
  int fieldNo(std::string_view name, size_t pos) {
    for (size_t f = 0; f < fields_.size(); ++f)
      if (equalsIgnoreCase(fields_[f].name, name)) {
        FieldType t = fields_[f].type;
        if (t == FieldType::Blob) fail("field '" + std::string(name) + "' cannot be used in a filter", pos);
        return static_cast<int>(f);
      }
    fail("field '" + std::string(name) + "' not found", pos);
  }

  FilterExpr::Operand parseOperand() {
    FilterExpr::Operand o;
    size_t pos = tok_.pos;
    if (tok_.kind == Token::Plus || tok_.kind == Token::Minus) {
      bool neg = tok_.kind == Token::Minus;
      advance();
      // A sign is accepted only before a number constant; "-Size" for a field is refused.
      if (tok_.kind != Token::Number) fail("number expected after sign", pos);
      o.type = FilterExpr::Type::Num;
      o.num = neg ? -tok_.num : tok_.num;
      advance();
      return o;
    }
    switch (tok_.kind) {
      case Token::Number:
        o.type = FilterExpr::Type::Num;
        o.num = tok_.num;
        break;
      case Token::Text:
        o.type = FilterExpr::Type::Text;
        o.text = tok_.text;
        break;
      case Token::Ident:
        // Tested before the field lookup, so a field that is itself named true or false must be
        // written in brackets.
        if (equalsIgnoreCase(tok_.text, "true") || equalsIgnoreCase(tok_.text, "false")) {
          o.type = FilterExpr::Type::Bool;
          o.num = equalsIgnoreCase(tok_.text, "true") ? 1 : 0;
          break;
        }
        if (equalsIgnoreCase(tok_.text, "and") || equalsIgnoreCase(tok_.text, "or") ||
            equalsIgnoreCase(tok_.text, "not") || equalsIgnoreCase(tok_.text, "is") ||
            equalsIgnoreCase(tok_.text, "null"))
          fail("unexpected '" + tok_.text + "'", pos);
        [[fallthrough]];
      case Token::Name: {
        o.field = fieldNo(tok_.text, pos);
        FieldType t = fields_[static_cast<size_t>(o.field)].type;
        // Blob fields were already refused by fieldNo. Whatever is not boolean, string or memo is
        // compared as a number.
        o.type = t == FieldType::Bool ? FilterExpr::Type::Bool
                 : (t == FieldType::String || t == FieldType::Memo) ? FilterExpr::Type::Text
                                                                    : FilterExpr::Type::Num;
        used(o.field);
        break;
      }
      default:
        fail("field name or constant expected, found " + describe(tok_), pos);
    }
    advance();
    return o;
  }

  // Records each field number once, in order of first use.
  void used(int f) {
    for (int u : out_.used_)
      if (u == f) return;
    out_.used_.push_back(f);
  }

  // Makes the two sides comparable: a text constant against a number or a
  // bool field is read as a number or as true/false.
  void unify(FilterExpr::Operand &a, FilterExpr::Operand &b, size_t pos) {
    using T = FilterExpr::Type;
    auto convert = [&](FilterExpr::Operand &c, T want) {
      // Only text constants are converted. A text field against a number stays a mismatch, since
      // its content is not known while parsing.
      if (c.field >= 0 || c.type != T::Text) return false;
      if (want == T::Bool) {
        if (equalsIgnoreCase(c.text, "true") || equalsIgnoreCase(c.text, "false")) {
          c.num = equalsIgnoreCase(c.text, "true") ? 1 : 0;
          c.type = T::Bool;
          return true;
        }
        return false;
      }
      std::string_view t = c.text;
      while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      // from_chars accepts neither blanks nor a leading plus, so both are removed first: ' +12.5 '
      // is read as 12.5.
      if (!t.empty() && t.front() == '+') t.remove_prefix(1);
      double v = 0;
      auto r = std::from_chars(t.data(), t.data() + t.size(), v);
      if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
      c.num = v;
      c.type = T::Num;
      return true;
    };
    if (a.type == b.type) return;
    // Number and boolean may meet unconverted, because evaluation compares both as doubles with
    // true as 1 and false as 0.
    if ((a.type == T::Num && b.type == T::Bool) || (a.type == T::Bool && b.type == T::Num)) return;
    if (b.type == T::Text && convert(b, a.type)) return;
    if (a.type == T::Text && convert(a, b.type)) return;
    auto name = [&](const FilterExpr::Operand &o) {
      const char *k = o.type == T::Text ? "text" : (o.type == T::Bool ? "boolean" : "number");
      if (o.field >= 0) return "field '" + fields_[static_cast<size_t>(o.field)].name + "' (" + k + ")";
      return std::string("a ") + k + " constant";
    };
    fail("type mismatch: " + name(a) + " compared with " + name(b), pos);
  }

  int parsePrimary() {
    // A parenthesis holds a whole condition, never a single operand, so "(Size) > 1" is refused
    // when Size is a number field.
    if (tok_.kind == Token::LParen) {
      advance();
      int a = parseOr();
      if (tok_.kind != Token::RParen) fail("')' expected, found " + describe(tok_), tok_.pos);
      advance();
      return a;
    }
    size_t pos = tok_.pos;
    FilterExpr::Operand l = parseOperand();
    FilterExpr::Node n;
    if (isKeyword("is")) {
      advance();
      bool neg = false;
      if (isKeyword("not")) {
        neg = true;
        advance();
      }
      if (!isKeyword("null")) fail("'null' expected after 'is'", tok_.pos);
      advance();
      if (l.field < 0) fail("'is null' needs a field", pos);
      n.kind = FilterExpr::Node::IsNull;
      n.l = std::move(l);
      n.negate = neg;
      return add(std::move(n));
    }
    if (tok_.kind != Token::Op) {
      if (l.type != FilterExpr::Type::Bool)
        fail("comparison operator expected, found " + describe(tok_), tok_.pos);
      // A boolean field or constant alone: its value.
      n.kind = FilterExpr::Node::Cmp;
      // Stored as "= true", so evaluation needs no separate case for a lone boolean.
      n.op = FilterExpr::Op::Eq;
      n.l = std::move(l);
      n.r.type = FilterExpr::Type::Bool;
      n.r.num = 1;
      return add(std::move(n));
    }
    FilterExpr::Op op = tok_.op;
    size_t opPos = tok_.pos;
    advance();
    FilterExpr::Operand r = parseOperand();
    unify(l, r, opPos);
    // Runs after unify, so a text type on the left means both sides are text. With = or <>, 'AB*'
    // becomes the prefix AB, and '*' alone becomes an empty prefix that every text matches. With <
    // or >, or under foNoPartialCompare, the star is an ordinary character.
    if (l.type == FilterExpr::Type::Text && (op == FilterExpr::Op::Eq || op == FilterExpr::Op::Ne) &&
        !(options_ & foNoPartialCompare)) {
      for (FilterExpr::Operand *o : {&l, &r})
        if (o->field < 0 && !o->text.empty() && o->text.back() == '*') {
          o->text.pop_back();
          o->prefix = true;
        }
    }
    n.kind = FilterExpr::Node::Cmp;
    n.op = op;
    n.l = std::move(l);
    n.r = std::move(r);
    return add(std::move(n));
  }

 public:
  // Must be set before run, which reads it while building comparisons.
  unsigned options_ = 0;

 private:
  // A view only: the filter text must outlive the parser. The nodes hold their own copies of
  // constants, so the finished expression does not depend on it.
  std::string_view s_;
  const std::vector<FieldDef> &fields_;
  FilterExpr &out_;
  size_t i_ = 0;
  int depth_ = 0;
  Token tok_;
};

std::unique_ptr<FilterExpr> FilterExpr::parse(std::string_view text, const std::vector<FieldDef> &fields,
                                              unsigned options, std::string &error) {
  error.clear();
  size_t k = 0;
  while (k < text.size() && (text[k] == ' ' || text[k] == '\t' || text[k] == '\r' || text[k] == '\n')) ++k;
  // A blank text gives null with error empty, meaning no filter; an invalid one gives null with
  // error filled. Callers have to look at error to tell them apart.
  if (k == text.size()) return nullptr;
  auto e = std::make_unique<FilterExpr>();
  e->ci_ = (options & foCaseInsensitive) != 0;
  FilterParser p(text, fields, *e);
  p.options_ = options;
  try {
    p.run();
  } catch (const ParseError &pe) {
    // Positions are counted from zero inside the parser and from one in the message.
    error = "Invalid filter \"" + std::string(text) + "\": " + pe.what + " at position " +
            std::to_string(pe.pos + 1);
    return nullptr;
  }
  return e;
}

bool FilterExpr::eval(const FieldSource &src) const { return evalNode(root_, src); }

bool FilterExpr::evalNode(int n, const FieldSource &src) const {
  const Node &nd = nodes_[static_cast<size_t>(n)];
  switch (nd.kind) {
    case Node::Or: return evalNode(nd.a, src) || evalNode(nd.b, src);
    case Node::And: return evalNode(nd.a, src) && evalNode(nd.b, src);
    case Node::Not: return !evalNode(nd.a, src);
    case Node::Const: return nd.negate;
    // For "is null" negate is false, so an absent value gives true; for "is not null" it is true,
    // so a present value does.
    case Node::IsNull: return src.present(nd.l.field) == nd.negate;
    case Node::Cmp: break;
  }
  int c;
  if (nd.l.type == Type::Text) {
    // An absent value compares as empty text here and as 0 below, so "Size < 5" also accepts
    // records without a Size unless "is not null" is added.
    std::string_view a = nd.l.field >= 0 ? (src.present(nd.l.field) ? src.text(nd.l.field) : std::string_view())
                                         : std::string_view(nd.l.text);
    std::string_view b = nd.r.field >= 0 ? (src.present(nd.r.field) ? src.text(nd.r.field) : std::string_view())
                                         : std::string_view(nd.r.text);
    if (nd.r.prefix || nd.l.prefix) {
      // If both sides are prefixes, the right one is the pattern. The parser sets prefix only for
      // = and <>, so the return below has just those two cases to tell apart.
      bool rp = nd.r.prefix;
      std::string_view whole = rp ? a : b, start = rp ? b : a;
      bool match = whole.size() >= start.size() &&
                   compareBytes(whole.substr(0, start.size()), start, ci_) == 0;
      return nd.op == Op::Eq ? match : !match;
    }
    c = compareBytes(a, b, ci_);
  } else {
    double a = nd.l.field >= 0 ? (src.present(nd.l.field) ? src.num(nd.l.field) : 0.0) : nd.l.num;
    double b = nd.r.field >= 0 ? (src.present(nd.r.field) ? src.num(nd.r.field) : 0.0) : nd.r.num;
    c = compareDouble(a, b);
  }
  switch (nd.op) {
    case Op::Eq: return c == 0;
    case Op::Ne: return c != 0;
    case Op::Lt: return c < 0;
    case Op::Gt: return c > 0;
    case Op::Le: return c <= 0;
    case Op::Ge: return c >= 0;
  }
  return false;
}

}  // namespace land::table::detail
