#!/usr/bin/env bash
# Installs what Velmora needs to build, run and test on Debian 12, leaving what is there alone.
# With the argument --benchmarks (or VELMORA_BENCHMARKS=1) it also installs QuantLib, the
# reference of the side-by-side kernel benchmark.
set -euo pipefail

with_benchmarks=${VELMORA_BENCHMARKS:-0}
for argument in "$@"; do
  case "$argument" in
    --benchmarks) with_benchmarks=1 ;;
    *) echo "usage: $0 [--benchmarks]" >&2; exit 2 ;;
  esac
done

packages=(
  g++ cmake ninja-build pkg-config git
  clang-14 libclang-rt-14-dev llvm-14
  qt6-base-dev qt6-qpa-plugins qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  fonts-dejavu-core fonts-liberation
  xvfb xauth
  dpkg-dev lintian desktop-file-utils appstream man-db xdotool
  librsvg2-bin x11-apps netpbm poppler-utils
)
if [[ "$with_benchmarks" == 1 ]]; then
  packages+=(libquantlib0-dev)
fi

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
