/*
 * Fills the status block from a series of register replies, then copies what the view shows into
 * the record. ReadStatus writes controls as the replies arrive and reads some of them back in
 * later steps, so the view is its working state and the order of the steps matters. A failure part
 * way leaves the earlier controls updated and the record untouched. GetSts1 is the shorter path:
 * one command, a few controls and no record.
 */
#include "settings/ecr_status.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "base/cp1251.h"
#include "base/text.h"
#include "base/ui_text.h"
#include "link/model_traits.h"
#include "link/result_codes.h"
#include "settings/ecr_texts.h"

namespace k720::settings {

namespace {
// The order must match the pointer array in infstatus::Field, because ReadStatus pairs the two by
// index. IsCheck also relies on it: entries 8 to 13 are the check boxes.
constexpr const char* kControls[infstatus::kFieldCount] = {
    "Shift_opn",    "ShiftNum",        "strt_date",      "strt_time",   "shftinterval",
    "rcpt_sts",     "LastClRcpt",      "CashrN",         "cb_X2",       "cb_X3",
    "cb_X5",        "cb_X6",           "cb_shift23",     "cb_shift24",  "Z1Date",
    "repLastzrepn", "repLastzrepdate", "Lstrcppreshift", "ZRepbalance",
};

// A table text in the user's language.
std::string Cp(const char* utf8) {
  return base::UiTextCp(utf8);
}
// An empty split also counts as failure, since FieldAt then gives an empty text.
bool Ok(const std::vector<std::string>& f) {
  return FieldAt(f, 0) == "0";
}

// Accepts one optional sign and then digits alone, with blanks around them. v is written only on
// success, so a caller must not read it after false.
bool ParseInt(const std::string& text, long long& v) {
  std::string t = base::Trim(text);
  if (t.empty()) return false;
  size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  if (i == t.size()) return false;
  long long r = 0;
  for (; i < t.size(); ++i) {
    // The bound is tested before the next digit goes in, so r ends no higher than about ten times
    // the bound and cannot overflow.
    if (t[i] < '0' || t[i] > '9' || r > 1'000'000'000'000LL) return false;
    r = r * 10 + (t[i] - '0');
  }
  v = t[0] == '-' ? -r : r;
  return true;
}

// Three integers separated by sep.
bool SplitThree(const std::string& text, char sep, long long out[3]) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : text) {
    if (c == sep) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last part has no separator behind it and is added here. "1.2." thus gives three parts, and
  // ParseInt then refuses the empty third.
  parts.push_back(cur);
  if (parts.size() != 3) return false;
  for (int i = 0; i < 3; ++i)
    if (!ParseInt(parts[i], out[i])) return false;
  return true;
}

// Days since 1970-01-01 of a civil date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // The year is counted from March, which puts the leap day at its very end; January and February
  // belong to the year before.
  y -= m <= 2;
  // Subtracting 399 makes the division round down for negative years too.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days before the month in a March-based year: April gives (153 * 1 + 2) / 5 = 31. For 1 March
  // 2000 doy and doe are 0 and era is 5, so the result is 730485 - 719468 = 11017.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// No time zone or daylight saving enters here, so the result serves for differences between two
// moments of the same clock.
long long SecondsOf(const Moment& m) {
  return DaysFromCivil(m.year, static_cast<unsigned>(m.month), static_cast<unsigned>(m.day)) *
             86400LL +
         m.hour * 3600LL + m.minute * 60LL + m.second;
}

// The PC's time of day with milliseconds, to time a command in the log.
std::string ClockText() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return buf;
}

bool HasBlockFlags(int type) {
  return link::TraitsOf(type).extended_status;
}
}  // namespace

// A number out of range yields field 0, so the reference is always valid but may be the wrong
// field; Control answers the same number with an empty name.
std::string& infstatus::Field(int i) {
  std::string* fields[kFieldCount] = {&Shift_opn,       &ShiftNum,       &strt_date,  &strt_time,
                                      &shftinterval,    &rcpt_sts,       &LastClRcpt, &CashrN,
                                      &cb_X2,           &cb_X3,          &cb_X5,      &cb_X6,
                                      &cb_shift23,      &cb_shift24,     &Z1Date,     &repLastzrepn,
                                      &repLastzrepdate, &Lstrcppreshift, &ZRepbalance};
  return *fields[i < 0 || i >= kFieldCount ? 0 : i];
}

const char* infstatus::Control(int i) {
  return i >= 0 && i < kFieldCount ? kControls[i] : "";
}
bool infstatus::IsCheck(int i) {
  return i >= 8 && i <= 13;
}

