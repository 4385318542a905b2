#!/usr/bin/env bash
# Installs what is missing, builds everything from scratch or incrementally, and runs
# every test: the portable code natively under sanitizers, bounded fuzzing runs of
# the plug-in reader and the rules' import, then every Windows test executable under
# Wine and Xvfb. Independent steps run side by side on the machine's cores.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-deps.sh

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build/native
ctest --test-dir build/native --output-on-failure

# Each fuzzer runs on one core for a fixed time: the two run together.
if [ -x build/native/plugin_reader_fuzzer ]; then
  scripts/fuzz.sh build/native/plugin_reader_fuzzer "${VARNEX_FUZZ_SECONDS:-20}" & plugin_fuzzing=$!
  scripts/fuzz.sh build/native/ini_import_fuzzer "${VARNEX_FUZZ_SECONDS:-20}" ini & ini_fuzzing=$!
  wait "$plugin_fuzzing"
  wait "$ini_fuzzing"
fi

# The tests' Wine prefix is made (on first use, which takes a while) as the Windows
# program builds.
scripts/with-wine-session.sh --tests true & wine_prefix=$!
cmake -S . -B build/win -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake >/dev/null
cmake --build build/win
wait "$wine_prefix"
# Two test programs at a time; those that share state take turns (cmake/Folders.cmake).
scripts/with-wine-session.sh --tests ctest --test-dir build/win --output-on-failure --timeout 300 -j2
