// The wire trace in the window: the pane of the test mode shows the lines as the link makes
// them, on the link thread and on a worker, in their order and in the form of k720-cli's trace;
// "Зберегти" writes them to Trace.log, which k720-sim --replay reads; --trace-file.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>

#include "app/app_main.h"
#include "app/messages_page.h"
#include "app/modal_box.h"
#include "app/trace_view.h"
#include "base/file_util.h"
#include "link/frame.h"
#include "sim/replay_trace.h"
#include "support/window_fixture.h"

namespace k720::test {
namespace {

struct Line {
  long long ms = -1;
  char direction = 0;
  std::string bytes;
};

// One line as k720-cli --trace writes it, exactly: "MS D HH HH ...", upper-case hex.
Line ParseExact(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^(\\d+) ([<>])((?: [0-9A-F]{2})+)$"));
  Line l;
  QRegularExpressionMatch m = form.match(text);
  if (!m.hasMatch()) return l;
  l.ms = m.captured(1).toLongLong();
  l.direction = m.captured(2)[0].toLatin1();
  for (const QString& b : m.captured(3).split(' ', Qt::SkipEmptyParts))
    l.bytes.push_back(static_cast<char>(b.toInt(nullptr, 16)));
  return l;
}

std::vector<Line> ParseAll(const QStringList& lines) {
  std::vector<Line> out;
  for (const QString& text : lines) {
    out.push_back(ParseExact(text));
    EXPECT_GE(out.back().ms, 0) << "not a trace line: " << text.toStdString();
  }
  return out;
}

// A whole packet of the long family: type, length, data, CRC over all before it.
bool WholeLongPacket(const std::string& p) {
  if (p.size() < 5) return false;
  const size_t n = static_cast<unsigned char>(p[1]) | static_cast<unsigned char>(p[2]) << 8;
  if (p.size() != n + 5) return false;
  const uint16_t crc = link::Crc16Kermit(std::string_view(p).substr(0, p.size() - 2));
  return static_cast<unsigned char>(p[p.size() - 2]) == (crc & 0xFF) &&
         static_cast<unsigned char>(p[p.size() - 1]) == crc >> 8;
}

QStringList PaneLines(WindowHarness& h) {
  QApplication::processEvents();
  return h.Find<app::TraceView>("gr_trace")->Lines();
}

void Console(WindowHarness& h, const char* line) {
  h.Find<QLineEdit>("Ed_cstr")->setText(QString::fromUtf8(line));
  h.window().messagesPage()->DoIt();
}

TEST(TraceWindow, TheTestModeShowsTheLinesAndSavesThemForAReplay) {
  WindowHarness h;
  h.StandardConfig(10);
  ASSERT_TRUE(h.StartSim(10));
  app::MainWindow& w = h.Open();
  auto* pane = h.Find<app::TraceView>("gr_trace");
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(pane->isHidden());
  h.Connect();
  ASSERT_TRUE(w.link().PortOpen);
  EXPECT_TRUE(PaneLines(h).isEmpty()) << "traced outside the test mode";

  w.ToggleTestMode();
  EXPECT_FALSE(pane->isHidden());
  Console(h, "get_date_time;");
  Console(h, "read_table;3;1;");
  const QStringList texts = PaneLines(h);
  const std::vector<Line> lines = ParseAll(texts);
  ASSERT_EQ(lines.size(), 4u) << texts.join('\n').toStdString();
  // Each command frame as the link built it, then its one reply packet, whole.
  EXPECT_EQ(lines[0].bytes, link::BuildLongFrame("91"));
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].direction, i % 2 ? '<' : '>') << i;
    if (i % 2) {
      EXPECT_TRUE(WholeLongPacket(lines[i].bytes)) << texts[static_cast<int>(i)].toStdString();
    }
    if (i > 0) {
      EXPECT_GE(lines[i].ms, lines[i - 1].ms) << i;
    }
  }
  // The shown lines are the kept ones.
  EXPECT_EQ(pane->TraceMemo->toPlainText(), texts.join('\n'));

  app::ModalBox::clearShown();
  pane->bt_tracesave->click();
  const std::string file = base::JoinPath(h.dir(), "Trace.log");
  std::string saved;
  ASSERT_TRUE(base::ReadFile(file, saved));
  EXPECT_EQ(saved, (texts.join('\n') + '\n').toStdString());
  EXPECT_TRUE(h.LogLines().contains(QString::fromStdString("Файл збережений: " + file)));
  sim::ReplayTrace trace;
  std::string error;
  ASSERT_TRUE(trace.Load(file, &error)) << error;
  ASSERT_EQ(trace.steps().size(), 2u);
  EXPECT_EQ(trace.steps()[0].frame, lines[0].bytes);
  ASSERT_EQ(trace.steps()[1].packets.size(), 1u);
  EXPECT_EQ(trace.steps()[1].packets[0].bytes, lines[3].bytes);

  // Off again: the link goes on, the pane takes nothing more; cleared, it starts afresh.
  w.ToggleTestMode();
  EXPECT_TRUE(pane->isHidden());
  EXPECT_EQ(w.connection().Exec("get_date_time;").substr(0, 2), "0;");
  EXPECT_EQ(PaneLines(h), texts);
  pane->bt_traceclear->click();
  EXPECT_TRUE(PaneLines(h).isEmpty());
  EXPECT_TRUE(pane->TraceMemo->toPlainText().isEmpty());
}

