#!/usr/bin/env bash
# Installs the Debian packages the build needs that are missing. With "--tests" also those the tests need (poppler-utils
# reads back where printed text stands in a PDF file; python3 runs the check of the shipped data).
set -euo pipefail
# pkgconf finds libzip (its CMake package needs the separate zip tools). fonts-liberation2 gives "Arial" of the printed sheets a face of the same metrics;
# fonts-dejavu-core gives the font lists of the story and notes pages their fonts on a machine without any.
packages=(g++ cmake ninja-build ccache qt6-base-dev qt6-svg-dev libqt6sql6-sqlite libsqlite3-dev libzip-dev pkgconf libgl-dev fonts-liberation2 fonts-dejavu-core)
if [ "${1:-}" = "--tests" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev dbus sqlite3 poppler-utils python3)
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
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
