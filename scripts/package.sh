#!/usr/bin/env bash
# Builds the Debian package from a clean build tree of its own, build/package: RelWithDebInfo
# with Debian's build flags and all its hardening, no tests, no benchmarks, no test drivers in
# the program; the packaged program is stripped. Prints the path of
# build/package/velmora_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/package
log=build/package.log
jobs=${JOBS:-$(nproc)}
rm -rf "${build}" "${log}"
mkdir -p build

# Runs a step with its output in the log, which is shown when the step fails.
step() {
  if ! "$@" >>"${log}" 2>&1; then
    cat "${log}" >&2
    exit 1
  fi
}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  step cmake -S . -B "${build}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCHMARKS=OFF -DVELMORA_TEST_DRIVERS=OFF
step cmake --build "${build}" -j "${jobs}"
step cpack --config "${build}/CPackConfig.cmake" -B "${build}" -G DEB

packages=("${build}"/velmora_*.deb)
if ((${#packages[@]} != 1)) || [[ ! -f ${packages[0]} ]]; then
  echo "package.sh: expected one velmora_*.deb in ${build}" >&2
  exit 1
fi
echo "${packages[0]}"
