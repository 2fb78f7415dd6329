#pragma once
// "k720-cli profile ..." : profile archives saved from the register, sent to
// it, shown and compared with it.
#include <string>
#include <utility>
#include <vector>

namespace k720::cli {

// What the CLI's own options said before the word "profile"; the subcommand
// takes the same options after it too.
struct ProfileCliOptions {
  std::string config;
  std::vector<std::pair<int, std::string>> maps;
  int sim_type = 0;
  bool yes = false;
  bool trace = false;
};

// args: the words after "profile". Returns the exit status: 0 success, 1
// failure (or a question answered No), 2 bad usage; "diff" gives 3 when the
// register differs from the profile.
int RunProfileCommand(const std::vector<std::string>& args, ProfileCliOptions options);

}  // namespace k720::cli
