#!/usr/bin/env bash
# Installs what Velmora needs to build, run and test on Debian 12, leaving what is there alone.
# QuantLib is among them: the pricing and market tests and the side-by-side benchmarks hold the
# models against it (the program itself does not link it). Eigen (header-only) is the solver of
# the smile fit; Python 3 writes and checks the example chains. The argument --benchmarks (or
# VELMORA_BENCHMARKS=1), which once added QuantLib, is still accepted and changes nothing.
set -euo pipefail

for argument in "$@"; do
  case "$argument" in
    --benchmarks) ;;
    *) echo "usage: $0 [--benchmarks]" >&2; exit 2 ;;
  esac
done

packages=(
  g++ cmake ninja-build pkg-config git locales
  clang-14 libclang-rt-14-dev llvm-14
  qt6-base-dev qt6-qpa-plugins qt6-svg-dev qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
  libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libquantlib0-dev
  nlohmann-json3-dev libeigen3-dev python3
  fonts-dejavu-core fonts-liberation
  xvfb xauth
  dpkg-dev binutils lintian desktop-file-utils appstream man-db xdotool
  librsvg2-bin x11-apps netpbm
  shared-mime-info libglib2.0-bin poppler-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "setup.sh: missing packages, and neither root nor sudo to install them: as root, run apt-get install ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
