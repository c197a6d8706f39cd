#!/bin/sh
# Installs, builds (release) and runs kt-client, the headless client. Extra arguments go
# to kt-client (see `kt-client --help`).
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT_BUILD_TESTS=OFF -DKT_BUILD_BENCH=OFF
cmake --build build-release --target kt-client
if [ "$#" -eq 0 ]; then set -- --seconds 3; fi
exec build-release/host/client/kt-client "$@"
