#!/usr/bin/env bash
# Installs the Debian packages the project needs, when they are missing.
# Usage: tools/install-deps.sh [build|test|bench]
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev libgtest-dev libbenchmark-dev help2man)
if [ "${1:-build}" = test ]; then
  # The window tests run the real program under a virtual X server, bare
  # and with a window manager.
  packages+=(xvfb libx11-6 openbox python3 clang libclang-rt-14-dev groff-base)
fi
if [ "${1:-build}" = bench ]; then
  # bench/compare/compare.py runs the same job with PyEphem (and with the npm
  # package astronomy-engine, which it installs itself).
  packages+=(python3 python3-ephem)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
