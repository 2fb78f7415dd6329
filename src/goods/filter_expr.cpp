/*
 * Translates a filter into SQL in one pass, without keeping a syntax tree. Lexer hands out one
 * token at a time and Parser holds the current one in cur_. The precedence levels call each other
 * from Or down to Primary, and each returns a Node with finished SQL, its values and its type, so
 * operand types are checked as the pieces are joined. A null Node means failure and travels
 * straight up, while error_ keeps the first reason. FilterExpr::Parse runs the whole and copies
 * the root's SQL and values out.
 */
#include "goods/filter_expr.h"

#include <charconv>
#include <memory>
#include <optional>

#include "base/text.h"
#include "goods/goods_field.h"
#include "goods/goods_texts.h"

namespace k720::goods {
namespace {

// Counted in calls, not parentheses: one pair leads from Or through the levels back to Or and
// costs 8. So 24 nested pairs still parse, while the 25th enters Or at 200 and is refused in Not
// at 202.
constexpr int kMaxDepth = 200;
// Far beyond any typed filter; keeps the SQL text and its depth small.
constexpr size_t kMaxLength = 8192;

enum class Tok {
  kEnd,
  kNumber,
  kText,
  kIdent,
  kLParen,
  kRParen,
  kEq,
  kNe,
  kGe,
  kLe,
  kGt,
  kLt,
  kPlus,
  kMinus,
  kStar,
  kSlash,
  kBad,
};

struct Token {
  Tok kind = Tok::kEnd;
  std::string text;  // number text, unquoted text, identifier
  size_t pos = 0;    // byte offset of its first character
};

class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) {}

  Token Next() {
    while (pos_ < s_.size() && static_cast<unsigned char>(s_[pos_]) <= 0x20) ++pos_;
    Token t;
    // start_ outlives t, so Bad can still point at the start of a token given up halfway. At the
    // end of the text the position equals its length, one past the last character.
    t.pos = start_ = pos_;
    if (pos_ >= s_.size()) return t;
    char c = s_[pos_];
    // Consumes the current character as the end of the token. For the two-character operators pos_
    // has already moved to the second one.
    auto single = [&](Tok k) {
      ++pos_;
      t.kind = k;
      return t;
    };
    switch (c) {
      case '(':
        return single(Tok::kLParen);
      case ')':
        return single(Tok::kRParen);
      case '=':
        return single(Tok::kEq);
      case '+':
        return single(Tok::kPlus);
      case '-':
        return single(Tok::kMinus);
      case '*':
        return single(Tok::kStar);
      case '/':
        return single(Tok::kSlash);
      case '<':
        ++pos_;
        if (pos_ < s_.size() && s_[pos_] == '>') return single(Tok::kNe);
        if (pos_ < s_.size() && s_[pos_] == '=') return single(Tok::kLe);
        t.kind = Tok::kLt;
        return t;
      case '>':
        ++pos_;
        if (pos_ < s_.size() && s_[pos_] == '=') return single(Tok::kGe);
        t.kind = Tok::kGt;
        return t;
      case '\'':
      case '"':
        return Quoted(c);
      default:
        break;
    }
    // A point opens a number only when a digit follows: ".5" is one and a lone "." is not. "5."
    // passes too, since the digits after the point may be missing.
    if (IsDigit(c) || (c == '.' && pos_ + 1 < s_.size() && IsDigit(s_[pos_ + 1]))) {
      size_t start = pos_;
      while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
      if (pos_ < s_.size() && s_[pos_] == '.') {
        ++pos_;
        while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
      }
      // A letter or underscore touching the number spoils it, so "12abc" and "1e5" are errors
      // rather than a number followed by a name.
      if (pos_ < s_.size() && IsIdentChar(s_[pos_])) return Bad();
      t.kind = Tok::kNumber;
      t.text = std::string(s_.substr(start, pos_ - start));
      return t;
    }
    if (IsIdentStart(c)) {
      size_t start = pos_;
      while (pos_ < s_.size() && IsIdentChar(s_[pos_])) ++pos_;
      t.kind = Tok::kIdent;
      t.text = std::string(s_.substr(start, pos_ - start));
      return t;
    }
    return Bad();
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  }
  static bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c); }

  // Jumps to the end of the text, so after an unreadable token the lexer can only report the end.
  Token Bad() {
    Token t;
    t.kind = Tok::kBad;
    t.pos = start_;
    pos_ = s_.size();
    return t;
  }

  Token Quoted(char q) {
    ++pos_;
    Token t;
    t.kind = Tok::kText;
    while (pos_ < s_.size()) {
      char c = s_[pos_++];
      if (c == q) {
        // A doubled quote stands for one and the text goes on: 'it''s' gives it's. The other kind
        // of quote needs no doubling and is kept as it is.
        if (pos_ < s_.size() && s_[pos_] == q) {
          t.text.push_back(q);
          ++pos_;
          continue;
        }
        return t;
      }
      t.text.push_back(c);
    }
    return Bad();  // unterminated
  }

  std::string_view s_;
  size_t pos_ = 0;
  size_t start_ = 0;  // of the token being read
};

