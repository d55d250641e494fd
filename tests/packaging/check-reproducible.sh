#!/usr/bin/env bash
# Builds the packages twice from the last commit (scripts/packages.sh) and
# checks that they are the same, byte for byte: the Debian package, the
# program in it, the Windows ZIP and the .exe. The first build runs here, with
# the Debian build's tests; the second from a clone in another folder, minutes
# later, under another umask, time zone and language, without them. Where
# they differ it says what differs: diffoscope where it is installed, else
# the first differing byte and the member that holds it. Then lintian looks at
# the first Debian build, and the package is installed, started and purged.
#
# SECOND_SOURCE_DATE_EPOCH, where set, is the second build's SOURCE_DATE_EPOCH:
# a time let through to the packages, which this check must then report.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# build NAME FOLDER UMASK VARIABLE=VALUE...
build() {
    local name=$1 folder=$2 mask=$3
    shift 3
    echo "== $name build, in $folder, umask $mask, $*"
    if ! (cd "$folder" && umask "$mask" && env "$@" bash scripts/packages.sh "$work/$name") >"$work/$name.log" 2>&1; then
        tail -n 60 "$work/$name.log"
        fail "the $name build failed"
    fi
}

build first "$root" 022 TZ=UTC LANG=C.UTF-8
grep -E "tests passed|tests failed" "$work/first.log" || fail "the Debian build ran no tests"
git clone --quiet "$root" "$work/somewhere/else/quorvel-zaradu"
second=(TZ=Pacific/Chatham LANG=C DEB_BUILD_OPTIONS=nocheck)
[ -z "${SECOND_SOURCE_DATE_EPOCH:-}" ] || second+=(SOURCE_DATE_EPOCH="$SECOND_SOURCE_DATE_EPOCH")
build second "$work/somewhere/else/quorvel-zaradu" 077 "${second[@]}"

# The program inside each Debian package, for the record.
for name in first second; do
    mkdir -p "$work/$name/unpacked"
    dpkg-deb --extract "$work/$name"/quorvel-zaradu_1.0.0.0_amd64.deb "$work/$name/unpacked"
    (cd "$work/$name" && sha256sum unpacked/usr/bin/quorvel-zaradu) >>"$work/$name/SHA256SUMS"
done
echo "== first build"
cat "$work/first/SHA256SUMS"
echo "== second build"
cat "$work/second/SHA256SUMS"

same=true
while read -r _ file; do
    cmp -s "$work/first/$file" "$work/second/$file" && continue
    same=false
    if command -v diffoscope >/dev/null; then
        diffoscope "$work/first/$file" "$work/second/$file" || true
    else
        python3 "$here/first-difference.py" "$work/first/$file" "$work/second/$file" || true
    fi
done <"$work/first/SHA256SUMS"
$same || fail "the two builds differ"
echo "the two builds are the same, byte for byte"

echo "== lintian"
lintian --fail-on error,warning --allow-root "$work/first/debian/"*.changes || fail "lintian found faults"
echo "== the Debian package installed"
bash "$here/check-deb.sh" "$work/first/quorvel-zaradu_1.0.0.0_amd64.deb"
