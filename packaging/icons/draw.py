#!/usr/bin/env python3
"""Writes the icon's PNGs and SVG from the hand-drawn grids beside it.

Each tuvonel-N.txt is an N x N grid of letters, one a pixel, coloured by
palette.txt. The 128-pixel icon is the 32-pixel grid with each dot drawn
4 x 4, and so is the SVG (one square a dot, so it stays sharp at any size).
Run it after changing a grid; the tests check that the PNGs match."""
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def palette():
    colours = {}
    for line in (HERE / "palette.txt").read_text().splitlines():
        letter, rgb = line.split()[:2]
        colours[letter] = bytes.fromhex(rgb) + b"\xff"
    return colours


def grid(size):
    rows = (HERE / f"tuvonel-{size}.txt").read_text().splitlines()
    assert len(rows) == size and all(len(row) == size for row in rows), size
    return rows


def png(rows, scale, colours):
    side = len(rows) * scale
    raw = b"".join(b"\0" + b"".join(colours[c] * scale for c in row) for row in rows for _ in range(scale))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def svg(rows, colours):
    side = len(rows)
    shapes = []
    for y, row in enumerate(rows):
        x = 0
        while x < side:  # one rectangle a run of one colour
            end = x
            while end < side and row[end] == row[x]:
                end += 1
            shapes.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" fill="#{colours[row[x]][:3].hex()}"/>')
            x = end
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {side} {side}" width="128" height="128" '
            f'shape-rendering="crispEdges">\n' + "\n".join(shapes) + "\n</svg>\n")


def main():
    colours = palette()
    for size in (16, 32, 48):
        (HERE / f"tuvonel-{size}.png").write_bytes(png(grid(size), 1, colours))
    (HERE / "tuvonel-128.png").write_bytes(png(grid(32), 4, colours))
    (HERE / "tuvonel.svg").write_text(svg(grid(32), colours))


if __name__ == "__main__":
    main()
