/*
 * Turns a goods table into an XML data packet and reads such a packet back. Writing builds the
 * whole document in memory, the field descriptions first and then the rows, and saves it into a
 * string. Reading parses the whole text before the first row goes out, then hands the rows to the
 * callback one at a time. The METADATA part is not looked at when reading, so the types declared
 * there have no effect on how values are converted.
 */
#include "goods/goods_xml.h"

#include <cstring>
#include <pugixml.hpp>

#include "base/text.h"
#include "goods/goods_table.h"
#include "goods/goods_texts.h"

namespace k720::goods {
namespace {

// A new bool field needs a case here as well: without one it would be declared "string" while
// XmlValue writes TRUE or FALSE for it.
const char* XmlType(GoodsField f) {
  switch (f) {
    case GoodsField::X:
    case GoodsField::Div:
    case GoodsField::Sldsbl:
    case GoodsField::Recntdsbl:
    case GoodsField::Snglsl:
      return "boolean";
    case GoodsField::Code:
    case GoodsField::Barcode:
      return "i8";
    case GoodsField::Dep:
    case GoodsField::Tax:
      return "ui1";
    case GoodsField::Name:
      return "string";
    case GoodsField::Price:
    case GoodsField::Qty:
    case GoodsField::ChQty:
      return "r8";
  }
  return "string";
}

std::string XmlValue(const GoodsRow& row, GoodsField f) {
  if (FieldInfo(f).type == GoodsFieldType::kBool) return row.Bool(f) ? "TRUE" : "FALSE";
  return FieldText(row, f);
}

// pugixml may deliver the document in several pieces, so each write appends. The string is held by
// reference and must outlive the writer.
class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override {
    out_.append(static_cast<const char*>(data), size);
  }

 private:
  std::string& out_;
};

bool NameIs(const pugi::xml_node& node, const char* name) {
  return base::EqualsNoCase(node.name(), name);
}

pugi::xml_node ChildNoCase(const pugi::xml_node& parent, const char* name) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && NameIs(c, name)) return c;
  }
  return {};
}

}  // namespace

std::string GoodsXmlText(GoodsTable& table) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  decl.append_attribute("standalone") = "yes";
  pugi::xml_node packet = doc.append_child("DATAPACKET");
  packet.append_attribute("Version") = "2.0";
  pugi::xml_node fields = packet.append_child("METADATA").append_child("FIELDS");
  for (const auto& info : GoodsFields()) {
    pugi::xml_node field = fields.append_child("FIELD");
    field.append_attribute("attrname") = info.name;
    field.append_attribute("fieldtype") = XmlType(info.field);
    if (info.field == GoodsField::Name) field.append_attribute("WIDTH") = kGoodsNameChars;
  }
  pugi::xml_node rows = packet.append_child("ROWDATA");
  // One read transaction for all the rows; a failed read stays in
  // read_error(), for the caller.
  static_cast<void>(table.ForEachActive([&](const GoodsRow& row) {
    pugi::xml_node r = rows.append_child("ROW");
    for (const auto& info : GoodsFields()) {
      if (row.IsNull(info.field)) continue;
      // The temporary string lives until the end of this statement, and pugixml copies the
      // characters into the document.
      r.append_attribute(info.name) = XmlValue(row, info.field).c_str();
    }
    return true;
  }));
  std::string out;
  StringWriter writer(out);
  doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
  return out;
}

bool ReadGoodsXml(const std::string& data, const std::function<bool(const GoodsRow&)>& on_row,
                  std::string* error) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed =
      doc.load_buffer(data.data(), data.size(), pugi::parse_default, pugi::encoding_auto);
  if (!parsed) {
    if (error) {
      *error = std::string("XML: ") + parsed.description() + " (byte " +
               std::to_string(parsed.offset) + ")";
    }
    return false;
  }
  pugi::xml_node packet = doc.document_element();
  // Without a root element packet is a null node with an empty name, so it ends in the same
  // refusal as a wrong root.
  pugi::xml_node rows =
      NameIs(packet, "DATAPACKET") ? ChildNoCase(packet, "ROWDATA") : pugi::xml_node();
  if (!rows) {
    if (error) *error = GoodsTextUtf8(GoodsText::kNotGoodsTable) + " (no DATAPACKET with ROWDATA)";
    return false;
  }
  int64_t n = 0;
  for (pugi::xml_node r = rows.first_child(); r; r = r.next_sibling()) {
    if (r.type() != pugi::node_element || !NameIs(r, "ROW")) continue;
    // Counts ROW elements only, from 1, so comments or other elements between them do not shift
    // the record number in the error text.
    ++n;
    GoodsRow row;
    for (pugi::xml_attribute a = r.first_attribute(); a; a = a.next_attribute()) {
      std::optional<GoodsField> f = FieldByName(a.name());
      if (!f) continue;  // RowState and the like
      // Rows go out as they are read: a bad value in the third ROW is reported as record 3 after
      // on_row has already had the first two. A caller that wants all or nothing must undo those
      // itself.
      if (!ValueFromText(*f, a.value(), row.Get(*f))) {
        if (error) {
          *error = GoodsTextUtf8(GoodsText::kBadValue) + ", " +
                   GoodsTextUtf8(GoodsText::kRecordLower) + " " + std::to_string(n) + ", " +
                   GoodsTextUtf8(GoodsText::kFieldWord) + " " + FieldName(*f) + ": '" + a.value() +
                   "'";
        }
        return false;
      }
    }
    // Here error is left untouched, so the caller has to know for itself that its own callback
    // stopped the reading.
    if (!on_row(row)) return false;
  }
  return true;
}

}  // namespace k720::goods