enum class Type { kNumber, kText, kBool };

// The n-th "?" in sql belongs to the n-th entry of params. Code that combines or wraps nodes has
// to keep that order, or values get bound to the wrong places.
struct Node {
  std::string sql;  // SQL of the subtree, values as "?"
  std::vector<SqlParam> params;
  Type type = Type::kBool;
};

using NodePtr = std::unique_ptr<Node>;

}  // namespace

std::string FilterErrorAt(std::string_view utf8, size_t at, GoodsText why) {
  // Characters, not bytes: a quoted text may be Cyrillic.
  size_t chars = 1;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). After one two-byte Cyrillic
  // letter, at = 2 gives character 2, not 3.
  for (size_t i = 0; i < at && i < utf8.size(); ++i)
    chars += (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
  return GoodsTextUtf8(GoodsText::kFilterPosition) + " " + std::to_string(chars) + ": " +
         GoodsTextUtf8(why);
}

namespace {

class Parser {
 public:
  // Reads the first token, as the parsing methods expect cur_ to be filled already. The text is
  // only viewed, so it must outlive the parser.
  explicit Parser(std::string_view s) : s_(s), lex_(s) { Advance(); }

  NodePtr ParseAll() {
    NodePtr n = Or(0);
    if (!n) return nullptr;
    // Leftover tokens are reported before the type, so "Price 5" is told about the 5 and not that
    // Price is no condition.
    if (cur_.kind != Tok::kEnd) return Fail(GoodsText::kFilterExpectEnd);
    if (n->type != Type::kBool) return Fail(GoodsText::kFilterNotCondition, 0);
    return n;
  }

  const std::string& error() const { return error_; }

 private:
  void Advance() { cur_ = lex_.Next(); }
  bool IsWord(const char* w) const {
    return cur_.kind == Tok::kIdent && base::EqualsNoCase(cur_.text, w);
  }

  // The reason as the user reads it: where (in characters, from 1) and what.
  NodePtr Fail(GoodsText why) { return Fail(why, cur_.pos); }
  NodePtr Fail(GoodsText why, size_t at) {
    // Only the first failure is kept, because it is the one closest to the cause.
    if (error_.empty()) error_ = FilterErrorAt(s_, at, why);
    return nullptr;
  }

  // The parentheses fix the grouping found by the parser, so SQL's own precedence has no say. The
  // values of a go before those of b because its SQL comes first.
  static NodePtr Join(NodePtr a, const char* op, NodePtr b, Type type) {
    auto n = std::make_unique<Node>();
    n->sql = "(" + a->sql + " " + op + " " + b->sql + ")";
    n->params = std::move(a->params);
    for (auto& p : b->params) n->params.push_back(std::move(p));
    n->type = type;
    return n;
  }

  // Equal operators group to the left by looping, so a long chain of "or" does not use up depth.
  // The operator's position is saved before Advance, so that a type error points at the operator.
  // The types are checked after the right side is parsed, so a mistake inside that side is
  // reported first.
  NodePtr Or(int depth) {
    if (depth > kMaxDepth) return Fail(GoodsText::kFilterTooDeep);
    NodePtr left = And(depth + 1);
    while (left && IsWord("or")) {
      const size_t op_at = cur_.pos;
      Advance();
      NodePtr right = And(depth + 1);
      if (!right) return nullptr;
      if (left->type != Type::kBool || right->type != Type::kBool)
        return Fail(GoodsText::kFilterOrNeedsConditions, op_at);
      left = Join(std::move(left), "OR", std::move(right), Type::kBool);
    }
    return left;
  }

