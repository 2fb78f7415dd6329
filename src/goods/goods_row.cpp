/*
 * Turns stored goods values into numbers and display text, and texts back into stored values. The
 * typed getters convert between whole and real numbers. FieldText picks the form by the field's
 * declared type and reads numbers through those getters. ValueFromText goes the other way, needing
 * only the declared type and no row.
 */
#include "goods/goods_row.h"

#include "base/text.h"
#include "goods/goods_number.h"
#include "goods/utf8_walk.h"

namespace k720::goods {

std::optional<int64_t> GoodsRow::Int(GoodsField f) const {
  const GoodsValue& v = Get(f);
  if (auto p = std::get_if<int64_t>(&v)) return *p;
  // The fraction is dropped toward zero: 2.9 gives 2 and -2.9 gives -2.
  if (auto p = std::get_if<double>(&v)) return static_cast<int64_t>(*p);
  return std::nullopt;
}

std::optional<double> GoodsRow::Real(GoodsField f) const {
  const GoodsValue& v = Get(f);
  if (auto p = std::get_if<double>(&v)) return *p;
  if (auto p = std::get_if<int64_t>(&v)) return static_cast<double>(*p);
  return std::nullopt;
}

bool GoodsRow::Bool(GoodsField f) const {
  auto v = Int(f);
  return v && *v != 0;
}

std::string GoodsRow::Name() const {
  if (auto p = std::get_if<std::string>(&Get(GoodsField::Name))) return *p;
  return {};
}

GoodsRow GoodsRow::Blank() {
  // A default variant holds its first alternative, the empty one, so only the two fields that must
  // not be null are set.
  GoodsRow row;
  row.SetBool(GoodsField::X, false);
  row.SetReal(GoodsField::ChQty, 0);
  return row;
}

std::string FieldText(const GoodsRow& row, GoodsField f) {
  const GoodsValue& v = row.Get(f);
  if (std::holds_alternative<std::monostate>(v)) return {};
  // A text in a number's field (a table another program made without types
  // enforced) is shown as it is; a parser then refuses it.
  const std::string* text = std::get_if<std::string>(&v);
  switch (FieldInfo(f).type) {
    case GoodsFieldType::kBool:
      return row.Bool(f) ? "True" : "False";
    case GoodsFieldType::kInteger:
      // Null and text are ruled out by here, so Int has a value to dereference.
      return text ? *text : std::to_string(*row.Int(f));
    case GoodsFieldType::kReal:
      return text ? *text : PlainDecimal(*row.Real(f));
    case GoodsFieldType::kText:
      if (auto p = std::get_if<std::string>(&v)) return *p;
      if (auto p = std::get_if<int64_t>(&v)) return std::to_string(*p);
      return PlainDecimal(std::get<double>(v));
  }
  return {};
}

// When the result is false, out keeps its former value.
bool ValueFromText(GoodsField f, const std::string& utf8_text, GoodsValue& out) {
  const GoodsFieldType type = FieldInfo(f).type;
  // Texts return before the trimming below: spaces alone stay a text here but become null in a
  // number's field.
  if (type == GoodsFieldType::kText) {
    if (utf8_text.empty()) {
      out = std::monostate{};
    } else {
      out = TruncateUtf8(utf8_text, kGoodsNameChars);
    }
    return true;
  }
  // The trimming compares bytes as unsigned; where char is signed, UTF-8 bytes from 0x80 up would
  // otherwise count as negative and be cut off.
  std::string_view t = utf8_text;
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= 0x20) t.remove_suffix(1);
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= 0x20) t.remove_prefix(1);
  if (t.empty()) {
    out = std::monostate{};
    return true;
  }
  switch (type) {
    case GoodsFieldType::kBool: {
      // What every CSV and most sheets hold, without a copy.
      if (t == "0" || t == "1") {
        out = int64_t{t == "1" ? 1 : 0};
        return true;
      }
      std::string u = base::UpperCase(t);
      if (u == "TRUE" || u == "T" || u == "1") {
        out = int64_t{1};
      } else if (u == "FALSE" || u == "F" || u == "0") {
        out = int64_t{0};
      } else {
        return false;
      }
      return true;
    }
    case GoodsFieldType::kInteger: {
      auto v = ParseWholeNumber(t);
      if (!v) return false;
      // 0 and 255 pass; -1 and 256 are refused.
      if ((f == GoodsField::Dep || f == GoodsField::Tax) && (*v < 0 || *v > 255)) return false;
      out = *v;
      return true;
    }
    case GoodsFieldType::kReal: {
      auto v = ParseNumberText(t);
      if (!v) return false;
      out = *v;
      return true;
    }
    case GoodsFieldType::kText:
      break;
  }
  return false;
}

}  // namespace k720::goods
