// The identification and status read sequences against a scripted command
// line host: which lines go out, what the block shows, and how failures end.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "settings/block_io.h"
#include "settings/block_view.h"
#include "settings/ecr_info.h"
#include "settings/ecr_status.h"
#include "support/bytes.h"
#include "support/recording_feedback.h"
#include "support/recording_view.h"

namespace k720 {
namespace {

using test::Cp;

// Counts the success reports, so a test can tell a read that ended well from one that merely
// showed no error.
class TestFeedback : public test::RecordingFeedback {
 public:
  void NoError() override { ++no_errors; }
  int no_errors = 0;
};

// Answers each line from a table: the reply text and the LastError it leaves.
class ScriptedRunner : public settings::LineRunner {
 public:
  // Reply text and error code are kept apart so that a test can make them disagree, such as an
  // empty reply with code 0.
  struct Answer {
    std::string reply;
    int code;
  };
  // Keyed by the exact line, final ";" included: "get_fm_status" and "get_fm_status;" are two
  // entries, and the two read sequences use one each.
  std::map<std::string, Answer> answers;
  std::vector<std::string> sent;
  // Type 10 is among the types whose blocked state is shown, so tests that do not set a type see
  // that state.
  int type = 10;
  int last_error = 0;
  int disconnects = 0;
  int restores = 0;
  // Error boxes already shown when the disconnect came.
  std::vector<size_t> errors_at_disconnect;
  TestFeedback fb;

  // Puts the success code in front, so callers pass the fields alone. A later call for the same
  // line replaces the earlier answer, which lets a test change one step of a full script.
  void Ok(const std::string& line, const std::string& fields) {
    answers[line] = {"0;" + fields, 0};
  }
  // The code goes into both the reply and LastError, as the block may look at either.
  void Fail(const std::string& line, int code) {
    answers[line] = {std::to_string(code) + ";", code};
  }

