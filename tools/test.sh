#!/bin/sh
# Installs, checks the sources' format, that no lower layer includes a higher one and that no
# JSON value is read with a throwing jsoncpp call unchecked, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer (a warning fails the build), runs every test, then runs the fuzz
# targets for a bounded time.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/check-format.sh
tools/check-layers.sh
tools/check-json-reads.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKT_SANITIZE=ON -DKT_WERROR=ON
cmake --build build-test
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
tools/fuzz.sh
