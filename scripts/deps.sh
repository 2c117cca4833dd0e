#!/bin/sh
# Installs, with apt-get, whatever the build and the tests need and is missing.
# Usage: deps.sh build|test
set -eu
packages="cmake g++ make pkg-config libwxgtk3.2-dev libgtk-3-dev libjsoncpp-dev libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev rapidjson-dev"
if [ "${1:-build}" = test ]; then
  packages="$packages xvfb xauth socat inetutils-telnetd locales nginx-light"
fi
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=""
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd="sudo"
else
  sudo_cmd="none"
fi
if [ -n "$missing" ]; then
  if [ "$sudo_cmd" = none ]; then
    echo "Missing packages:$missing. Run this command as root, or install them first." >&2; exit 1
  fi
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -q
  # shellcheck disable=SC2086
  $sudo_cmd apt-get install -y -q --no-install-recommends $missing
fi
# The locale tests need a German and a Turkish locale; without them they skip.
if [ "${1:-build}" = test ] && [ "$sudo_cmd" != none ]; then
  for loc in de_DE tr_TR; do
    locale -a 2>/dev/null | grep -qi "^$loc\.utf-\?8$" ||
      $sudo_cmd localedef -i "$loc" -f UTF-8 "$loc.UTF-8" || echo "Could not make the $loc.UTF-8 locale; its tests will skip."
  done
fi
