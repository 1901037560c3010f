#!/usr/bin/env bash
# The Debian package as scripts/package makes it: the two programs, their
# manual pages, the desktop entry, the icons, the metadata, the shared files,
# the copyright and the changelog are in it, its control fields are filled
# in, and the desktop entry and metadata it carries pass the desktop's own
# checks. (lintian's verdict: tests/install/install_test.cpp.)
#   check_deb.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build=$1
source=$2
id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
debs=("$work"/out/*.deb)
deb=${debs[0]}
echo "package: $(basename "$deb")"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#' >"$work/contents"
failed=0
expect() {
  grep -qxF "$1" "$work/contents" || { echo "missing from the package: $1"; failed=1; }
}
expect /usr/bin/grossup2013
expect /usr/bin/gu2013
# gu2013's render module, in the program's own library folder.
grep -qE '^/usr/lib/(.*/)?grossup2013/gu2013-render\.so$' "$work/contents" || { echo "missing from the package: gu2013-render.so"; failed=1; }
expect "/usr/share/applications/$id.desktop"
expect "/usr/share/metainfo/$id.metainfo.xml"
expect /usr/share/icons/hicolor/scalable/apps/grossup2013.svg
for size in 16 22 24 32 48 64 128 256; do
  expect "/usr/share/icons/hicolor/${size}x${size}/apps/grossup2013.png"
done
for file in Settings.mdb Crysprin.mdb bcdv.mdb GTax.jpg GU2013Help.pdf; do
  expect "/usr/share/grossup2013/$file"
done
for template in "$source"/reports/*.rpt "$source"/reports/*.rpp; do
  [ -e "$template" ] && expect "/usr/share/grossup2013/$(basename "$template")"
done
expect /usr/share/doc/grossup2013/copyright
expect /usr/share/doc/grossup2013/changelog.gz
expect /usr/share/man/man1/grossup2013.1.gz
expect /usr/share/man/man1/gu2013.1.gz

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = grossup2013 ] || { echo "Package: $(field Package)"; failed=1; }
[ "$(field Section)" = misc ] || { echo "Section: $(field Section)"; failed=1; }
# Found by dpkg-shlibdeps from what the programs link.
for library in libqt6widgets6 libqt6svg6 libsqlite3; do
  field Depends | grep -q "$library" || { echo "Depends lacks $library: $(field Depends)"; failed=1; }
done
[ "$(field Description | wc -l)" -gt 3 ] || { echo "Description too short: $(field Description)"; failed=1; }

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/$id.desktop" || failed=1
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" || failed=1
exit $failed
