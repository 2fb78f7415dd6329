/*
 * Builds the goods page in two steps: GoodsHtmlLines makes UTF-8 lines from the table, and
 * GoodsHtmlBytes turns them into the UTF-16 bytes of the file. The caller must look at the table's
 * read_error() between the two, since lines come back after a failed read as well.
 */
#include "goods/goods_html.h"

#include "base/cp1251.h"
#include "goods/goods_table.h"
#include "goods/utf16_text.h"

namespace k720::goods {
namespace {

const char* const kHead[] = {
    "<Style type=\"text/css\">",
    "BODY { background: #FFFFFF; color: #000000;",
    " font-family: Arial;  }",
    ".ThRows { background-color: #DCDCDC;",
    "color: #000000;",
    "font-weight: bold; text-align: center;",
    "font-family: Arial; }",
    ".TrEven { background-color: #E0FFFF;",
    "color: #000000;",
    "font-family: Arial; }",
    ".TrOdd { background-color: #F5F5F5;",
    "color: #000000;",
    "font-family: Arial; }",
    ".TrFirstCol { background-color: #DCDCDC;",
    "color: #000000;",
    "text-align: center;",
    "font-family: Arial; }",
    "</STYLE>",
    "</HEAD>",
};

// A name is shown as written, so the characters of the markup are escaped.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // One pass over the source text, so the "&" of an added entity is not escaped again: "a<b &
      // c" gives "a&lt;b &amp; c".
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> GoodsHtmlLines(GoodsTable& table, const std::vector<GoodsColumn>& columns,
                                        const std::string& stamp, base::Feedback* log) {
  std::vector<std::string> lines = {"<html>", "<HEAD>", "<Title>Goods " + stamp + " </Title>"};
  // kHead ends with the tag that closes the HEAD opened in the line above.
  lines.insert(lines.end(), std::begin(kHead), std::end(kHead));
  lines.push_back("<table border=1>");
  lines.push_back("<tr>");
  for (const GoodsColumn& c : columns)
    lines.push_back("<td  class=\"ThRows\" >" + Escaped(c.title));
  lines.push_back("</tr>");
  for (const GoodsColumn& c : columns) {
    lines.push_back("<td  class=\"TrFirstCol\" >" + c.field_name());
  }
  lines.push_back("</tr>");
  int64_t i = 0;
  // One read transaction for all the rows; a failed read stays in
  // read_error(), for the caller.
  static_cast<void>(table.ForEachActive([&](const GoodsRow& row) {
    ++i;
    // Counting starts at 1, so the first record gets TrOdd and the second TrEven.
    const char* tag = i % 2 ? "<td  class=\"TrOdd\">" : "<td  class=\"TrEven\">";
    std::string line = "<tr><td class=\"TrFirstCol\">" + std::to_string(i);
    for (const GoodsColumn& c : columns) {
      // The running number is already the row's first cell, and the ordnum column must not reach
      // the dereference of `field` below.
      if (c.is_ordnum()) continue;
      line += tag;
      line += Escaped(FieldText(row, *c.field));
    }
    // Has to come before the move below, which gives the line's text away.
    if (log) log->msg_put(base::Utf8ToCp1251(line));
    lines.push_back(std::move(line));
    lines.push_back("</tr>");
    return true;
  }));
  lines.push_back("</table>");
  lines.push_back("</html>");
  return lines;
}

std::string GoodsHtmlBytes(const std::vector<std::string>& lines) {
  // The byte-order mark comes first and leaves as the bytes FF FE in little-endian order.
  std::u16string text = u"\xFEFF";
  for (const std::string& l : lines) {
    text += Utf8ToUtf16(l);
    text += u"\r\n";
  }
  return Utf16LeBytes(text);
}

}  // namespace k720::goods
