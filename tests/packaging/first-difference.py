#!/usr/bin/env python3
"""Says where two builds of one artefact first differ.

    first-difference.py FIRST SECOND

Exits 0 when the files are the same, else prints the first differing byte
and what holds it, and exits 1: the member of a ZIP or of a Debian package
(down to the file inside its data or control archive), or the header field
or section of a Windows program.
"""
import io
import lzma
import struct
import sys
import tarfile
import zipfile


def first_offset(first, second):
    for offset, (a, b) in enumerate(zip(first, second)):
        if a != b:
            return offset
    return min(len(first), len(second))


def in_zip(data, offset):
    """The member whose local header or data holds offset."""
    with zipfile.ZipFile(io.BytesIO(data)) as packed:
        for entry in packed.infolist():
            at = entry.header_offset
            name_length, extra_length = struct.unpack_from("<HH", data, at + 26)
            if at <= offset < at + 30 + name_length + extra_length + entry.compress_size:
                return "member %s" % entry.filename
    return "the central directory"


def ar_members(data):
    members, at = [], 8  # after "!<arch>\n"
    while at + 60 <= len(data):
        name = data[at:at + 16].decode().strip().rstrip("/")
        size = int(data[at + 48:at + 58].decode().strip())
        members.append((name, at, at + 60 + size, data[at + 60:at + 60 + size]))
        at += 60 + size + (size % 2)
    return members


def in_tar(first, second):
    """The first file of two tar archives that differs, and in what."""
    with tarfile.open(fileobj=io.BytesIO(first)) as a, tarfile.open(fileobj=io.BytesIO(second)) as b:
        for one, other in zip(a.getmembers(), b.getmembers()):
            if one.name != other.name:
                return "%s, where the other has %s" % (one.name, other.name)
            for field in ("mtime", "mode", "uid", "gid", "uname", "gname", "size", "linkname"):
                if getattr(one, field) != getattr(other, field):
                    return "%s: %s %r against %r" % (one.name, field, getattr(one, field), getattr(other, field))
            if one.isfile() and a.extractfile(one).read() != b.extractfile(other).read():
                return "%s: its content" % one.name
    return "the archive's layout"


def in_deb(first, second, offset):
    for (name, start, end, content), (_, _, _, other) in zip(ar_members(first), ar_members(second)):
        if start <= offset < end:
            where = "member %s" % name
            if offset < start + 60:
                where = "the archive's header of member %s (its time, owner, mode or size)" % name
            if name.endswith(".tar.xz") and content != other:
                where += ", file " + in_tar(lzma.decompress(content), lzma.decompress(other))
            return where
    return "the archive's header"


def in_pe(data, offset):
    header = struct.unpack_from("<I", data, 0x3C)[0]
    optional = header + 24
    fields = {header + 8: "the header's time stamp (TimeDateStamp)", optional + 64: "the header's checksum"}
    for start, name in fields.items():
        if start <= offset < start + 4:
            return name
    sections = struct.unpack_from("<H", data, header + 6)[0]
    table = optional + struct.unpack_from("<H", data, header + 20)[0]
    for index in range(sections):
        name, _, _, size, start = struct.unpack_from("<8sIIII", data, table + 40 * index)
        if start <= offset < start + size:
            return "section %s" % name.rstrip(b"\0").decode()
    return "the headers"


def main():
    first_name, second_name = sys.argv[1:3]
    first, second = open(first_name, "rb").read(), open(second_name, "rb").read()
    if first == second:
        return 0
    offset = first_offset(first, second)
    if first[:4] == b"PK\x03\x04":
        holder = in_zip(first, offset)
    elif first[:8] == b"!<arch>\n":
        holder = in_deb(first, second, offset)
    elif first[:2] == b"MZ":
        holder = in_pe(first, offset)
    else:
        holder = "the file"
    context = lambda data: data[offset:offset + 16].hex(" ")
    print("%s and %s first differ at byte %d (of %d and %d), in %s:\n  %s\n  %s"
          % (first_name, second_name, offset, len(first), len(second), holder, context(first), context(second)))
    return 1


sys.exit(main())
