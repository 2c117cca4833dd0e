#!/bin/sh
# Installs, with apt-get, whatever the build and the tests need and is missing.
# Usage: deps.sh build|test
set -eu
packages="cmake g++ make pkg-config libwxgtk3.2-dev libjsoncpp-dev libgtest-dev libgmock-dev libbenchmark-dev"
if [ "${1:-build}" = test ]; then
  packages="$packages xvfb xauth socat inetutils-telnetd"
fi
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo_cmd="sudo"; else
    echo "Missing packages:$missing. Run this command as root, or install them first." >&2; exit 1
  fi
else
  sudo_cmd=""
fi
export DEBIAN_FRONTEND=noninteractive
$sudo_cmd apt-get update -q
# shellcheck disable=SC2086
$sudo_cmd apt-get install -y -q --no-install-recommends $missing
