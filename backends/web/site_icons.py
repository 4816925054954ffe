#!/usr/bin/env python3
"""site_icons.py SITE ICON...: the page's icons, all in SITE/icons/, from
the icon files given (PNG of any size, SVG); a folder given stands for the
PNG and SVG files in it. Writes SITE/manifest.webmanifest listing them and
SITE/favicon.png, the PNG nearest 32 pixels, which index.html names.

Browsers install an app only with an icon of 144 pixels or more: when the
largest PNG is smaller, it is also enlarged by whole steps (each pixel a
square of pixels, so pixel art stays sharp) to the first size past 144
and the last up to 512. The PNG
reading and writing here is the little of it that takes (8-bit RGB, RGBA
or palette, not interlaced): Python has no image library of its own."""
import json
import zlib
import pathlib
import shutil
import struct
import sys


def png_size(path):
    head = path.read_bytes()[:24]
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        sys.exit(f"site_icons.py: {path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


def png_rows(path):
    """The size and pixels (rows of RGBA bytes) of a PNG; None for one of
    another kind than 8-bit RGB, RGBA or palette, not interlaced."""
    data, chunks, at = path.read_bytes(), {}, 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks[kind] = chunks.get(kind, b"") + data[at + 8:at + 8 + length]
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    channels = {2: 3, 6: 4, 3: 1}.get(colour)
    if depth != 8 or channels is None or interlace:
        return None
    raw, stride, rows, previous = zlib.decompress(chunks[b"IDAT"]), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + left) & 255
            elif kind == 2: line[i] = (line[i] + up) & 255
            elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        if colour == 3:
            palette, alpha = chunks[b"PLTE"], chunks.get(b"tRNS", b"")
            line = bytearray(b"".join(palette[3 * c:3 * c + 3] + bytes([alpha[c] if c < len(alpha) else 255]) for c in line))
        elif colour == 2:
            line = bytearray(b"".join(line[i:i + 3] + b"\xff" for i in range(0, stride, 3)))
        rows.append(bytes(line))
    return width, height, rows


def write_enlarged_png(source, size, out):
    """The enlarged PNG's width and height; None for a PNG of another kind."""
    decoded = png_rows(source)
    if decoded is None:
        return None
    width, height, rows = decoded
    step = size // max(width, height)
    big = [b"".join(row[x:x + 4] * step for x in range(0, len(row), 4)) for row in rows for _ in range(step)]
    raw = b"".join(b"\0" + row for row in big)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    out.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width * step, height * step, 8, 6, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    return width * step, height * step


site = pathlib.Path(sys.argv[1])
sources = []
for given in map(pathlib.Path, sys.argv[2:]):
    sources += sorted(p for p in given.iterdir() if p.suffix in (".png", ".svg")) if given.is_dir() else [given]
if not sources:
    sys.exit("site_icons.py: no icon files")

icons_dir = site / "icons"
shutil.rmtree(icons_dir, ignore_errors=True)
icons_dir.mkdir(parents=True)
icons, pngs = [], []
for source in sources:
    if source.suffix == ".svg":
        shutil.copyfile(source, icons_dir / source.name)
        icons.append({"src": f"icons/{source.name}", "sizes": "any", "type": "image/svg+xml"})
        continue
    width, height = png_size(source)
    name = f"tuvonel-{width}x{height}.png"
    shutil.copyfile(source, icons_dir / name)
    icons.append({"src": f"icons/{name}", "sizes": f"{width}x{height}", "type": "image/png"})
    pngs.append((abs(width - 32), -width, icons_dir / name))
if not pngs:
    sys.exit("site_icons.py: no PNG icon for the favicon")
largest = max(pngs, key=lambda png: -png[1])
if -largest[1] < 144:
    side = -largest[1]
    for step in sorted({-(-144 // side), max(512 // side, -(-144 // side))}):
        out = icons_dir / f"tuvonel-{side * step}.png"
        enlarged = write_enlarged_png(largest[2], side * step, out)
        if enlarged is None:
            print(f"site_icons.py: {largest[2].name} cannot be enlarged here; the page will not install", file=sys.stderr)
            break
        width, height = enlarged
        out.rename(icons_dir / f"tuvonel-{width}x{height}.png")
        icons.append({"src": f"icons/tuvonel-{width}x{height}.png", "sizes": f"{width}x{height}", "type": "image/png"})
shutil.copyfile(min(pngs)[2], site / "favicon.png")

manifest = {
    "name": "Tuvonel",
    "short_name": "Tuvonel",
    "description": "A reference browser for texts and examples about programming the PC",
    "start_url": "./",
    "scope": "./",
    "display": "standalone",
    "background_color": "#000000",
    "theme_color": "#000000",
    "icons": icons,
}
(site / "manifest.webmanifest").write_text(json.dumps(manifest, indent=2) + "\n")
