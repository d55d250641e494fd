#!/usr/bin/env python3
"""Packs files into a ZIP that is the same, byte for byte, wherever and
whenever it is made from the same files.

    pack-zip.py SOURCE-FOLDER ZIP FILE...

Each file is stored under its own name, in the order given, with the time
SOURCE_DATE_EPOCH names (else that of the last commit of SOURCE-FOLDER), read
as UTC, and fixed permissions: no modification time, owner, umask or time
zone of the machine reaches the archive.
"""
import os
import subprocess
import sys
import time
import zipfile


def source_date_epoch(source):
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        last_commit = subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"],
                                     capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        last_commit = ""
    if not last_commit:
        sys.exit("pack-zip.py: no SOURCE_DATE_EPOCH, and %s is no git work tree to take it from" % source)
    return int(last_commit)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    source, archive, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    # A ZIP's times are local times from 1980 on, with no zone: UTC here.
    stamp = time.gmtime(max(source_date_epoch(source), 315532800))[:6]
    partial = archive + ".part"
    with zipfile.ZipFile(partial, "w") as packed:
        for name in files:
            entry = zipfile.ZipInfo(os.path.basename(name), date_time=stamp)
            entry.create_system = 3  # Unix, so that the permissions below are read
            mode = 0o755 if name.endswith(".exe") else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(name, "rb") as content:
                packed.writestr(entry, content.read(), compresslevel=9)
    os.replace(partial, archive)


main()