  // Needs no depth check of its own, as the call to Not makes one straight away.
  NodePtr And(int depth) {
    NodePtr left = Not(depth + 1);
    while (left && IsWord("and")) {
      const size_t op_at = cur_.pos;
      Advance();
      NodePtr right = Not(depth + 1);
      if (!right) return nullptr;
      if (left->type != Type::kBool || right->type != Type::kBool) {
        return Fail(GoodsText::kFilterAndNeedsConditions, op_at);
      }
      left = Join(std::move(left), "AND", std::move(right), Type::kBool);
    }
    return left;
  }

  // Binds looser than a comparison: "not Code = 1" negates the whole comparison, not Code. It
  // calls itself, so "not not Div" works and each "not" costs one level of depth.
  NodePtr Not(int depth) {
    if (depth > kMaxDepth) return Fail(GoodsText::kFilterTooDeep);
    if (IsWord("not")) {
      const size_t op_at = cur_.pos;
      Advance();
      NodePtr inner = Not(depth + 1);
      if (!inner) return nullptr;
      if (inner->type != Type::kBool) return Fail(GoodsText::kFilterNotNeedsCondition, op_at);
      inner->sql = "(NOT " + inner->sql + ")";
      return inner;
    }
    return Comparison(depth + 1);
  }

  static const char* CompareOp(Tok k) {
    switch (k) {
      case Tok::kEq:
        return "=";
      case Tok::kNe:
        return "<>";
      case Tok::kGe:
        return ">=";
      case Tok::kLe:
        return "<=";
      case Tok::kGt:
        return ">";
      case Tok::kLt:
        return "<";
      default:
        return nullptr;
    }
  }

  // Takes at most one operator, so comparisons do not chain: in "1 < Price < 5" the second "<" is
  // left over and the caller reports it.
  NodePtr Comparison(int depth) {
    NodePtr left = Sum(depth + 1);
    if (!left) return nullptr;
    if (const char* op = CompareOp(cur_.kind)) {
      const size_t op_at = cur_.pos;
      Advance();
      NodePtr right = Sum(depth + 1);
      if (!right) return nullptr;
      // Both sides need the same type, and two conditions qualify: "Div = true" is allowed, "Code
      // = '5'" is not.
      if (left->type != right->type) return Fail(GoodsText::kFilterTypesDiffer, op_at);
      return Join(std::move(left), op, std::move(right), Type::kBool);
    }
    return left;
  }

  NodePtr Sum(int depth) {
    NodePtr left = Term(depth + 1);
    while (left && (cur_.kind == Tok::kPlus || cur_.kind == Tok::kMinus)) {
      const char* op = cur_.kind == Tok::kPlus ? "+" : "-";
      const size_t op_at = cur_.pos;
      Advance();
      NodePtr right = Term(depth + 1);
      if (!right) return nullptr;
      if (left->type != Type::kNumber || right->type != Type::kNumber) {
        return Fail(GoodsText::kFilterArithmeticNumbers, op_at);
      }
      left = Join(std::move(left), op, std::move(right), Type::kNumber);
    }
    return left;
  }

  NodePtr Term(int depth) {
    NodePtr left = Unary(depth + 1);
    while (left && (cur_.kind == Tok::kStar || cur_.kind == Tok::kSlash)) {
      bool divide = cur_.kind == Tok::kSlash;
      const size_t op_at = cur_.pos;
      Advance();
      NodePtr right = Unary(depth + 1);
      if (!right) return nullptr;
      if (left->type != Type::kNumber || right->type != Type::kNumber) {
        return Fail(GoodsText::kFilterArithmeticNumbers, op_at);
      }
      // Two integers could otherwise be divided as integers, making 7 / 2 give 3 instead of 3.5.
      // Casting the left side is enough to make the division a floating point one.
      if (divide) left->sql = "CAST(" + left->sql + " AS REAL)";
      left = Join(std::move(left), divide ? "/" : "*", std::move(right), Type::kNumber);
    }
    return left;
  }

  NodePtr Unary(int depth) {
    if (depth > kMaxDepth) return Fail(GoodsText::kFilterTooDeep);
    if (cur_.kind == Tok::kMinus || cur_.kind == Tok::kPlus) {
      bool negate = cur_.kind == Tok::kMinus;
      const size_t op_at = cur_.pos;
      Advance();
      NodePtr inner = Unary(depth + 1);
      if (!inner) return nullptr;
      if (inner->type != Type::kNumber) return Fail(GoodsText::kFilterSignNumber, op_at);
      // The parentheses keep two minus signs apart: "--5" becomes "(-(-?))", whereas a bare "--"
      // would start an SQL comment. A plus is checked for type but leaves nothing in the SQL.
      if (negate) inner->sql = "(-" + inner->sql + ")";
      return inner;
    }
    return Primary(depth + 1);
  }