// A dump runs on a worker: its frames and packets come in their order, each continue
// acknowledgement after the "more" packet it answers, whatever thread made them.
TEST(TraceWindow, AWorkersLinesComeInTheirOrder) {
  WindowHarness h;
  ASSERT_TRUE(h.OpenConnected(10));
  app::MainWindow& w = h.window();
  w.ToggleTestMode();
  h.sim()->SetFaults({"more=16"});
  Console(h, "get_flash;0;200;");
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.link().RunningWorkers() == 0; }, 10000));
  w.link().WaitWorkers();
  const QStringList texts = PaneLines(h);
  const std::vector<Line> lines = ParseAll(texts);
  ASSERT_GT(lines.size(), 6u) << texts.join('\n').toStdString();
  const std::string ack = link::ContinueAck(link::FrameFamily::kLong);
  int more = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(texts[static_cast<int>(i)].toStdString());
    if (i > 0) {
      EXPECT_GE(lines[i].ms, lines[i - 1].ms);
    }
    if (lines[i].direction == '<') {
      EXPECT_TRUE(WholeLongPacket(lines[i].bytes));
      ASSERT_GT(i, 0u);
      EXPECT_EQ(lines[i - 1].direction, '>');
    }
    const bool is_more =
        lines[i].direction == '<' && lines[i].bytes[0] == static_cast<char>(link::kMore);
    if (is_more) {
      ++more;
      ASSERT_LT(i + 1, lines.size());
      EXPECT_EQ(lines[i + 1].bytes, ack);
    }
  }
  EXPECT_GT(more, 1);
  EXPECT_EQ(lines.back().direction, '<');
  EXPECT_EQ(lines.back().bytes[0], static_cast<char>(link::kAck));
}

// --trace-file: every line to the file as well, in the test mode or not; the pane and the
// file agree.
TEST(TraceWindow, TheTraceFileGetsEveryLine) {
  WindowHarness h;
  h.StandardConfig(10);
  ASSERT_TRUE(h.StartSim(10));
  app::MainWindow& w = h.Open();
  const std::string path = base::JoinPath(h.dir(), "wire.log");
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  w.wireTrace().WriteTo(f, true);
  h.Connect();
  ASSERT_TRUE(w.link().PortOpen);
  w.ToggleTestMode();
  Console(h, "get_date_time;");
  const QStringList pane = PaneLines(h);
  std::string text;
  ASSERT_TRUE(base::ReadFile(path, text));
  QStringList file = QString::fromStdString(text).split('\n', Qt::SkipEmptyParts);
  ParseAll(file);
  // The connection's probe and identification, before the test mode, only in the file.
  ASSERT_EQ(pane.size(), 2);
  ASSERT_GT(file.size(), pane.size());
  EXPECT_EQ(file.mid(file.size() - 2), pane);
  EXPECT_EQ(ParseExact(file[0]).bytes, std::string("\x1B\x02\x00\x56\x30\x7E\x7C", 7));
}

TEST(TraceWindow, Options) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    bool trace;
    std::string file;
  };
  const Case cases[] = {
      {{"--trace"}, true, true, ""},
      {{"--trace-file", "t.log"}, true, false, "t.log"},
      {{"--demo", "--trace-file", "t.log", "--trace"}, true, true, "t.log"},
      {{"--trace-file"}, false, false, ""},
      {{"--trace-file", ""}, false, false, ""},
  };
  for (const Case& c : cases) {
    app::AppOptions o;
    std::string error, line;
    for (const auto& a : c.args) line += a + " ";
    ASSERT_EQ(app::ParseAppOptions(c.args, &o, &error), c.ok) << line;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << line;
      continue;
    }
    EXPECT_EQ(o.trace, c.trace) << line;
    EXPECT_EQ(o.trace_file, c.file) << line;
  }
}

}  // namespace
}  // namespace k720::test
