// The bare walk as a whole program, which ppj_benchmark runs as it runs ppj.exe: a
// folder item's searches over FOLDER with MASK, and the number of files matched on
// standard output.

#include "tests/benchmark/BareWalk.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bare_walk FOLDER MASK\n");
    return 2;
  }
  std::int64_t found = 0;
  SearchAsAFolderItem(argv[1], argv[2], found);
  std::printf("%lld\n", static_cast<long long>(found));
  return 0;
}