  // Handles a single operand. The depth matters only for a parenthesis, which starts again at Or.
  NodePtr Primary(int depth) {
    auto n = std::make_unique<Node>();
    switch (cur_.kind) {
      case Tok::kNumber: {
        n->type = Type::kNumber;
        n->sql = "?";
        n->params.push_back(NumberValue(cur_.text));
        Advance();
        return n;
      }
      case Tok::kText:
        n->type = Type::kText;
        n->sql = "?";
        n->params.emplace_back(cur_.text);
        Advance();
        return n;
      case Tok::kLParen: {
        Advance();
        NodePtr inner = Or(depth + 1);
        if (!inner) return nullptr;
        if (cur_.kind != Tok::kRParen) return Fail(GoodsText::kFilterExpectParen);
        Advance();
        inner->sql = "(" + inner->sql + ")";
        return inner;
      }
      case Tok::kIdent: {
        // Tested before the field names, so these two words always mean the constants. They are
        // bound as 1 and 0.
        if (base::EqualsNoCase(cur_.text, "true") || base::EqualsNoCase(cur_.text, "false")) {
          n->type = Type::kBool;
          n->sql = "?";
          n->params.emplace_back(int64_t{base::EqualsNoCase(cur_.text, "true") ? 1 : 0});
          Advance();
          return n;
        }
        auto field = FieldByName(cur_.text);
        if (!field) return Fail(GoodsText::kFilterUnknownField);
        const GoodsFieldInfo& info = FieldInfo(*field);
        // The column name comes from our own table, never from the input.
        // An empty field compares as its empty value (false, 0, ''), as the
        // builder and the selection commands count it.
        n->type = info.type == GoodsFieldType::kBool   ? Type::kBool
                  : info.type == GoodsFieldType::kText ? Type::kText
                                                       : Type::kNumber;
        n->sql = std::string("COALESCE(\"") + info.name + "\", " +
                 (n->type == Type::kText ? "''" : "0") + ")";
        Advance();
        return n;
      }
      case Tok::kEnd:
        return Fail(GoodsText::kFilterEndsEarly);
      default:
        // A closed quotation arrives as kText, so a token that starts with a quote and still gets
        // here is an unterminated one.
        if (cur_.pos < s_.size() && (s_[cur_.pos] == '\'' || s_[cur_.pos] == '"'))
          return Fail(GoodsText::kFilterQuoteNotClosed);
        return Fail(GoodsText::kFilterExpectOperand);
    }
  }

  // Whole numbers stay exact as int64_t. One that does not fit, such as 9223372036854775808, falls
  // through to double, as does text with a point.
  static SqlParam NumberValue(const std::string& text) {
    if (text.find('.') == std::string::npos) {
      int64_t v = 0;
      auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (ec == std::errc() && p == text.data() + text.size()) return v;
    }
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
  }

  std::string_view s_;
  Lexer lex_;
  Token cur_;
  std::string error_;
};

}  // namespace

FilterExpr::Status FilterExpr::Parse(std::string_view utf8, FilterExpr& out, std::string* error) {
  // Cleared first, so after kEmpty or kInvalid out holds the text but no SQL and no values from an
  // earlier parse.
  out = FilterExpr();
  out.text_ = std::string(utf8);
  // Comes before the length check, so a very long run of blanks is still kEmpty.
  if (base::Trim(utf8).empty()) return Status::kEmpty;
  if (utf8.size() > kMaxLength) {
    if (error) *error = GoodsTextUtf8(GoodsText::kFilterTooLong);
    return Status::kInvalid;
  }
  Parser parser(utf8);
  NodePtr root = parser.ParseAll();
  if (!root) {
    if (error) *error = parser.error().empty() ? GoodsTextUtf8(GoodsText::kFilterInvalid) : parser.error();
    return Status::kInvalid;
  }
  out.sql_ = std::move(root->sql);
  out.params_ = std::move(root->params);
  return Status::kOk;
}

}  // namespace k720::goods
