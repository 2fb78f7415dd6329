/*
 * Runs the goods verbs that need no register: import, export, build and list. RunGoodsCommand
 * parses the words into Options, refuses combinations that do not fit, connects the database,
 * applies the filter and hands the work to a goods function, chosen by the file's extension for
 * import and export. Messages and questions go through one Feedback, wrapped to agree when --yes
 * came among the words. Bad usage and a refused filter end with status 2, other failures with 1.
 */
#include "cli/goods_command.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "base/cp1251.h"
#include "base/text.h"
#include "goods/goods_bin_builder.h"
#include "goods/goods_bin_readers.h"
#include "goods/goods_csv.h"
#include "goods/goods_database.h"
#include "goods/goods_export.h"
#include "goods/goods_import.h"
#include "goods/goods_number.h"
#include "goods/goods_texts.h"
#include "link/model_traits.h"

namespace k720::cli {
namespace {

const char kGoodsUsage[] =
    "usage: k720-cli [--yes] goods import FILE.csv|.xml|.xls|.xlsx|.bin\n"
    "       k720-cli [--yes] goods export FILE.csv|.xml|.htm|.html|.xls|.xlsx [--excelc]\n"
    "                [--filter EXPR]\n"
    "       k720-cli goods build [--type N] [--filter EXPR] [--translit]\n"
    "       k720-cli goods list [--filter EXPR]\n"
    "Works on goods.cds in the working directory (created empty when missing).\n"
    "A CSV file is read as UTF-8 when it is valid UTF-8 and not plain ASCII, else as\n"
    "code page 1251. Exit status 1 when goods.cds is damaged, when a bad value ended\n"
    "a CSV import (the lines before it stay) or when a .bin import refused records.\n"
    "A CSV import adds rows, the others replace the table; --excelc writes the\n"
    "workbook laid out as the clipboard text (sheet Goods, number cells).\n";

// Returns the status for bad usage itself, so that a caller can end with its result.
int Usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "k720-cli goods: %s\n", why.c_str());
  std::fputs(kGoodsUsage, stderr);
  return 2;
}

// Answers every confirmation with yes, for a --yes given after "goods".
class YesFeedback : public base::ForwardingFeedback {
 public:
  using base::ForwardingFeedback::ForwardingFeedback;
  bool DlgVM(int kind, const std::string& text) override {
    if (kind != kConfirmation) return inner_.DlgVM(kind, text);
    // The inner feedback is not asked, so the question and its answer are logged here.
    inner_.msg_put(text + " -> yes");
    return true;
  }
};

struct Options {
  std::string verb;
  std::vector<std::string> files;
  // Optional, to tell a missing --filter from an empty expression, which goes to the table and is
  // judged there.
  std::optional<std::string> filter;
  // Stays 0 without --type and is handed to TraitsOf like that.
  int type = 0;
  bool translit = false;
  bool yes = false;
  bool excelc = false;
};

// The first word is taken as the verb without a check; options and files may follow in any order.
// On false, why holds the reason and o may be half filled.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& why) {
  if (args.empty()) {
    why = "a subcommand is needed";
    return false;
  }
  o.verb = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--filter") {
      if (i + 1 >= args.size()) {
        why = "--filter needs an expression";
        return false;
      }
      // Takes the next word whatever it looks like, so an expression may begin with dashes.
      o.filter = args[++i];
    } else if (a == "--type") {
      // A missing number and an unreadable one both become nullopt and share one message.
      auto v = i + 1 < args.size() ? goods::ParseWholeNumber(args[i + 1]) : std::nullopt;
      // The range is tested before the cast to int, where 4294967297 would come out as 1 and pass
      // for a model type.
      if (!v || *v < INT32_MIN || *v > INT32_MAX || !link::KnownModelType(static_cast<int>(*v))) {
        why = "--type needs a model type 1..11";
        return false;
      }
      o.type = static_cast<int>(*v);
      ++i;
    } else if (a == "--translit") {
      o.translit = true;
    } else if (a == "--yes") {
      o.yes = true;
    } else if (a == "--excelc") {
      o.excelc = true;
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      why = "unknown option " + a;
      return false;
    } else {
      // A lone "--" and words with a single dash, such as "-x", come here too and count as file
      // names.
      o.files.push_back(a);
    }
  }
  return true;
}

bool ApplyFilter(goods::GoodsDatabase& db, const Options& o) {
  return ApplyGoodsFilter(db, o.filter);
}

// The whole list is read before a line is printed: a table that cannot be
// read to its end prints nothing but the reason.
bool PrintList(goods::GoodsTable& table, base::Feedback& feedback) {
  std::string out = "ordnum";
  for (const auto& f : goods::GoodsFields()) out += std::string("\t") + f.name;
  out += '\n';
  std::string error;
  const bool ok = table.ForEachActive(
      [&](const goods::GoodsRow& row) {
        out += std::to_string(row.ordnum);
        for (const auto& f : goods::GoodsFields()) {
          out += '\t';
          out += goods::FieldText(row, f.field);
        }
        out += '\n';
        return true;
      },
      &error);
  if (!ok) {
    feedback.ShowerrWind(goods::GoodsTextOf(goods::GoodsText::kError) + ": " +
                         base::Utf8ToCp1251(error));
    return false;
  }
  // The rows may have been read while the file check was still running, so its verdict is awaited
  // before any of them is printed.
  if (!table.AwaitFileCheck(&error)) {
    feedback.ShowerrWind(goods::GoodsTextOf(goods::GoodsText::kError) + ": " +
                         base::Utf8ToCp1251(error));
    return false;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  // A full disk or a closed pipe may show only when the buffer is flushed, so the flush decides
  // the result.
  return std::fflush(stdout) == 0;
}

}  // namespace

