/*
 * Carries a profile's pages between their data records and the register, and works out beforehand
 * what a send would change. Pages A and C are read through small adapters around the interpreter;
 * pages D and E go through a temporary settings or receipt sheet whose blocks do the exchange. A
 * read copies into the caller's data only after it has succeeded, so a failed one leaves that data
 * as it was. A send fills a fresh sheet, marks the blocks to write and lets the page send them.
 * SentLines and AsSent never touch the register: one gives the affected lines, the other the
 * values in the form a send leaves them.
 */
#include "profiles/register_pages.h"

#include <algorithm>
#include <map>

#include "base/text.h"
#include "link/args.h"
#include "link/model_traits.h"
#include "link/result_codes.h"
#include "settings/block_io.h"
#include "settings/block_view.h"
#include "settings/bottom_block.h"
#include "settings/cashiers_block.h"
#include "settings/departments_block.h"
#include "settings/receipt_sheet.h"
#include "settings/settings_sheet.h"

namespace k720::profiles {

namespace {

// Passes everything on and notes whether an error box was asked for.
class WatchFeedback : public base::ForwardingFeedback {
 public:
  using base::ForwardingFeedback::ForwardingFeedback;
  void ShowerrWind(const std::string& text) override {
    // ReadA and ReadC test this count after the read, because the block readers they call are not
    // asked for a result code.
    ++errors;
    inner_.ShowerrWind(text);
  }
  int errors = 0;
};

// The identification and status reads straight on the interpreter.
class InterpreterRunner : public settings::LineRunner {
 public:
  InterpreterRunner(link::Interpreter& interp, base::Feedback& fb) : interp_(interp), fb_(fb) {}
  std::string Exec(const std::string& line) override {
    // The prefix setting belongs to the shared interpreter, so it is switched on for this one
    // command and then put back. The code returned by Run is dropped; callers find a failure in
    // LastError or in the reply.
    const bool prefix = interp_.ReplyPrefix;
    interp_.ReplyPrefix = true;
    std::string reply;
    interp_.Run(line, reply);
    interp_.ReplyPrefix = prefix;
    return reply;
  }
  int LastError() const override { return interp_.link().LastError; }
  void SetLastError(int code) override { interp_.link().LastError = code; }
  int ModelType() const override { return interp_.link().ModelType; }
  void Disconnect() override {
    interp_.link().ClosePort();
    fb_.RequestDisconnect();
  }
  bool Connected() const override { return interp_.link().PortOpen; }
  void RestoreReadTimeouts() override {
    if (interp_.link().PortOpen) (void)interp_.link().RestoreReadTimeouts();
  }
  base::Feedback& feedback() override { return fb_; }

 private:
  link::Interpreter& interp_;
  base::Feedback& fb_;
};

// The controls the reads fill, as a table of names.
class RecordView : public settings::BlockView {
 public:
  void SetText(const std::string& c, const std::string& t) override { texts_[c] = t; }
  // A name that was never set reads as empty text, and Checked likewise answers false, so a read
  // that stopped early leaves no undefined values.
  std::string Text(const std::string& c) const override {
    auto it = texts_.find(c);
    return it == texts_.end() ? std::string() : it->second;
  }
  void SetChecked(const std::string& c, bool on) override { checks_[c] = on; }
  bool Checked(const std::string& c) const override {
    auto it = checks_.find(c);
    return it != checks_.end() && it->second;
  }
  void ShowBlocked(const settings::BlockedDisplay&) override {}

