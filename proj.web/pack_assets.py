#!/usr/bin/env python3
"""Packs a native build's asset folder into the one file the page fetches: assets.pack.

    pack_assets.py ASSETS_DIR OUT_FILE

The format, read by pack.js:
    8 bytes   "BMPACK1\\n"
    4 bytes   the length of the index, little-endian
    the index: UTF-8 JSON, [{"path": "res/pic/hand.png", "offset": 0, "size": 1234}, ...], in path order
    the files' bytes, one after another; offsets count from the end of the index.
The file is rewritten only when its content changes, so an unchanged pack keeps its date.
"""
import json
import os
import struct
import sys


def pack(root):
    entries, blobs, offset = [], [], 0
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            full = os.path.join(folder, name)
            relative = os.path.relpath(full, root).replace(os.sep, "/")
            with open(full, "rb") as f:
                data = f.read()
            entries.append({"path": relative, "offset": offset, "size": len(data)})
            blobs.append(data)
            offset += len(data)
    index = json.dumps(entries, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
    return b"BMPACK1\n" + struct.pack("<I", len(index)) + index + b"".join(blobs), len(entries)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: pack_assets.py ASSETS_DIR OUT_FILE")
    root, out = sys.argv[1], sys.argv[2]
    if not os.path.isdir(os.path.join(root, "res")):
        sys.exit("pack_assets.py: %s holds no res/ folder" % root)
    data, count = pack(root)
    try:
        with open(out, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    temporary = out + ".part"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, out)
    print("pack_assets.py: %d files, %d bytes in %s" % (count, len(data), out))


if __name__ == "__main__":
    main()
