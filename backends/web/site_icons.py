#!/usr/bin/env python3
"""site_icons.py SITE ICON...: the page's icons, all in SITE/icons/, from
the icon files given (PNG of any size, SVG); a folder given stands for the
PNG and SVG files in it. Writes SITE/manifest.webmanifest listing them and
SITE/favicon.png, the PNG nearest 32 pixels, which index.html names."""
import json
import pathlib
import shutil
import struct
import sys


def png_size(path):
    head = path.read_bytes()[:24]
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        sys.exit(f"site_icons.py: {path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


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
