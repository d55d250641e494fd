#!/usr/bin/env bash
# Every test of the build in $1 has a time limit of at most ten minutes, so
# that a test that hangs fails fast and by its name, not after CTest's
# default of 1500 s.
set -euo pipefail
ctest --test-dir "$1" --show-only=json-v1 | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
def timeout(test):
    for p in test.get("properties", []):
        if p["name"] == "TIMEOUT":
            return float(p["value"])
    return None
bad = [(t["name"], timeout(t)) for t in tests if timeout(t) is None or timeout(t) > 600]
for name, limit in bad:
    print("%s: %s" % (name, "no time limit" if limit is None else "a limit of %g s" % limit))
print("%d tests, %d without a time limit of ten minutes or less" % (len(tests), len(bad)))
sys.exit(1 if bad or not tests else 0)'