  // The line is recorded before the lookup, so unanswered lines are in the list too. A line with
  // no answer fails with 307, which makes a misspelt or unexpected command visible as an error.
  std::string Exec(const std::string& line) override {
    sent.push_back(line);
    auto it = answers.find(line);
    if (it == answers.end()) {
      last_error = 307;
      return "307;";
    }
    last_error = it->second.code;
    return it->second.reply;
  }
  int LastError() const override { return last_error; }
  void SetLastError(int code) override { last_error = code; }
  int ModelType() const override { return type; }
  // Notes how many error boxes were shown by now; 0 proves that the disconnect came before the
  // box.
  void Disconnect() override {
    ++disconnects;
    errors_at_disconnect.push_back(fb.errors.size());
  }
  bool Connected() const override { return disconnects == 0; }
  void RestoreReadTimeouts() override { ++restores; }
  k720::base::Feedback& feedback() override { return fb; }
};

using FakeView = test::RecordingView;

// A register of type 10 as the virtual register answers, blocked for 72 hours.
void AnswerIdentification(ScriptedRunner& r) {
  r.Ok("read_table;0;1;", "ORBI-K53.01   5301-2;");
  r.Ok("get_date_time;", "20.12.2026;22:35:04;");
  r.Ok("read_table;16;1", "31.12.2030;");
  r.Ok("get_fm_status", "1;14;0;0;1;18;0;2560;0;200;");
  r.Ok("get_dev_id;1;", "1;SN10000000000001;");
  r.Ok("read_fm_table;0;1", "721001;15.03.2024;BRD100000001;1;");
  r.Ok("read_fm_table;1;-1", "1;20.03.2024;0;" + Cp("ПН 123") + ";3000123456;");
  r.Ok("read_fm_table;3;0;", "7;19.12.2026;");
  r.Ok("read_table;35;1;", "v2.07 15.03.2024;");
  // The last two of the 22 fields are the blocked states: 1 for the 72 hours, 0 for
  // personalization.
  std::string status = "3;0;0;0;0;0;0;0;0;0;;;0;0;0;0;0;12288;0;0;1;0;";
  r.Ok("get_status;", status);
}

TEST(ReadEcrInfo, FillsEveryFieldAndTheRecordInOrder) {
  ScriptedRunner r;
  AnswerIdentification(r);
  FakeView v;
  settings::ECRinfo rec;
  settings::ReadEcrInfo(r, v, rec);

  // The exact spelling matters, since the runner matches whole lines: some of these end in ";" and
  // some do not.
  std::vector<std::string> expected_lines = {
      "read_table;0;1;",  "get_date_time;",    "read_table;16;1",    "get_fm_status",
      "get_dev_id;1;",    "read_fm_table;0;1", "read_fm_table;1;-1", "read_fm_table;3;0;",
      "read_table;35;1;", "get_status;"};
  EXPECT_EQ(r.sent, expected_lines);
  const std::map<std::string, std::string> shown = {{"Model", "ORBI-K53.01   5301-2"},
                                                    {"pg1_curdate", "20.12.2026"},
                                                    {"pg1_curtime", "22:35:04"},
                                                    {"srvDate1", "31.12.2030"},
                                                    {"NumTaxratechg", "1"},
                                                    {"Numofzrep", "0"},
                                                    {"NumResets", "0"},
                                                    {"SerNum", "SN10000000000001"},
                                                    {"ManufactDate", "15.03.2024"},
                                                    {"Mbsernum", "BRD100000001"},
                                                    {"FiscDate", "20.03.2024"},
                                                    {"FiscNumber", "3000123456"},
                                                    {"DevNum", Cp("ПН 123")},
                                                    {"pg1_lastzdate", "19.12.2026"},
                                                    {"SoftVersion", "v2.07 15.03.2024"}};
  for (const auto& [control, text] : shown) EXPECT_EQ(v.Text(control), text) << control;
  // Walks the record by index and compares each field with the control of the same name, so a
  // field that reached the view but not the record, or the other way round, is caught.
  for (int i = 0; i < settings::ECRinfo::kFieldCount; ++i) {
    std::string control = settings::ECRinfo::Control(i);
    EXPECT_EQ(rec.Field(i), v.Text(control)) << control;
  }
  // Blocked for 72 hours, with the labels beside the fields, and the hint logged.
  ASSERT_FALSE(v.blocked.empty());
  EXPECT_TRUE(v.blocked.back().hours72);
  EXPECT_FALSE(v.blocked.back().personalization);
  EXPECT_TRUE(v.blocked.back().side_labels);
  EXPECT_EQ(
      r.fb.log.back(),
      Cp("ЕККА заблоковано: пройшло 72 години з моменту останнього сеансу зв'язку з сервером"));
  // The read timeouts are put back once per read, at the good end here and after a port error in a
  // later test.
  EXPECT_EQ(r.restores, 1);
  EXPECT_TRUE(r.fb.errors.empty());
}

TEST(ReadEcrInfo, PlaceholdersForEmptyRecords) {
  ScriptedRunner r;
  AnswerIdentification(r);
  // The date 01.01.2000, blanks around it or not, counts as not set and becomes a dash.
  r.Ok("read_table;16;1", " 01.01.2000 ;");
  // A reply of "0;" is a success with no fields after the code. The fields then show " - ", with
  // blanks, while the empty service date above shows a bare "-".
  r.answers["get_fm_status"] = {"0;", 0};
  r.answers["read_fm_table;1;-1"] = {"0;", 0};
  r.answers["read_fm_table;3;0;"] = {"0;", 0};
  FakeView v;
  settings::ECRinfo rec;
  settings::ReadEcrInfo(r, v, rec);
  EXPECT_EQ(v.Text("srvDate1"), "-");
  for (const char* c : {"NumTaxratechg", "Numofzrep", "NumResets", "FiscDate", "FiscNumber",
                        "DevNum", "pg1_lastzdate"})
    EXPECT_EQ(v.Text(c), " - ") << c;
  EXPECT_EQ(rec.srvDate1, "-");
  EXPECT_EQ(rec.FiscNumber, " - ");
}

TEST(ReadEcrInfo, AFiscalTableOfAnotherLengthLeavesTheFields) {
  ScriptedRunner r;
  AnswerIdentification(r);
  // Three fields instead of the five the block expects. Nothing is taken from such a reply: the
  // old text stays, and a control that had no text gets none.
  r.Ok("read_fm_table;1;-1", "1;2;3;");
  FakeView v;
  v.texts["FiscDate"] = "old";
  settings::ECRinfo rec;
  settings::ReadEcrInfo(r, v, rec);
  EXPECT_EQ(v.Text("FiscDate"), "old");
  EXPECT_EQ(v.texts.count("FiscNumber"), 0u);
}

TEST(ReadEcrInfo, FailuresBetweenTheEndsAreLoggedWithTheirSuffixAndTheReadGoesOn) {
  ScriptedRunner r;
  AnswerIdentification(r);
  // The suffixes are compared letter by letter. Most start with a blank, two do not, and
  // get_fm_status has none, so its log line is just the error and the code.
  const std::pair<const char*, const char*> steps[] = {
      {"get_date_time;", " (Date;time)"},
      {"read_table;16;1", " (Service date)"},
      {"get_fm_status", ""},
      {"get_dev_id;1;", " (Serial number)"},
      {"read_fm_table;0;1", "(Board number)"},
      {"read_fm_table;1;-1", "( fm_table;1;1;)"},
      {"read_fm_table;3;0;", " (Last z report)"},
      {"read_table;35;1;", " (SoftVersion)"},
  };
  for (const auto& [line, suffix] : steps) r.Fail(line, 22);
  FakeView v;
  settings::ECRinfo rec;
  settings::ReadEcrInfo(r, v, rec);
  // All ten lines went out although eight of them failed; only the first and the last were
  // answered with success.
  EXPECT_EQ(r.sent.size(), 10u);
  for (const auto& [line, suffix] : steps) {
    std::string expected = Cp("Помилка") + " 22" + suffix;
    EXPECT_NE(std::find(r.fb.log.begin(), r.fb.log.end(), expected), r.fb.log.end()) << expected;
  }
  // These failures go to the log alone, without an error box, unlike a failure of the model or of
  // the status.
  EXPECT_TRUE(r.fb.errors.empty());
  EXPECT_EQ(v.Text("Model"), "ORBI-K53.01   5301-2");
  EXPECT_TRUE(rec.SerNum.empty());
}

struct ModelFailure {
  int code;
  bool disconnects;
};

// GoogleTest finds this by its name and argument type and prints the code in a failing case
// instead of the raw bytes of the struct.
void PrintTo(const ModelFailure& c, std::ostream* os) {
  *os << "code " << c.code;
}

class ReadEcrInfoModelFailure : public ::testing::TestWithParam<ModelFailure> {};

// The model is the first line of the sequence, and a failure there ends it at once: one line sent,
// one log line, one error box. The box text starts with the code and a dash, as in "301-".
TEST_P(ReadEcrInfoModelFailure, EndsTheReadAfterTheErrorBox) {
  ScriptedRunner r;
  AnswerIdentification(r);
  r.Fail("read_table;0;1;", GetParam().code);
  FakeView v;
  settings::ECRinfo rec;
  settings::ReadEcrInfo(r, v, rec);
  EXPECT_EQ(r.sent, std::vector<std::string>{"read_table;0;1;"});
  std::string code = std::to_string(GetParam().code);
  EXPECT_EQ(r.fb.log.front(), Cp("Помилка") + " " + code + " (Model)");
  ASSERT_EQ(r.fb.errors.size(), 1u);
  EXPECT_EQ(r.fb.errors[0].substr(0, code.size() + 1), code + "-");
  EXPECT_EQ(r.disconnects, GetParam().disconnects ? 1 : 0);
  // The disconnect comes before the error box.
  if (GetParam().disconnects) {
    EXPECT_EQ(r.errors_at_disconnect[0], 0u);
  }
}

// 301 and 304 close the connection; 302 and the register's own 22 leave it open. The read ends in
// all four cases.
INSTANTIATE_TEST_SUITE_P(Codes, ReadEcrInfoModelFailure,
                         ::testing::Values(ModelFailure{301, true}, ModelFailure{304, true},
                                           ModelFailure{302, false}, ModelFailure{22, false}));

TEST(ReadEcrInfo, AnEmptyReplyIsLoggedAndEndsTheRead) {
  ScriptedRunner r;
  AnswerIdentification(r);
  // The code says success, so only the check of the reply's length can stop the read here. The log
  // shows that length and the empty text between the "#" signs.
  r.answers["read_table;0;1;"] = {"", 0};
  FakeView v;
  settings::ECRinfo rec;
  settings::ReadEcrInfo(r, v, rec);
  EXPECT_EQ(r.sent.size(), 1u);
  EXPECT_EQ(r.fb.log.back(), "len = 0 #  #");
  EXPECT_TRUE(r.fb.errors.empty());
}

TEST(ReadEcrInfo, APortErrorOnTheStatusDisconnectsThenShowsTheError) {
  ScriptedRunner r;
  AnswerIdentification(r);
  r.Fail("get_status;", 301);
  FakeView v;
  settings::ECRinfo rec;
  settings::ReadEcrInfo(r, v, rec);
  EXPECT_EQ(r.disconnects, 1);
  EXPECT_EQ(r.errors_at_disconnect[0], 0u);
  EXPECT_EQ(r.fb.errors.size(), 1u);
  // The timeouts are restored after a failure as well.
  EXPECT_EQ(r.restores, 1);
}

TEST(ReadEcrInfo, BlockedStateOnlyForTheTypesThatReportIt) {
  for (int type = 1; type <= 11; ++type) {
    ScriptedRunner r;
    AnswerIdentification(r);
    // Replaces the scripted status with one where both blocked states are set, so a type that
    // ignores them differs from one that reports them.
    r.Ok("get_status;", "3;0;0;0;0;0;0;0;0;0;;;0;0;0;0;0;12288;0;0;1;1;");
    r.type = type;
    FakeView v;
    settings::ECRinfo rec;
    settings::ReadEcrInfo(r, v, rec);
    // Types 1 and 3 do not report the state, and for them both flags must stay off although the
    // reply has them set.
    bool reports = type == 2 || type >= 4;
    EXPECT_EQ(v.blocked.back().hours72, reports) << type;
    EXPECT_EQ(v.blocked.back().personalization, reports) << type;
  }
}

// --- status ---

// get_status fields 1..22 with the ones the block reads set.
std::string StatusFields(const std::string& cashier, const std::string& open,
                         const std::string& receipt, const std::string& date,
                         const std::string& time, const std::string& a = "0",
                         const std::string& p = "0") {
  // One element more than there are fields, so that f[n] is field n as in the protocol's
  // numbering. f[0] is not sent; the loop below starts at 1.
  std::vector<std::string> f(23, "0");
  f[1] = cashier;
  f[2] = open;
  f[3] = receipt;
  f[4] = "1";  // X2 has data
  f[6] = "1";  // X5 has data
  f[11] = date;
  f[12] = time;
  // Fields 14 to 16 have values that differ, so the tests can tell which control each one reaches:
  // shift number, last closed receipt and last receipt of the shift before.
  f[14] = "12";
  f[15] = "345";
  f[16] = "300";
  f[21] = a;
  f[22] = p;
  std::string s;
  for (size_t i = 1; i < f.size(); ++i) s += f[i] + ";";
  return s;
}

// The clock is left unanswered. A test with an open shift has to script get_date_time_sep itself,
// or the line fails with 307.
void AnswerStatus(ScriptedRunner& r, const std::string& status) {
  r.Ok("get_fm_status;", "1;14;0;0;1;18;3;40;0;200;");
  r.Ok("get_status;", status);
  r.Ok("read_fm_table;3;1;", "1;02.01.2025;");
  r.Ok("read_fm_table;3;0;", "40;19.12.2026;");
}

TEST(ReadStatus, AnOpenShiftShowsItsLength) {
  ScriptedRunner r;
  // The shift starts 30 seconds before midnight and the clock says 00:10:05 on the next day, which
  // makes 00:10:35. Subtracting the times without the dates would go wrong here.
  AnswerStatus(r, StatusFields("2", "1", "1", "19.12.2026", "23:59:30"));
  r.Ok("get_date_time_sep", "20;12;2026;00;10;05;");
  FakeView v;
  settings::infstatus rec;
  ReadStatus(r, v, rec);
  // The clock is asked only after the status has shown an open shift with a start that can be
  // read.
  EXPECT_EQ(r.sent, (std::vector<std::string>{"get_fm_status;", "get_status;", "get_date_time_sep",
                                              "read_fm_table;3;1;", "read_fm_table;3;0;"}));
  EXPECT_EQ(v.Text("shftinterval"), "00:10:35");
  EXPECT_EQ(v.Text("Shift_opn"), Cp("Відкрита"));
  EXPECT_EQ(v.Text("CashrN"), "2");
  EXPECT_EQ(v.Text("rcpt_sts"), Cp("Продаж"));
  EXPECT_EQ(v.Text("strt_date"), "19.12.2026");
  EXPECT_EQ(v.Text("strt_time"), "23:59:30");
  EXPECT_EQ(v.Text("ShiftNum"), "12");
  EXPECT_EQ(v.Text("LastClRcpt"), "345");
  EXPECT_EQ(v.Text("Lstrcppreshift"), "300");
  // The balance is 40 - 3, from the eighth and the seventh field of get_fm_status.
  EXPECT_EQ(v.Text("ZRepbalance"), "37");
  EXPECT_EQ(v.Text("Z1Date"), "02.01.2025");
  EXPECT_EQ(v.Text("repLastzrepn"), "40");
  EXPECT_EQ(v.Text("repLastzrepdate"), "19.12.2026");
  // The two timing lines around get_status.
  ASSERT_GE(r.fb.log.size(), 2u);
  // Only the first 16 characters are compared, because the rest of the line depends on the time of
  // the run.
  EXPECT_EQ(r.fb.log[0].substr(0, 16), " (B) get_status;");
  EXPECT_EQ(r.fb.log[1].substr(0, 16), " (E) get_status;");
  EXPECT_EQ(rec.Shift_opn, Cp("Відкрита"));
  EXPECT_EQ(rec.shftinterval, "00:10:35");
  EXPECT_EQ(rec.ZRepbalance, "37");
}

TEST(ReadStatus, AClosedShiftHidesItsStartAndNamesNoCashier) {
  ScriptedRunner r;
  AnswerStatus(r, StatusFields("0", "0", "0", "", ""));
  FakeView v;
  // Set in the view beforehand. The record takes the state of the box as it stands: cb_X3 becomes
  // "1", while cb_X2 stays "0" although the status says that X2 has data.
  v.checks["cb_X3"] = true;
  settings::infstatus rec;
  ReadStatus(r, v, rec);
  EXPECT_EQ(v.Text("Shift_opn"), Cp("Закрита"));
  EXPECT_EQ(v.Text("CashrN"), " -");
  EXPECT_EQ(v.Text("rcpt_sts"), Cp("Закритий"));
  for (const char* c : {"ShiftNum", "strt_date", "strt_time"}) EXPECT_EQ(v.Text(c), " -") << c;
  EXPECT_EQ(v.Text("shftinterval"), "");
  // A closed shift has no length to work out, so the clock is not read at all.
  EXPECT_EQ(std::count(r.sent.begin(), r.sent.end(), "get_date_time_sep"), 0);
  EXPECT_EQ(rec.cb_X3, "1");
  EXPECT_EQ(rec.cb_X2, "0");
}

TEST(ReadStatus, ReceiptStates) {
  const std::pair<const char*, const char*> cases[] = {{"0", "Закритий"}, {"1", "Продаж"},
                                                       {"2", "Оплата"},   {"3", "Повернення"},
                                                       {"5", "???"},      {"", "???"}};
  for (const auto& [code, text] : cases)
    EXPECT_EQ(settings::ReceiptStateText(code), Cp(text)) << code;
}

TEST(ReadStatus, TheRegistersEmptyDateShowsDashes) {
  ScriptedRunner r;
  // An open shift whose start is the register's zero date. The dashes here have no blank in front,
  // unlike the " -" of a closed shift.
  AnswerStatus(r, StatusFields("1", "1", "0", "01.01.2000", "00:00:00"));
  r.Ok("get_date_time_sep", "20;12;2026;10;00;00;");
  FakeView v;
  settings::infstatus rec;
  ReadStatus(r, v, rec);
  for (const char* c : {"shftinterval", "strt_date", "strt_time"}) EXPECT_EQ(v.Text(c), "-") << c;
}

TEST(ReadStatus, AStartThatDoesNotParseEndsTheRead) {
  struct Case {
    const char* date;
    const char* time;
    bool time_line;  // "2 304 ?" logged
  };
  // A date of two parts and a time of two parts. Both end the read after get_status, before the
  // clock is asked, and only the bad time leaves the extra log line.
  for (const Case& c : {Case{"19.12", "10:00:00", false}, Case{"19.12.2026", "10:00", true}}) {
    ScriptedRunner r;
    AnswerStatus(r, StatusFields("1", "1", "0", c.date, c.time));
    FakeView v;
    settings::infstatus rec;
    ReadStatus(r, v, rec);
    EXPECT_EQ(r.sent.size(), 2u) << c.date << " " << c.time;
    EXPECT_EQ(r.fb.Panel1().back(), Cp("Помилка в даних"));
    bool logged = std::find(r.fb.log.begin(), r.fb.log.end(), "2 304 ?") != r.fb.log.end();
    EXPECT_EQ(logged, c.time_line);
  }
}

TEST(ReadStatus, AFailedFirstZReportReadNamesItsCodeInThePanel) {
  ScriptedRunner r;
  AnswerStatus(r, StatusFields("0", "0", "0", "", ""));
  // A refusal by the register, not a port error, and still the end of this read: the last report
  // is not asked for. The same code in the middle of ReadEcrInfo would only be logged.
  r.Fail("read_fm_table;3;1;", 50);
  FakeView v;
  settings::infstatus rec;
  ReadStatus(r, v, rec);
  EXPECT_EQ(r.fb.errors.size(), 1u);
  EXPECT_EQ(r.fb.Panel1().back(), Cp("Помилка") + " 50");
  EXPECT_EQ(r.sent.back(), "read_fm_table;3;1;");
  // The record is empty although the status was already read, so an interrupted read leaves no
  // half-filled record behind.
  EXPECT_TRUE(rec.Shift_opn.empty());
}

TEST(ReadStatus, APortErrorDisconnectsBeforeTheErrorBoxAndStops) {
  ScriptedRunner r;
  AnswerStatus(r, StatusFields("0", "0", "0", "", ""));
  r.Fail("get_status;", 301);
  FakeView v;
  settings::infstatus rec;
  ReadStatus(r, v, rec);
  EXPECT_EQ(r.disconnects, 1);
  EXPECT_EQ(r.errors_at_disconnect[0], 0u);
  EXPECT_EQ(r.fb.errors.size(), 1u);
  EXPECT_EQ(r.sent.size(), 2u);
}

TEST(ReadStatus, BlockedStateByType) {
  // Both states are set in the reply. The labels beside the fields follow the same rule by type as
  // the state itself.
  for (int type : {0, 1, 2, 3, 5, 9}) {
    ScriptedRunner r;
    r.type = type;
    AnswerStatus(r, StatusFields("0", "0", "0", "", "", "1", "1"));
    FakeView v;
    settings::infstatus rec;
    ReadStatus(r, v, rec);
    bool reports = type == 2 || type >= 4;
    EXPECT_EQ(v.blocked.back().hours72, reports) << type;
    EXPECT_EQ(v.blocked.back().side_labels, reports) << type;
  }
}

TEST(ShiftInterval, WholeHoursMinutesAndSeconds) {
  struct Case {
    settings::Moment start, now;
    const char* text;
  };
  // Hours go on past 24: from 20:54:51 it is 3:05:09 to midnight, and one more day makes 27:05:09.
  // The 2024 case crosses 29 February and so takes 48 hours, not 24. Equal moments give zero.
  const Case cases[] = {
      {{2026, 12, 19, 23, 59, 30}, {2026, 12, 20, 0, 10, 5}, "00:10:35"},
      {{2026, 12, 18, 20, 54, 51}, {2026, 12, 20, 0, 0, 0}, "27:05:09"},
      {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, "48:00:00"},  // leap day
      {{2026, 1, 1, 0, 0, 0}, {2026, 1, 1, 0, 0, 0}, "00:00:00"},
      {{2026, 1, 1, 0, 0, 0}, {2026, 1, 6, 4, 0, 1}, "124:00:01"},
  };
  for (const Case& c : cases) EXPECT_EQ(settings::ShiftInterval(c.start, c.now), c.text) << c.text;
}

// The day comes before the month. Only dots in the date and colons in the time are accepted; with
// other separators there is no result.
TEST(ShiftInterval, ATwoDigitYearGetsTwentyInFront) {
  auto m = settings::ParseMoment("05.06.26", "07:08:09");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->year, 2026);
  EXPECT_EQ(m->month, 6);
  EXPECT_EQ(m->day, 5);
  EXPECT_FALSE(settings::ParseMoment("5/6/2026", "07:08:09"));
  EXPECT_FALSE(settings::ParseMoment("05.06.2026", "07-08-09"));
}

// --- short status read ---

TEST(GetSts1, SendsTheLineTheModelAcceptsAndFillsTheReportBoxes) {
  for (int type = 1; type <= 11; ++type) {
    ScriptedRunner r;
    r.type = type;
    std::string status = StatusFields("4", "1", "0", "", "", "1", "0");
    // Both spellings are answered, so a wrong choice by type shows up in the check of the sent
    // line and not as a failed read.
    r.Ok("get_status;", status);
    r.Ok("get_status;1;", status);
    FakeView v;
    // Ticked beforehand to show that the read also clears a box whose report has no data, rather
    // than only ticking boxes.
    v.checks["cb_X6"] = true;
    settings::GetSts1(r, v);
    ASSERT_EQ(r.sent.size(), 1u);
    // Types up to 6 get the line without an argument, the later ones the form with "1".
    EXPECT_EQ(r.sent[0], type <= 6 ? "get_status;" : "get_status;1;") << type;
    EXPECT_EQ(v.Text("CashrN"), "4");
    EXPECT_TRUE(v.Checked("cb_X2"));
    EXPECT_FALSE(v.Checked("cb_X3"));
    EXPECT_TRUE(v.Checked("cb_X5"));
    EXPECT_FALSE(v.Checked("cb_X6"));
    bool reports = type == 2 || type >= 4;
    EXPECT_EQ(v.blocked.back().hours72, reports) << type;
    // The short read shows the blocked state without the labels beside the fields, unlike
    // ReadStatus.
    EXPECT_FALSE(v.blocked.back().side_labels);
    EXPECT_EQ(r.fb.no_errors, 1);
  }
}

TEST(GetSts1, AFailureShowsTheErrorAndNoSuccess) {
  ScriptedRunner r;
  // The runner's default type is 10, so the line that fails is the one with the argument.
  r.Fail("get_status;1;", 301);
  FakeView v;
  settings::GetSts1(r, v);
  EXPECT_EQ(r.disconnects, 1);
  EXPECT_EQ(r.fb.errors.size(), 1u);
  EXPECT_EQ(r.fb.no_errors, 0);
}

}  // namespace
}  // namespace k720