 private:
  std::map<std::string, std::string> texts_;
  std::map<std::string, bool> checks_;
};

// Reads every block of a page.
int GetAll(settings::BlockPage& page) {
  for (size_t i = 0; i < page.size(); ++i) page.SetSelected(i, true);
  return page.Get();
}

// A send needs the port open: false after the error box.
bool PortOpenForSend(link::Interpreter& interp) {
  if (interp.link().PortOpen) return true;
  interp.feedback().ShowerrWind(link::ErrorText(link::kPortNotOpen));
  return false;
}

// A read can be judged failed while LastError is still kOk, for instance when the model came back
// empty. kDataError then stands in, so that the caller does not take the failure for success.
int Failure(link::Interpreter& interp) {
  const int code = interp.link().LastError;
  return code != link::kOk ? code : link::kDataError;
}

// A text as a fixed-width field of the register holds it: cut to `width`
// bytes, ended by the first zero byte; a single blank when empty.
std::string Fixed(const std::string& s, size_t width) {
  std::string t = s.substr(0, width);
  // The cut to width comes first, then the cut at the zero byte; without a zero byte, find gives
  // npos and the whole text stays. "AB", a zero byte and "CD" give "AB"; a text starting with a
  // zero byte gives the blank.
  t = t.substr(0, t.find('\0'));
  return t.empty() ? " " : t;
}

std::string BlankIfEmpty(const std::string& s) {
  return s.empty() ? " " : s;
}

std::string Percent(const std::string& s) {
  int16_t v;
  // Text that ToPercent refuses is returned trimmed instead of being replaced by a number, so a
  // bad rate stays visible in a comparison.
  return link::args::ToPercent(base::Trim(s), v) ? std::to_string(v) : base::Trim(s);
}

std::string IntOr(const std::string& s, int32_t fallback) {
  int32_t v;
  return std::to_string(link::args::ToInt(base::Trim(s), v) ? v : fallback);
}

}  // namespace

RegisterPages::RegisterPages(link::Interpreter& interp) : interp_(interp) {}

int RegisterPages::ReadA(settings::ECRinfo& data) {
  WatchFeedback fb(interp_.feedback());
  InterpreterRunner runner(interp_, fb);
  RecordView view;
  settings::ECRinfo rec;
  settings::ReadEcrInfo(runner, view, rec);
  // Steps in between only log their failures; the model read and the final
  // status read end the sequence with an error box.
  if (fb.errors || rec.Model.empty() || !interp_.link().PortOpen) return Failure(interp_);
  // Reached only with no error box, a model and the port still open; until here everything went
  // into the local record.
  data = rec;
  return link::kOk;
}

int RegisterPages::ReadC(settings::infstatus& data) {
  WatchFeedback fb(interp_.feedback());
  InterpreterRunner runner(interp_, fb);
  RecordView view;
  settings::infstatus rec;
  ReadStatus(runner, view, rec);
  // The record is filled only by a read that went to its end, which always
  // names the shift's state.
  if (fb.errors || rec.Shift_opn.empty()) return Failure(interp_);
  data = rec;
  return link::kOk;
}

int RegisterPages::ReadD(SettingsPageData& data) {
  settings::SettingsSheet s(interp_);
  // One nonzero code from the page ends the read before any block is copied, so data never mixes
  // new blocks with old ones.
  if (int code = GetAll(s.page)) return code;
  data.pwd = s.pwd.pwd;
  data.dattime = s.dattim.dattime;
  data.payments = s.payments.payments;
  data.discsurch = s.surdisc.discsurch;
  data.cashiersN = s.cashiers.cashiersN;
  data.departm_rec = s.departments.departm_rec;
  data.vat = s.tax.vat;
  return link::kOk;
}

int RegisterPages::ReadE(ReceiptPageData& data) {
  settings::ReceiptSheet s(interp_);
  if (int code = GetAll(s.page)) return code;
  data.rcpthead = s.header.rcpthead;
  data.rcptbottom = s.bottom.rcptbottom;
  data.rcptother = s.rcptother;
  return link::kOk;
}

int RegisterPages::SendD(const SettingsPageData& data, const SendOptions& options) {
  settings::SettingsSheet s(interp_);
  if (!PortOpenForSend(interp_)) return link::kPortNotOpen;
  if (!options.passwords) {
    // Has to run before the loop below: it fills the sheet's cashier rows, passwords included, and
    // the loop then replaces only the names. Without it the rows would go out with the fresh
    // sheet's passwords.
    if (int code = s.cashiers.ReadNames()) return code;
  }
  for (size_t r = 0; r < data.cashiersN.cashier.size(); ++r) {
    s.cashiers.cashiersN.cashier[r].Cashr1 = data.cashiersN.cashier[r].Cashr1;
    if (options.passwords) s.cashiers.cashiersN.cashier[r].pwd1 = data.cashiersN.cashier[r].pwd1;
  }
  s.cashiers.cashiersN.CashrsNumEnbl = data.cashiersN.CashrsNumEnbl;
  // LimitCount takes no argument and works on the block's own count, so the profile's count must
  // already be in place.
  s.cashiers.LimitCount();
  s.surdisc.discsurch = data.discsurch;
  s.payments.payments = data.payments;
  s.departments.departm_rec = data.departm_rec;
  s.pwd.pwd = data.pwd;
  for (auto b : {settings::SettingsSheet::kSurDisc, settings::SettingsSheet::kPayments,
                 settings::SettingsSheet::kCashrs, settings::SettingsSheet::kDepartments})
    s.page.SetSelected(b, true);
  // The passwords were copied into the sheet in either case; this selection decides whether their
  // block takes part in the send.
  s.page.SetSelected(settings::SettingsSheet::kPwd, options.passwords);
  // A failure here returns before the tax rates, which are written on their own afterwards and not
  // through the page's selection.
  if (int code = s.page.Send()) return code;
  if (!options.vat) return link::kOk;
  s.tax.vat = data.vat;
  s.tax.cb_VATput = true;
  return s.tax.Write();
}

int RegisterPages::SendE(const ReceiptPageData& data) {
  settings::ReceiptSheet s(interp_);
  if (!PortOpenForSend(interp_)) return link::kPortNotOpen;
  // The page file has no line for the comment's switch; the register's stays.
  if (int code = s.comment.Read()) return code;
  // Kept aside because the assignment of rcptother below replaces the whole record, this switch
  // included.
  const std::string switch_on = s.rcptother.enblcominout;
  s.header.rcpthead = data.rcpthead;
  s.bottom.rcptbottom = data.rcptbottom;
  s.rcptother = data.rcptother;
  s.rcptother.enblcominout = switch_on;
  for (size_t i = 0; i < s.page.size(); ++i) s.page.SetSelected(i, true);
  return s.page.Send();
}

std::vector<size_t> SentLines(ProfilePage page, int model_type, const SendOptions& options) {
  std::vector<size_t> lines;
  if (page == ProfilePage::kE) {
    for (size_t n = 1; n <= 72; ++n) lines.push_back(n);
    return lines;
  }
  if (page != ProfilePage::kD) return lines;
  if (options.passwords) lines.insert(lines.end(), {1, 2});
  // Payment types 4 to 8 (lines 27-61) and the combined payment; rows 1-3 are
  // the register's own.
  for (size_t n = 27; n <= 62; ++n) lines.push_back(n);
  for (size_t n = 63; n <= 66; ++n) lines.push_back(n);
  const size_t cashiers = static_cast<size_t>(link::TraitsOf(model_type).cashiers);
  for (size_t r = 1; r <= cashiers; ++r) {
    lines.push_back(67 + 2 * (r - 1));
    if (options.passwords) lines.push_back(68 + 2 * (r - 1));
  }
  lines.push_back(131);
  for (size_t n = 132; n <= 195; ++n) lines.push_back(n);
  if (options.vat) {
    const size_t vats = static_cast<size_t>(settings::VatBlock::VatRowsWritten(model_type));
    const size_t levies = static_cast<size_t>(settings::VatBlock::LevyRowsWritten(model_type));
    for (size_t k = 1; k <= 6; ++k) {
      const size_t at = 196 + 3 * (k - 1);
      if (k <= vats) lines.push_back(at);
      if (k <= levies) lines.insert(lines.end(), {at + 1, at + 2});
    }
    lines.insert(lines.end(), {214, 215, 216});
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

SettingsPageData AsSent(const SettingsPageData& data, int model_type) {
  SettingsPageData d = data;
  d.pwd.srvpwd = base::Trim(d.pwd.srvpwd);
  d.pwd.admpwd = base::Trim(d.pwd.admpwd);
  // All rows are brought to the sent form, also rows 1-3, for which SentLines gives no lines.
  // Names are not cut here, only an empty one becomes a blank.
  for (settings::OnePayment& p : d.payments.row) {
    p.Paymnt1 = BlankIfEmpty(p.Paymnt1);
    for (std::string* f : {&p.PayEnabled, &p.RetEnabled, &p.InEnabled, &p.OutEnabled})
      *f = settings::Flag(*f);
  }
  d.payments.combipay = settings::Flag(d.payments.combipay);
  d.discsurch.Surch = base::Trim(d.discsurch.Surch);
  d.discsurch.Discnt = base::Trim(d.discsurch.Discnt);
  d.discsurch.SurchEnabled = settings::Flag(d.discsurch.SurchEnabled);
  d.discsurch.DiscntEnabled = settings::Flag(d.discsurch.DiscntEnabled);
  for (settings::OneCashier& c : d.cashiersN.cashier) {
    c.Cashr1 = Fixed(c.Cashr1, 24);
    // A password that does not read as a number becomes "0".
    c.pwd1 = IntOr(c.pwd1, 0);
  }
  int32_t n = 1;
  link::args::ToInt(base::Trim(d.cashiersN.CashrsNumEnbl), n);
  // std::clamp needs the model's limit to be at least 1. With a limit of 8, a count of 0 becomes 1
  // and 99 becomes 8.
  n = std::clamp<int32_t>(n, 1, settings::CashiersBlock::CountLimit(model_type));
  d.cashiersN.CashrsNumEnbl = std::to_string(n);
  for (std::string& name : d.departm_rec.dept)
    name = Fixed(name, settings::DepartmentsBlock::kNameSize);
  for (settings::VatRate& r : d.vat.rate) {
    r.vat = Percent(r.vat);
    r.tax = Percent(r.tax);
    r.addtaxname = BlankIfEmpty(r.addtaxname);
  }
  d.vat.cbvatincl = settings::Flag(d.vat.cbvatincl);
  d.vat.cbaddtax = settings::Flag(d.vat.cbaddtax);
  d.vat.cbalgaddtax = settings::Flag(d.vat.cbalgaddtax);
  return d;
}

ReceiptPageData AsSent(const ReceiptPageData& data) {
  ReceiptPageData d = data;
  for (settings::HeaderLine& h : d.rcpthead.line) {
    h.HdMsg = Fixed(h.HdMsg, 32);
    h.HdIndFnt = base::Trim(h.HdIndFnt);
    h.HdPrntEnbl = settings::Flag(h.HdPrntEnbl);
  }
  for (settings::BottomMessage& m : d.rcptbottom.msg) {
    // Joining and splitting again puts the border between the two halves where a send puts it, so
    // the same message divided differently compares as equal.
    settings::BottomBlock::SplitMessage(settings::BottomBlock::JoinMessage(m.EndmsgA, m.EndmsgB),
                                        m.EndmsgA, m.EndmsgB);
    int32_t font = 0;
    // Fonts 0 to 3 are kept; "4", "-1" or text that is no number all become "0".
    if (!link::args::ToInt(base::Trim(m.Endmsgfnt), font) || font < 0 || font > 3) font = 0;
    m.Endmsgfnt = std::to_string(font);
  }
  // Rows from 0 up to and including kNoMessage are kept; anything else becomes -1.
  int32_t row = -1;
  if (!link::args::ToInt(base::Trim(d.rcptbottom.ActMsg), row) || row < 0 ||
      row > settings::BottomBlock::kNoMessage)
    row = -1;
  d.rcptbottom.ActMsg = std::to_string(row);
  d.rcptother.rcptinterval = base::Trim(d.rcptother.rcptinterval);
  d.rcptother.limitsumrcpt = base::Trim(d.rcptother.limitsumrcpt);
  d.rcptother.dsblcopy = settings::Flag(d.rcptother.dsblcopy);
  d.rcptother.ECTsmfnt = settings::Flag(d.rcptother.ECTsmfnt);
  // The comment's switch, enblcominout, is left as it came, since SendE does not take it from the
  // profile.
  d.rcptother.defcomment = base::Trim(d.rcptother.defcomment);
  return d;
}

}  // namespace k720::profiles
