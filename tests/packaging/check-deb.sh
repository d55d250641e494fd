#!/usr/bin/env bash
# Checks a Debian package of the program (scripts/packages.sh makes it):
# installs it into a scratch root with dpkg, checks what it put there, starts
# the installed program, and purges it again.
set -euo pipefail
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "$*"; exit 1; }

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = quorvel-zaradu ] || fail "package name: $(field Package)"
[ "$(field Version)" = 1.0.0.0 ] || fail "package version: $(field Version)"
field Depends | grep -q libqt6widgets6 || fail "no dependency on Qt Widgets: $(field Depends)"
field Depends | grep -q qt6-qpa-plugins || fail "no dependency on Qt's platform plugins: $(field Depends)"
[ "$(field Recommends)" = fonts-wine ] || fail "package recommends: $(field Recommends)"
[ "$(field Section)" = utils ] || fail "package section: $(field Section)"

root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
touch "$admin/status" "$admin/available"
# The scratch root has none of the dependencies; dpkg's warnings about them are expected.
dpkg --root="$root" --admindir="$admin" --log=/dev/null --force-not-root --force-depends -i "$deb" \
    >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg could not install the package"; }

id=org.example.quorvel_zaradu
for f in usr/bin/quorvel-zaradu \
         usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/16x16/apps/$id.png \
         usr/share/icons/hicolor/32x32/apps/$id.png \
         usr/share/icons/hicolor/48x48/apps/$id.png \
         usr/share/icons/hicolor/256x256/apps/$id.png \
         usr/share/icons/hicolor/scalable/apps/$id.svg \
         usr/share/doc/quorvel-zaradu/copyright \
         usr/share/doc/quorvel-zaradu/changelog.gz \
         usr/share/man/man1/quorvel-zaradu.1.gz; do
    [ -e "$root/$f" ] || fail "missing from the package: $f"
done
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml"
# The icons are what their places say: 256 pixels square, and a drawing.
file -b "$root/usr/share/icons/hicolor/256x256/apps/$id.png" | grep -q '256 x 256' ||
    fail "the 256 pixel icon is $(file -b "$root/usr/share/icons/hicolor/256x256/apps/$id.png")"
file -b "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" | grep -qi 'SVG' ||
    fail "the scalable icon is no SVG: $(file -b "$root/usr/share/icons/hicolor/scalable/apps/$id.svg")"
# The desktop entry and the metainfo name the theme's icon.
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "the desktop entry names another icon"
grep -qF "<icon type=\"stock\">$id</icon>" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo names no icon"

# Started, the program waits for its user: still running after a few seconds
# (timeout's 124) means it came up.
set +e
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work timeout 3 "$root/usr/bin/quorvel-zaradu"
status=$?
set -e
[ $status -eq 124 ] || fail "the installed program ended with $status"
# Installed binaries carry no symbols.
file "$root/usr/bin/quorvel-zaradu" | grep -q ', stripped' || fail "the program is not stripped"

# Purged, the package leaves nothing behind.
dpkg --root="$root" --admindir="$admin" --log=/dev/null --force-not-root --force-depends --purge quorvel-zaradu \
    >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg could not purge the package"; }
left=$(cd "$root" && find . -path ./var -prune -o -type f -print)
[ -z "$left" ] || fail "the purge left files: $left"
echo "package installs, starts and purges"
