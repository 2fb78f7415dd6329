// Prints the condition a goods filter becomes, its values written in, so that
// the sqlite3 shell can run the very query the goods table runs.
//   goods_filter_sql EXPR
#include <cstdio>
#include <string>
#include <variant>

#include "goods/filter_expr.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: goods_filter_sql EXPR\n");
    return 2;
  }
  k720::goods::FilterExpr expr;
  std::string error;
  if (k720::goods::FilterExpr::Parse(argv[1], expr, &error) !=
      k720::goods::FilterExpr::Status::kOk) {
    std::fprintf(stderr, "goods_filter_sql: %s\n", error.c_str());
    return 1;
  }
  std::string out;
  size_t next = 0;
  for (const char c : expr.sql()) {
    if (c != '?' || next >= expr.params().size()) {
      out += c;
      continue;
    }
    const k720::goods::SqlParam& p = expr.params()[next++];
    if (const auto* i = std::get_if<int64_t>(&p)) {
      out += std::to_string(*i);
    } else if (const auto* d = std::get_if<double>(&p)) {
      char b[64];
      std::snprintf(b, sizeof b, "%.17g", *d);
      out += b;
      if (out.find_first_of(".eE", out.size() - std::string(b).size()) == std::string::npos)
        out += ".0";
    } else {
      std::string t = "'";
      for (char ch : std::get<std::string>(p))
        t += ch == '\'' ? std::string("''") : std::string(1, ch);
      out += t + "'";
    }
  }
  std::printf("%s\n", out.c_str());
  return 0;
}