bool ApplyGoodsFilter(goods::GoodsDatabase& db, const std::optional<std::string>& filter) {
  if (!filter) return true;
  std::string error;
  switch (db.table().SetFilter(*filter, &error)) {
    case goods::FilterExpr::Status::kOk:
      // The expression is UTF-8, while the feedback takes cp1251.
      db.feedback().msg_put(goods::GoodsTextOf(goods::GoodsText::kFilter) + ": " +
                            base::Utf8ToCp1251(*filter));
      return true;
    case goods::FilterExpr::Status::kEmpty:
      db.feedback().msg_put(goods::GoodsTextOf(goods::GoodsText::kFilterEmpty));
      return false;
    case goods::FilterExpr::Status::kInvalid:
      db.feedback().msg_put(goods::GoodsTextOf(goods::GoodsText::kBadParams) +
                            base::Utf8ToCp1251(*filter + ": " + error));
      return false;
  }
  // Each case above returns; this covers a status outside them.
  return false;
}

int RunGoodsCommand(const std::vector<std::string>& args, base::Feedback& feedback) {
  // Help that was asked for goes to stdout with status 0; after a mistake the same text goes to
  // stderr with status 2.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kGoodsUsage, stdout);
    return 0;
  }
  Options o;
  std::string why;
  if (!ParseOptions(args, o, why)) return Usage(why);
  // Built even without --yes, because fb may refer to it until the function ends.
  YesFeedback yes_feedback(feedback);
  base::Feedback& fb = o.yes ? static_cast<base::Feedback&>(yes_feedback) : feedback;

  // These checks stand before the database is connected, since connecting creates goods.cds when
  // it is missing.
  const bool needs_file = o.verb == "import" || o.verb == "export";
  if (o.verb != "import" && o.verb != "export" && o.verb != "build" && o.verb != "list") {
    return Usage("unknown subcommand " + o.verb);
  }
  if (needs_file && o.files.size() != 1) return Usage(o.verb + " needs one file");
  if (!needs_file && !o.files.empty()) return Usage("unexpected argument " + o.files[0]);
  if (o.verb == "import" && o.filter) return Usage("import takes no --filter");
  // The extension keeps its dot and its letter case: "a.b.CSV" gives ".CSV", hence the comparisons
  // without case below.
  const std::string ext =
      needs_file ? std::filesystem::path(o.files[0]).extension().string() : std::string();
  const bool html = base::EqualsNoCase(ext, ".htm") || base::EqualsNoCase(ext, ".html");
  const bool sheet = base::EqualsNoCase(ext, ".xls") || base::EqualsNoCase(ext, ".xlsx");
  if (o.verb == "import" && html) return Usage("HTML is written only, never read");
  if (o.excelc && !(o.verb == "export" && sheet))
    return Usage("--excelc is for .xls/.xlsx exports");

  goods::GoodsDatabase db(fb);
  // The verbs that only read check the whole file while they read, and give
  // nothing out of a damaged one; the others check it before they start.
  const bool reads_only = o.verb == "build" || o.verb == "list";
  if (!db.Connect(reads_only ? goods::GoodsTable::FileCheck::kBeside
                             : goods::GoodsTable::FileCheck::kAtOpen))
    return 1;
  // The filter is set on the open table, so this must follow Connect. An import has none by now,
  // as it was refused above.
  if (!ApplyFilter(db, o)) return 2;

  if (o.verb == "import") {
    const std::string& file = o.files[0];
    if (sheet || base::EqualsNoCase(ext, ".xml")) {
      goods::GoodsImportResult r =
          sheet ? goods::ImportGoodsSheet(db, file) : goods::ImportGoodsXml(db, file);
      fb.msg_put(std::to_string(r.added) + " " + goods::GoodsTextOf(goods::GoodsText::kRecords));
      // Values that could not be converted give status 1 even when the import itself reports ok.
      return r.ok && r.conversion_errors.empty() ? 0 : 1;
    }
    if (base::EqualsNoCase(ext, ".bin")) {
      // The call needs a packet list; here it is dropped afterwards.
      goods::PacketList packets;
      return goods::ImportGoodsFile(db, file, packets) ? 0 : 1;
    }
    // The import logs the lines added and the short lines skipped itself.
    return goods::ImportGoodsCsv(db.table(), fb, file).ok ? 0 : 1;
  }
  if (o.verb == "export") {
    const std::string& file = o.files[0];
    bool ok;
    if (sheet) {
      ok = o.excelc ? goods::ExportGoodsExcelC(db, file, goods::GoodsGridColumns())
                    : goods::ExportGoodsExcel(db, file, goods::GoodsGridColumns());
    } else if (html) {
      ok = goods::ExportGoodsHtml(db, file, goods::GoodsGridColumns());
    } else if (base::EqualsNoCase(ext, ".xml")) {
      ok = goods::ExportGoodsXml(db, file);
    } else {
      // An extension not matched above, or none at all, means CSV.
      ok = goods::ExportGoodsCsv(db.table(), fb, file);
    }
    return ok ? 0 : 1;
  }
  if (o.verb == "build") {
    goods::TableBuildOptions options;
    // The room for goods depends on the model type.
    options.max_goods = link::TraitsOf(o.type).max_goods;
    options.translit = o.translit;
    goods::PacketList packets;
    goods::TableBuildResult r = goods::BuildGoodsBin(db.table(), fb, options, packets);
    // Records that failed give status 1 even when the build as a whole reports ok.
    return r.ok && r.failed == 0 ? 0 : 1;
  }
  // Only list is left, as unknown verbs were refused above.
  return PrintList(db.table(), fb) ? 0 : 1;
}

}  // namespace k720::cli
