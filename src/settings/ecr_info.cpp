/*
 * Fills the identification page by sending a fixed series of queries and putting each answer into
 * both the view and the ECRinfo record. Only the first query, for the model, can end the series;
 * later failures are logged and the reading goes on. LastError is shared through the runner, so
 * each failure has to be logged before it is reset or the next query runs.
 */
#include "settings/ecr_info.h"

#include "base/cp1251.h"
#include "base/text.h"
#include "base/ui_text.h"
#include "link/model_traits.h"
#include "link/result_codes.h"
#include "settings/ecr_texts.h"

namespace k720::settings {

namespace {
// Runs parallel to the list in ECRinfo::Field, so index 7 pairs control "L9" with ObjNum. A change
// to one list needs the same change in the other.
constexpr const char* kControls[ECRinfo::kFieldCount] = {
    "Model",     "SoftVersion",   "SerNum",      "ManufactDate",
    "Mbsernum",  "FiscDate",      "FiscNumber",  "L9",
    "DevNum",    "pg1_curdate",   "pg1_curtime", "pg1_lastzdate",
    "Numofzrep", "NumTaxratechg", "NumResets",   "srvDate1",
};

// A table text in the user's language.
std::string Cp(const char* utf8) {
  return base::UiTextCp(utf8);
}

// "Помилка" + " " + LastError + suffix.
void LogError(LineRunner& r, const char* suffix) {
  r.feedback().msg_put(Cp(ecr_txt::kError) + " " + std::to_string(r.LastError()) + Cp(suffix));
}

bool Ok(const std::vector<std::string>& f) {
  return FieldAt(f, 0) == "0";
}
}  // namespace

std::string& ECRinfo::Field(int i) {
  std::string* fields[kFieldCount] = {&Model,     &SoftVersion,   &SerNum,     &ManufactDate,
                                      &Mbsernum,  &FiscDate,      &FiscNumber, &ObjNum,
                                      &DevNum,    &curdate,       &curtime,    &lastzdate,
                                      &Numofzrep, &NumTaxratechg, &NumResets,  &srvDate1};
  // An index out of range falls back to field 0, the model, since a reference has to refer to
  // something; Control returns an empty name instead.
  return *fields[i < 0 || i >= kFieldCount ? 0 : i];
}

const char* ECRinfo::Control(int i) {
  return i >= 0 && i < kFieldCount ? kControls[i] : "";
}

void ReadEcrInfo(LineRunner& r, BlockView& v, ECRinfo& rec) {
  base::Feedback& fb = r.feedback();
  fb.ClrStsAll();
  // Hides the blocked state left from an earlier read before new answers come in.
  v.ShowBlocked({});
  auto show = [&](std::string& field, const char* control, const std::string& text) {
    v.SetText(control, text);
    field = text;
  };

  std::string reply;
  std::vector<std::string> f = r.Fields("read_table;0;1;", &reply);
  // No reply text at all is logged separately, before any field is looked at.
  if (base::Trim(reply).empty()) {
    fb.msg_put(Cp(ecr_txt::kLenZero) + reply + Cp(ecr_txt::kLenZeroEnd));
    return;
  }
  if (!Ok(f)) {
    LogError(r, ecr_txt::kSufModel);
    // Saved before Disconnect, so the error window shows the code of the failed query whatever
    // disconnecting does to LastError.
    int code = r.LastError();
    if ((code == link::kPortError || code == link::kDataError) && r.Connected()) r.Disconnect();
    fb.ShowerrWind(link::ErrorText(code));
    return;
  }
  show(rec.Model, "Model", FieldAt(f, 1));

  f = r.Fields("get_date_time;");
  if (Ok(f)) {
    show(rec.curdate, "pg1_curdate", FieldAt(f, 1));
    show(rec.curtime, "pg1_curtime", FieldAt(f, 2));
  } else {
    LogError(r, ecr_txt::kSufDateTime);
  }

  f = r.Fields("read_table;16;1");
  if (Ok(f)) {
    std::string d = FieldAt(f, 1);
    // Only the comparison uses the trimmed text; a real date is shown as it came.
    show(rec.srvDate1, "srvDate1",
         base::Trim(d) == ecr_txt::kEmptyDate ? std::string(ecr_txt::kDash) : d);
  } else {
    LogError(r, ecr_txt::kSufServiceDate);
  }

  f = r.Fields("get_fm_status");
  if (Ok(f)) {
    // A reply holding just the result code is a success without data, so placeholders replace the
    // three counters.
    bool only_code = f.size() == 1;
    show(rec.NumTaxratechg, "NumTaxratechg", only_code ? ecr_txt::kPlaceholder : FieldAt(f, 5));
    show(rec.Numofzrep, "Numofzrep", only_code ? ecr_txt::kPlaceholder : FieldAt(f, 7));
    show(rec.NumResets, "NumResets", only_code ? ecr_txt::kPlaceholder : FieldAt(f, 9));
  } else {
    LogError(r, "");
  }

  f = r.Fields("get_dev_id;1;");
  if (Ok(f))
    show(rec.SerNum, "SerNum", FieldAt(f, 2));
  else
    LogError(r, ecr_txt::kSufSerial);

  f = r.Fields("read_fm_table;0;1");
  if (Ok(f)) {
    show(rec.ManufactDate, "ManufactDate", FieldAt(f, 2));
    show(rec.Mbsernum, "Mbsernum", FieldAt(f, 3));
  } else {
    LogError(r, ecr_txt::kSufBoard);
  }

  f = r.Fields("read_fm_table;1;-1");
  if (Ok(f)) {
    if (f.size() == 1) {
      show(rec.FiscDate, "FiscDate", ecr_txt::kPlaceholder);
      show(rec.FiscNumber, "FiscNumber", ecr_txt::kPlaceholder);
      show(rec.DevNum, "DevNum", ecr_txt::kPlaceholder);
    } else if (f.size() == 6) {
      show(rec.FiscDate, "FiscDate", f[2]);
      show(rec.FiscNumber, "FiscNumber", f[5]);
      show(rec.DevNum, "DevNum", f[4]);
    }
  } else {
    LogError(r, ecr_txt::kSufFmTable);
  }

  f = r.Fields("read_fm_table;3;0;");
  if (Ok(f))
    show(rec.lastzdate, "pg1_lastzdate", f.size() == 1 ? ecr_txt::kPlaceholder : FieldAt(f, 2));
  else
    LogError(r, ecr_txt::kSufLastZ);
  // Runs after success and failure alike, so an error from this query or an earlier one does not
  // remain in LastError.
  r.SetLastError(link::kOk);

  f = r.Fields("read_table;35;1;");
  if (Ok(f))
    show(rec.SoftVersion, "SoftVersion", FieldAt(f, 1));
  else
    LogError(r, ecr_txt::kSufSoftVersion);
  r.SetLastError(link::kOk);

  f = r.Fields("get_status;");
  if (!Ok(f)) {
    // Unlike the queries above, a failed status goes through the runner's own failure report.
    r.ReportFailure();
  } else {
    int type = r.ModelType();
    // Fields 21 and 22 are used as the A and P flags only for models with the extended status; for
    // others the blocked display is turned off.
    if (link::TraitsOf(type).extended_status)
      ShowBlockedState(v, fb, FieldAt(f, 21), FieldAt(f, 22), true);
    else
      v.ShowBlocked({});
  }
  r.RestoreReadTimeouts();
}

}  // namespace k720::settings
