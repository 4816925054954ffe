// find_bench LIBRARY TUVONEL: the library's search beside grep -rniF on the
// same folder in the same run, for a few queries: `tuvonel --find` and grep
// as processes, and the search inside the process beside reading every file
// of the menus once. Medians of many runs; only the ratios mean anything.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "backends/find/library_files.h"
#include "backends/find/library_search.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 31;

double medianMs(const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const Clock::time_point start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void runQuietly(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, nullptr, 0);
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: find_bench LIBRARY TUVONEL\n");
    return 2;
  }
  const std::string library = argv[1], tuvonel = argv[2];
  using namespace tuvonel::find;
  const double readOnce = medianMs([&] {
    std::size_t bytes = 0;
    for (const LibraryFile& file : libraryFiles()) bytes += readLibraryFile(library, file.fileName).value_or("").size();
    if (bytes == 0) std::fprintf(stderr, "find_bench: no library in %s\n", library.c_str());
  });
  std::printf("Searching the library (%d runs each, medians)\n\n", kRuns);
  std::printf(
      "| query | tuvonel --find | grep -rniF | ratio | first search in process | search again (files kept) |"
      " read every file once | kept / read |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  for (const std::string query : {"mouse", "int 33h", "palette out", "qqqzzzx"}) {
    std::vector<std::string> find = {tuvonel, "--library", library, "--find"};
    std::string word;
    for (const char c : query + " ") {
      if (c != ' ') {
        word += c;
      } else if (!word.empty()) {
        find.push_back(word);
        word.clear();
      }
    }
    const double ours = medianMs([&] { runQuietly(find); });
    const double grep = medianMs([&] { runQuietly({"grep", "-rniF", query, library}); });
    const std::optional<Query> parsed = queryOf(query);
    // A folder named anew (another trailing slash) each time: nothing kept.
    static std::string fresh = library;
    const double first = medianMs([&] { searchLibrary(fresh += '/', *parsed); });
    const double again = medianMs([&] { searchLibrary(library, *parsed); });
    std::printf("| %s | %.2f ms | %.2f ms | %.2f | %.3f ms | %.3f ms | %.3f ms | %.2f |\n", query.c_str(), ours, grep,
                ours / grep, first, again, readOnce, again / readOnce);
  }
  return 0;
}
