// User text inside command lines: what can travel goes through the interpreter and
// comes out unchanged; what is refused is exactly what would not.
#include "settings/command_text.h"

#include <gtest/gtest.h>

#include "base/feedback.h"
#include "link/interpreter.h"
#include "link/scripted_port.h"
#include "support/settings_fixture.h"

namespace k720::test {
namespace {

// The argument as the interpreter hands it to a handler (empty_cmd echoes each
// argument followed by " _ ").
std::string Travel(link::Interpreter& in, const std::string& text) {
  std::string reply;
  in.Run("empty_cmd;" + settings::EscapeArg(text) + ";x;", reply);
  return reply;
}

TEST(CommandText, WhatCanTravelArrivesUnchanged) {
  link::ScriptedPort port;
  base::NullFeedback fb;
  link::Link link(port, fb);
  link::Interpreter in(link, fb);
  const struct {
    std::string text;
    bool carried;
  } cases[] = {
      {"plain", true},
      {"a;b", true},
      {";lead", true},
      {"trail;", true},
      {";;", true},
      {";#", true},
      {"#", true},
      {"a#b#c", true},
      {"back\\slash", true},
      {"a\\;b", true},  // a backslash the user typed before a ";"
      {"\\", false},    // would escape the separator after it
      {"end\\", false},
      {"a##b", false},  // read back as ";"
      {"a#;b", false},  // its escape "#\;" reads back as ";#"
      {"two\nlines", false},
      {"cr\rhere", false},
      {Cp("Каса №1; зміна"), true},
      {std::string("zero\0pad", 8), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(settings::CanCarry(c.text), c.carried);
    const std::string expected = c.text + " _ x _ ";
    if (c.carried)
      EXPECT_EQ(Travel(in, c.text), expected);
    else
      EXPECT_NE(Travel(in, c.text), expected) << "refused, yet it would have travelled";
  }
}

TEST(CommandText, ReplyFieldsShowTheirSemicolons) {
  EXPECT_EQ(settings::FromReply("a##b"), "a;b");
  EXPECT_EQ(settings::FromReply("####"), ";;");
  EXPECT_EQ(settings::FromReply("a#b"), "a#b");
  EXPECT_EQ(settings::FromReply(""), "");
}

}  // namespace
}  // namespace k720::test