std::string ReceiptStateText(const std::string& code) {
  if (code == "0") return Cp(ecr_txt::kRcptClosed);
  if (code == "1") return Cp(ecr_txt::kRcptSale);
  if (code == "2") return Cp(ecr_txt::kRcptPayment);
  if (code == "3") return Cp(ecr_txt::kRcptRefund);
  return Cp(ecr_txt::kRcptUnknown);
}

// date_ok reports the date alone, so on nullopt the caller can tell a bad time (true) from a bad
// date (false).
std::optional<Moment> ParseMoment(const std::string& date, const std::string& time, bool* date_ok) {
  long long d[3], t[3];
  std::string dt = base::Trim(date);
  bool dok = SplitThree(dt, '.', d);
  // A two-digit year gets "20" in front.
  if (dok && base::Trim(dt.substr(dt.rfind('.') + 1)).size() <= 2) d[2] += 2000;
  // dok is tested first because d may be unset when the split failed.
  dok = dok && d[1] >= 1 && d[1] <= 12 && d[0] >= 1 && d[0] <= 31;
  if (date_ok) *date_ok = dok;
  if (!dok || !SplitThree(base::Trim(time), ':', t)) return std::nullopt;
  return Moment{static_cast<int>(d[2]), static_cast<int>(d[1]), static_cast<int>(d[0]),
                static_cast<int>(t[0]), static_cast<int>(t[1]), static_cast<int>(t[2])};
}

// Only the distance counts, so a present moment before the start gives the same text as one after
// it. Hours run on past 24: 97509 seconds become "27:05:09".
std::string ShiftInterval(const Moment& start, const Moment& now) {
  long long s = SecondsOf(now) - SecondsOf(start);
  if (s < 0) s = -s;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
  return buf;
}

