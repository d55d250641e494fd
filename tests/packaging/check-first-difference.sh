#!/usr/bin/env bash
# The ZIP packer gives the same bytes whatever the files' times, the umask
# and the time zone, and a different SOURCE_DATE_EPOCH shows: the difference
# report names the ZIP's member, and the file inside a Debian package's data.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
difference() { python3 "$here/first-difference.py" "$@"; }

cd "$work"
cp "$root/LICENSE.txt" LICENSE.txt
# README.txt made afresh for each packing, under that packing's umask.
pack() {
    rm -f README.txt
    printf 'a few words\r\n' >README.txt
    touch -d "@$1" README.txt
    python3 "$root/cmake/pack-zip.py" "$root" "$2" README.txt LICENSE.txt
}
(umask 022; TZ=UTC SOURCE_DATE_EPOCH=1765000000 pack 1000000000 one.zip)
(umask 077; TZ=Pacific/Chatham SOURCE_DATE_EPOCH=1765000000 pack 1900000000 two.zip)
difference one.zip two.zip || fail "two packings of the same files differ"
SOURCE_DATE_EPOCH=1765000060 pack 1000000000 later.zip
set +e
report=$(difference one.zip later.zip)
status=$?
set -e
echo "$report"
[ $status -eq 1 ] || fail "a ZIP of another time was not found different ($status)"
grep -q "in member README.txt" <<<"$report" || fail "the report names no member"

# Two packages of one SOURCE_DATE_EPOCH whose file's own time, older than
# it, is kept: the report names the file inside the package's data.
mkdir -p tree/DEBIAN tree/usr/share/sample
printf 'Package: sample\nVersion: 1\nArchitecture: all\nMaintainer: A <a@example.org>\nDescription: a sample\n' \
    >tree/DEBIAN/control
echo content >tree/usr/share/sample/file
find tree -exec touch -d @1700000000 {} +
for time in 1700000000 1700000060; do
    touch -d "@$time" tree/usr/share/sample/file
    SOURCE_DATE_EPOCH=1765000000 dpkg-deb --root-owner-group -Zxz --build tree "sample-$time.deb" >/dev/null
done
set +e
report=$(difference sample-1700000000.deb sample-1700000060.deb)
status=$?
set -e
echo "$report"
[ $status -eq 1 ] || fail "a package with another file time was not found different ($status)"
grep -q "data.tar.xz.*, file ./usr/share/sample/file: mtime 1700000000 against 1700000060" <<<"$report" ||
    fail "the report does not name the file and its time"
echo "difference reports passed"
