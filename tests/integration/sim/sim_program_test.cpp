// The k720-sim program: prints its device, links it, answers, stops on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pc_line.h"
#include "support/temp_dir.h"

// POSIX leaves this declaration to the program; posix_spawn needs it to hand on the environment.
extern char** environ;

namespace k720::test {
namespace {

// Reads one byte at a time so that nothing after the newline is taken from the pipe. The time-out
// applies to each byte, and on a time-out or end of file the part read so far is returned.
std::string ReadLine(int fd, int timeout_ms) {
  std::string line;
  while (line.empty() || line.back() != '\n') {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) break;
    char c;
    if (read(fd, &c, 1) != 1) break;
    line.push_back(c);
  }
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

TEST(SimProgram, PrintsLinksAnswersAndStops) {
  TempDir dir;
  const std::string link = dir.File("ecr");
  const std::string program = std::string(K720_BIN_DIR) + "/k720-sim";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end, and its copy of the read end is
  // closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> args = {program,   "--model",  "3",       "--link", link,
                                   "--fault", "syn=1@V0", "--burst", "62:16",  "--line-rate",
                                   "--fault", "split=5",  "--seed",  "7"};
  // The pointers lead into the strings of args, which must stay unchanged until the spawn; the
  // list has to end with a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, ReadLine sees end of file if the child dies early instead
  // of waiting out its five seconds.
  close(out[1]);

  const std::string device = ReadLine(out[0], 5000);
  ASSERT_FALSE(device.empty());
  // readlink adds no terminator; the zeroed buffer and the size less one provide it.
  char target[256] = {};
  ASSERT_GT(readlink(link.c_str(), target, sizeof target - 1), 0);
  EXPECT_EQ(device, target);
  {
    // Opened through the link, not the printed device, so the exchange shows that the link works.
    // The short family fits model 3, and the block closes the line before the program is stopped.
    PcLine line(link, link::FrameFamily::kShort, 3);
    ASSERT_TRUE(line.ok());
    PcLine::Reply r = line.Exchange("V0");
    // Comes from "syn=1@V0"; Exchange counts the SYN packet and reads on to the answer.
    EXPECT_EQ(r.syn_packets, 1);
    EXPECT_EQ(r.payload.substr(0, 19), "ORBI-K 720LX -72-01");
  }
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // False if the signal itself killed the program, so SIGTERM must be caught and lead to a normal
  // exit with status 0.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  struct stat st;
  // lstat looks at the link itself; stat would also fail on a link left behind whose device is
  // gone.
  EXPECT_NE(lstat(link.c_str(), &st), 0) << "the link outlived the register";
  close(out[0]);
}

// Each command line must make the program exit by itself with status 2. waitpid has no time limit,
// so a program that accepted one and kept running would hang the test.
TEST(SimProgram, RefusesBadOptions) {
  const std::string program = std::string(K720_BIN_DIR) + "/k720-sim";
  const std::vector<std::vector<std::string>> bad = {
      {program, "--fault", "nak"},
      {program, "--model", "x"},
      {program, "--bogus"},
      {program, "--burst", "62"},
      {program, "--burst", "0:16"},
      {program, "--burst", "62:x"},
      {program, "--burst", "62:-1"},
      {program, "--burst"},
      {program, "--seed", "-1"},
      {program, "--seed", "4294967296"},
      {program, "--seed", "x"},
      {program, "--fault", "split=0"},
      {program, "--fault", "drop"},
      {program, "--fault", "stall=60001"},
      {program, "--fault", "corrupt=x"},
      {program, "--fault", "nak-at=-1"},
  };
  // Copied by value because argv needs writable characters, which the const list cannot give.
  for (std::vector<std::string> args : bad) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's standard error to /dev/null, keeping its messages out of the test's
    // output.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    // The size check covers "--bogus", which has no third element to print.
    EXPECT_EQ(WEXITSTATUS(status), 2) << args[1] << " " << (args.size() > 2 ? args[2] : "");
  }
}

}  // namespace
}  // namespace k720::test