void ReadStatus(LineRunner& r, BlockView& v, infstatus& rec) {
  base::Feedback& fb = r.feedback();
  fb.ClrStsAll();
  v.ShowBlocked({});
  // Blanked before the first command, so a failed read does not leave the old interval and last
  // receipt on show.
  v.SetText("shftinterval", "");
  v.SetText("LastClRcpt", "");

  std::vector<std::string> f = r.Fields("get_fm_status;");
  if (!Ok(f)) return r.ReportFailure();
  // The balance is field 8 minus field 7: 12 and 2000 give 1988. If either is not a number the
  // control is blank and the read goes on.
  long long first, last;
  if (ParseInt(FieldAt(f, 7), first) && ParseInt(FieldAt(f, 8), last))
    v.SetText("ZRepbalance", std::to_string(last - first));
  else
    v.SetText("ZRepbalance", "");

  fb.msg_put(Cp(ecr_txt::kStatusBegin) + ClockText());
  f = r.Fields("get_status;");
  // Logged before the result is checked, so a failed command has its end time in the log too.
  fb.msg_put(Cp(ecr_txt::kStatusEnd) + ClockText());
  if (!Ok(f)) return r.ReportFailure();

  v.SetText("CashrN", FieldAt(f, 1) == "0" ? std::string(ecr_txt::kSpaceDash) : FieldAt(f, 1));
  // Shift_opn holds the raw code for now; the tests below compare it with "1" and "0", and only
  // then do words replace it.
  v.SetText("Shift_opn", FieldAt(f, 2));
  v.SetText("rcpt_sts", ReceiptStateText(FieldAt(f, 3)));
  v.SetText("strt_date", FieldAt(f, 11));
  v.SetText("strt_time", FieldAt(f, 12));
  v.SetText("ShiftNum", FieldAt(f, 14));
  v.SetText("LastClRcpt", FieldAt(f, 15));
  v.SetText("Lstrcppreshift", FieldAt(f, 16));
  int type = r.ModelType();
  if (HasBlockFlags(type))
    ShowBlockedState(v, fb, FieldAt(f, 21), FieldAt(f, 22), true);
  else
    v.ShowBlocked({});

  if (v.Text("Shift_opn") == "1") {
    bool date_ok = false;
    // The start is parsed before the clock is asked for, so a bad one costs no further command.
    std::optional<Moment> start = ParseMoment(v.Text("strt_date"), v.Text("strt_time"), &date_ok);
    if (!start) {
      // The log line goes first: msg_put rewrites status panel 1.
      if (date_ok) fb.msg_put(ecr_txt::kTimeDataError);
      fb.putSts(1, Cp(ecr_txt::kDataError));
      return;
    }
    std::vector<std::string> n = r.Fields("get_date_time_sep");
    if (!Ok(n)) return r.ReportFailure();
    // This date parses well but stands for no start at all; dashes replace what would be an
    // interval of many years.
    if (base::Trim(v.Text("strt_date")) == ecr_txt::kEmptyDate) {
      v.SetText("shftinterval", ecr_txt::kDash);
      v.SetText("strt_date", ecr_txt::kDash);
      v.SetText("strt_time", ecr_txt::kDash);
    } else {
      long long p[6];
      bool parsed = true;
      // Fields 1 to 6 are day, month, year, hour, minute and second. Parsing stops at the first
      // bad one, so p may be used only when parsed is true.
      for (int i = 0; i < 6; ++i) parsed = parsed && ParseInt(FieldAt(n, i + 1), p[i]);
      if (!parsed) {
        fb.putSts(1, Cp(ecr_txt::kDataError));
        return;
      }
      if (FieldAt(n, 3).size() <= 2) p[2] += 2000;
      Moment now{static_cast<int>(p[2]), static_cast<int>(p[1]), static_cast<int>(p[0]),
                 static_cast<int>(p[3]), static_cast<int>(p[4]), static_cast<int>(p[5])};
      v.SetText("shftinterval", ShiftInterval(*start, now));
    }
  }
  // A closed shift also overwrites the number and start that the reply supplied. This must follow
  // the interval step, which needs the raw code and the real start.
  if (v.Text("Shift_opn") != "0") {
    v.SetText("Shift_opn", Cp(ecr_txt::kShiftOpen));
  } else {
    v.SetText("Shift_opn", Cp(ecr_txt::kShiftClosed));
    v.SetText("ShiftNum", ecr_txt::kSpaceDash);
    v.SetText("strt_date", ecr_txt::kSpaceDash);
    v.SetText("strt_time", ecr_txt::kSpaceDash);
  }

  f = r.Fields("read_fm_table;3;1;");
  if (!Ok(f)) {
    // Saved first because ReportFailure may disconnect; panel 1 then shows this command's code
    // whatever that does to LastError.
    int code = r.LastError();
    r.ReportFailure();
    fb.putSts(1, Cp(ecr_txt::kError) + " " + std::to_string(code));
    return;
  }
  // A successful reply with nothing behind the result code has no record to show, hence the
  // placeholder.
  v.SetText("Z1Date", f.size() == 1 ? std::string(ecr_txt::kPlaceholder) : FieldAt(f, 2));

  f = r.Fields("read_fm_table;3;0;");
  if (!Ok(f)) return r.ReportFailure();
  if (f.size() == 1) {
    v.SetText("repLastzrepn", ecr_txt::kPlaceholder);
    v.SetText("repLastzrepdate", ecr_txt::kPlaceholder);
  } else {
    v.SetText("repLastzrepn", FieldAt(f, 1));
    v.SetText("repLastzrepdate", FieldAt(f, 2));
  }

  // Reached only when each earlier step went through. The cb_X boxes are not set in this sequence,
  // so the record takes them as the view holds them, for instance after GetSts1.
  for (int i = 0; i < infstatus::kFieldCount; ++i) {
    const char* c = infstatus::Control(i);
    rec.Field(i) = infstatus::IsCheck(i) ? (v.Checked(c) ? "1" : "0") : v.Text(c);
  }
}

void GetSts1(LineRunner& r, BlockView& v) {
  // A model without the status argument answers 303 to one. With no model the
  // line goes out with it; the link refuses it either way.
  int type = r.ModelType();
  const link::ModelTraits& t = link::TraitsOf(type);
  std::vector<std::string> f =
      r.Fields(t.known() && !t.status_argument ? "get_status;" : "get_status;1;");
  if (!Ok(f)) return r.ReportFailure();
  v.SetText("CashrN", FieldAt(f, 1));
  // Only "1" ticks a box; a field missing from a short reply clears it.
  v.SetChecked("cb_X2", FieldAt(f, 4) == "1");
  v.SetChecked("cb_X3", FieldAt(f, 5) == "1");
  v.SetChecked("cb_X5", FieldAt(f, 6) == "1");
  v.SetChecked("cb_X6", FieldAt(f, 7) == "1");
  if (HasBlockFlags(type))
    ShowBlockedState(v, r.feedback(), FieldAt(f, 21), FieldAt(f, 22), false);
  else
    v.ShowBlocked({});
  r.feedback().NoError();
}

}  // namespace k720::settings
