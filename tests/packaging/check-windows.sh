#!/usr/bin/env bash
# The Windows program as a user downloads it: one .exe that needs no DLL
# beyond those that come with Windows, in a ZIP with a README and the licence.
set -euo pipefail
build=$1
exe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Windows' own libraries only: no toolchain runtime, no Qt.
allowed='^(KERNEL32|USER32|GDI32|COMDLG32|COMCTL32|SHELL32|ADVAPI32|OLEACC|OLEAUT32|ole32|msvcrt)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
echo "imports: $(echo $imports)"
[ -n "$imports" ] || fail "no imports found"
while read -r dll; do
    echo "$dll" | grep -qiE "$allowed" || fail "the .exe needs $dll"
done <<<"$imports"
echo "size: $(stat -c %s "$exe") bytes"

# The manifest, as Windows reads it out of the .exe: per-monitor scaling
# (version 2), with the system-wide scaling as the fallback older Windows
# understands.
python3 - "$exe" <<'PYTHON' || fail "the .exe's manifest does not ask for per-monitor scaling with a system-aware fallback"
import re, sys, xml.etree.ElementTree as ET
data = open(sys.argv[1], "rb").read()
found = re.search(rb"<assembly .*?</assembly>", data, re.S)
if not found:
    sys.exit("no manifest in the .exe")
root = ET.fromstring(found.group(0))
settings = {element.tag.split("}")[1]: (element.text or "").strip() for element in root.iter() if "}" in element.tag}
print("manifest: dpiAware %s, dpiAwareness %s" % (settings.get("dpiAware"), settings.get("dpiAwareness")))
sys.exit(0 if settings.get("dpiAwareness") == "PerMonitorV2" and settings.get("dpiAware") == "true" else 1)
PYTHON

cmake --build "$build" --target zip >/dev/null
zip=$build/quorvel-zaradu-1.0.0.0-win64.zip
[ -f "$zip" ] || fail "no quorvel-zaradu-1.0.0.0-win64.zip in $build"
listing=$(cd "$work" && cmake -E tar tf "$zip")
for file in quorvel-zaradu.exe README.txt LICENSE.txt; do
    # A here-string, not a pipe: grep -q stops early, and under pipefail the
    # writer's SIGPIPE would fail the check now and then.
    grep -qx "$file" <<<"$listing" || fail "the ZIP lacks $file: $listing"
done
[ "$(echo "$listing" | wc -l)" -eq 3 ] || fail "the ZIP holds more than the three files: $listing"
# The texts end their lines as Windows does: every line feed after a return.
(cd "$work" && cmake -E tar xf "$zip" README.txt LICENSE.txt)
for file in README.txt LICENSE.txt; do
    lines=$(tr -cd '\n' <"$work/$file" | wc -c)
    crlf=$(grep -c $'\r$' "$work/$file" || true)
    [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] || fail "$file has $crlf of $lines lines ending in CR LF"
done
echo "windows package passed"
