#!/usr/bin/env bash
# Installs what building, running and testing Kestrova needs on a Debian
# machine; does nothing when everything is already there.
set -euo pipefail
# clang-14 and libclang-rt-14-dev build the fuzz targets (libFuzzer).
# groff-base renders the man page for its test.
# libcups2-dev submits print jobs; the CUPS scheduler, its client tools and
# filters and the PDF printer let the tests run a private scheduler.
packages=(cmake g++ make pkg-config libncurses-dev libgtest-dev ghostscript tmux python3 libzint-dev groff-base
          clang-14 libclang-rt-14-dev libcups2-dev cups-daemon cups-client cups-filters printer-driver-cups-pdf)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "install-deps.sh: missing packages: ${missing[*]}; run as root or install sudo" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update
  # env, because sudo drops DEBIAN_FRONTEND from the environment it is given.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
