#!/usr/bin/env bash
# Builds the Debian package and checks it as Debian would: unpacks it into a temporary root,
# checks that the program holds no test driver (no VELMORA_TEST_ variable among its strings),
# starts the unpacked program under Xvfb to its main window and closes it (window-check.sh),
# checks that the examples are there and that the program reads them, then validates the desktop
# entry, the MIME type of the examples, the AppStream file and the manual pages and runs lintian.
# Fails at the first check that fails.
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(scripts/package.sh)
echo "== package ${deb}"
dpkg-deb --field "${deb}" Package Version Architecture Depends

root=$(mktemp -d)
trap 'rm -rf "${root}"' EXIT
dpkg-deb --extract "${deb}" "${root}"
program="${root}/usr/bin/velmora"

echo "== no test driver in the unpacked program"
# Every variable that starts a test driver is named VELMORA_TEST_...: none may be in the package.
texts=$(strings "${program}")
if grep VELMORA_TEST_ <<<"${texts}"; then
  echo "the packaged program holds the test drivers above" >&2
  exit 1
fi
echo "no VELMORA_TEST_ in ${program#"${root}"}"

echo "== libraries of the unpacked program"
if ldd "${program}" | grep 'not found'; then
  exit 1
fi
ldd "${program}" | grep -c '=>' | xargs echo "libraries found:"

echo "== the unpacked program under Xvfb"
xvfb-run --auto-servernum --server-args='-screen 0 1280x1024x24' scripts/window-check.sh "${program}"

echo "== desktop-file-validate"
desktop-file-validate "${root}/usr/share/applications/velmora.desktop"
echo "velmora.desktop: valid"

echo "== the examples"
# Every position file and chain of examples/ is in the package, as it is in the tree, and the
# unpacked program reads each of them (the chains as of the day they were made).
examples="${root}/usr/share/doc/velmora/examples"
for example in examples/*.json examples/*.csv; do
  packaged="${examples}/$(basename "${example}")"
  if ! cmp -s "${example}" "${packaged}"; then
    echo "${packaged#"${root}"}: not in the package as ${example} is" >&2
    exit 1
  fi
  if [[ ${example} == *.csv ]]; then
    read=(chain "${packaged}" --today 2026-03-02 --rate 0.05)
  else
    read=(position "${packaged}")
  fi
  if ! "${program}" "${read[@]}" >/dev/null 2>&1; then
    echo "${packaged#"${root}"}: the unpacked program does not read it" >&2
    exit 1
  fi
done
ls "${examples}" | sed "s|^|${examples#"${root}"}/|"

echo "== the position file's MIME type"
mime=$(mktemp -d)
mkdir -p "${mime}/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "${root}"/usr/share/mime/packages/velmora.xml "${mime}/mime/packages/"
update-mime-database "${mime}/mime" >/dev/null 2>&1  # it notes that the folder is not searched
for example in "${examples}"/*.json; do
  type=$(XDG_DATA_DIRS="${mime}" XDG_DATA_HOME="${mime}/none" gio info -a standard::content-type "${example}" 2>/dev/null |
    sed -n 's/.*standard::content-type: //p')
  if [[ ${type} != application/x-velmora-position ]]; then
    echo "${example#"${root}"}: ${type:-no type}, not application/x-velmora-position" >&2
    exit 1
  fi
done
rm -rf "${mime}"
echo "${examples#"${root}"}/*.json: application/x-velmora-position"

echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net --explain "${root}"/usr/share/metainfo/*.metainfo.xml

echo "== manual pages: man --warnings, lexgrog"
for page in "${root}"/usr/share/man/man1/velmora.1.gz "${root}"/usr/share/man/ru/man1/velmora.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "${page}" 2>&1 >/dev/null)
  if [[ -n ${warnings} ]]; then
    echo "${page#"${root}"}: ${warnings}" >&2
    exit 1
  fi
  lexgrog "${page}" | sed "s|^${root}||"
done

echo "== lintian"
status=0
report=$(lintian --fail-on error,warning --info --pedantic "${deb}" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"${report}" || true
if ((status != 0)); then
  echo "lintian: errors or warnings (status ${status})" >&2
  exit 1
fi
echo "lintian: no error, no warning"
