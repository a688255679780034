#!/usr/bin/env python3
"""Packs square PNGs into one Windows .ico, each image stored as the PNG it is.

    png_to_ico.py OUTPUT.ico IMAGE.png...
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data):
    if not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
        raise ValueError("not a PNG")
    return struct.unpack(">II", data[16:24])


def ico_of(images):
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, bodies = b"", b""
    for data in images:
        width, height = png_size(data)
        if width != height or width > 256:
            raise ValueError("an icon image is square and at most 256 pixels")
        side = 0 if width == 256 else width  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset + len(bodies))
        bodies += data
    return header + entries + bodies


def main(arguments):
    if len(arguments) < 2:
        sys.exit("usage: png_to_ico.py OUTPUT.ico IMAGE.png...")
    images = []
    for path in arguments[1:]:
        with open(path, "rb") as f:
            images.append(f.read())
    with open(arguments[0], "wb") as f:
        f.write(ico_of(images))


if __name__ == "__main__":
    main(sys.argv[1:])
