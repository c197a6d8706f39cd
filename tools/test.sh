#!/bin/sh
# Installs, checks the sources' format, that no lower layer includes a higher one, that no
# JSON value is read with a throwing jsoncpp call unchecked and that every account model
# clears at login, builds once with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (a warning fails the build), runs every test and the walks'
# mutation runs, then runs the fuzz targets of that same build for a bounded time.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/check-format.sh
tools/check-layers.sh
tools/check-json-reads.sh
tools/check-login-clears.sh
# One tree serves the tests and the fuzz targets.
CC=clang CXX=clang++ cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKT_SANITIZE=ON -DKT_WERROR=ON -DKT_BUILD_FUZZ=ON
cmake --build build-check
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-check --output-on-failure -j "$(nproc)"
# The walks' mutation runs: 20 fixed seeds, each changing one value the embedded server sent;
# a change no walk catches fails the run.
KT_CLIENT=build-check/host/client/kt-client MUTATE_JSON="${TMPDIR:-/tmp}/mutate-ci.json" tools/mutate.sh --ci
FUZZ_BUILD_DIR=build-check tools/fuzz.sh
