#pragma once
// What every benchmark here measures with: a wall-clock time of some work, the median
// of several runs, the process's memory, a check of the benchmark's own data, the
// verdict on a target, and the Wine that ran it.

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

inline double Seconds(const std::function<void()>& work) {
  LARGE_INTEGER frequency{}, start{}, end{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  work();
  QueryPerformanceCounter(&end);
  return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A benchmark whose own data or results are wrong measures nothing: it stops.
inline void Require(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}

// A moment, in seconds from some start: for the time between two of them.
inline double Clock() {
  LARGE_INTEGER frequency{}, now{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// How long the calling thread has run so far, in seconds of the processor's time.
inline double ThreadSeconds() {
  FILETIME created{}, exited{}, kernel{}, user{};
  Require(GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user) != 0,
          "cannot read the thread's times");
  const auto ticks = [](const FILETIME& time) {
    return static_cast<double>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  };
  return (ticks(kernel) + ticks(user)) / 1e7; // in units of 100 ns
}

// The memory the process has committed for itself alone, as Windows counts it in
// PrivateUsage. Wine leaves that counter 0; there it is summed over the address
// space's committed private regions, which is what Windows counts.
inline std::int64_t PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  Require(GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                               sizeof counters) != 0,
          "cannot read the process's memory counters");
  if (counters.PrivateUsage != 0) return static_cast<std::int64_t>(counters.PrivateUsage);
  std::int64_t committed = 0;
  MEMORY_BASIC_INFORMATION region{};
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
      committed += static_cast<std::int64_t>(region.RegionSize);
    const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    if (next <= at) break; // the top of the address space
    at = next;
  }
  return committed;
}

inline double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Wine's version, or null on Windows itself.
inline const char* WineVersion() {
  using VersionFunction = const char*(__cdecl*)();
  const auto version = reinterpret_cast<VersionFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
  return version ? version() : nullptr;
}

inline const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

// A benchmark program's main: runs it, and reports a failure on standard error with
// status 1.
inline int RunBenchmark(int (*run)()) {
  try {
    return run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Benchmark failed: %s\n", error.what());
    return 1;
  }
}
