#!/bin/sh
# Installs, builds (release) and runs kt-client, the headless client. With no arguments it
# walks the login road into the main game and every feature's main path against the
# services it embeds, one line a step, and exits non-zero on a failure. Extra arguments go
# to kt-client (see `kt-client --help`: real services, failure modes, exit codes).
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT_BUILD_TESTS=OFF -DKT_BUILD_BENCH=OFF
cmake --build build-release --target kt-client
if [ "$#" -eq 0 ]; then set -- --quiet; fi
exec build-release/host/client/kt-client "$@"
