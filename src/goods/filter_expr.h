#pragma once
// Filter expressions of the goods table: field names (any case), numbers,
// quoted texts ('..' or "..", the quote doubled inside), True/False, = <> >=
// <= > <, and/or/not, + - * / and parentheses. Parsed by recursive descent
// into a tree that becomes an SQL condition with bound values: no text of the
// user ever becomes SQL text. "/" divides in floating point. An empty field
// has its empty value: False, 0 or ''.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace k720::goods {

using SqlParam = std::variant<int64_t, double, std::string>;

class FilterExpr {
 public:
  enum class Status { kOk, kEmpty, kInvalid };

  // Parses a UTF-8 expression. An expression of blanks only is kEmpty.
  // error (optional) gets the reason for kInvalid, for the user (UTF-8, in the
  // user's language): the position (in characters, from 1) and what was expected.
  static Status Parse(std::string_view utf8, FilterExpr& out, std::string* error = nullptr);

  const std::string& text() const { return text_; }
  // The condition, with "?" for each value of params() in order.
  const std::string& sql() const { return sql_; }
  const std::vector<SqlParam>& params() const { return params_; }

 private:
  std::string text_;
  std::string sql_;
  std::vector<SqlParam> params_;
};

enum class GoodsText;
// "позиція N: " + the text of `why`, N the character at byte offset `at` of utf8.
std::string FilterErrorAt(std::string_view utf8, size_t at, GoodsText why);

}  // namespace k720::goods
