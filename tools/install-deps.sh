#!/bin/sh
# Installs the Debian packages the build and the tests need (as root, or with sudo).
set -eu
PACKAGES="build-essential cmake ninja-build pkg-config ccache
  libjsoncpp-dev libcjson-dev libtinyxml-dev libcurl4-openssl-dev zlib1g-dev libbox2d-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libcli11-dev
  clang clang-format libclang-rt-14-dev"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
