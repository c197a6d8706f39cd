#!/bin/sh
# Fails when a C++ source is not formatted by .clang-format. With no arguments it checks
# every tracked source; otherwise the files named.
set -eu
cd "$(dirname "$0")/.."
if [ "$#" -eq 0 ]; then
  set -- $(git ls-files '*.cpp' '*.h')
fi
clang-format --dry-run -Werror "$@"
