#!/usr/bin/env python3
"""make_dist.py SITE ARCHIVE: the site as one .tar.gz for any static host. Each
text and wasm file gets a gzipped copy beside it (NAME.gz, for hosts that send
precompressed files, as nginx's gzip_static does); the archives, gzip files
already, go as they are. HEADERS.txt says what to send, for nginx and for
hosts that read a `_headers` file; `_headers` itself is the second form."""
import gzip
import io
import pathlib
import sys
import tarfile

COMPRESSED = (".html", ".js", ".css", ".wasm", ".txt", ".webmanifest", ".svg", ".json")

HEADERS = """\
The site is static files only. Any host serves it; over https the page also
starts offline and installs as an app (service workers need https, or
localhost). What to send:

  *.wasm                 Content-Type: application/wasm
  *.js                   Content-Type: text/javascript
  manifest.webmanifest   Content-Type: application/manifest+json
  service_worker.js      Cache-Control: no-cache   (a new build is found at once)
  NAME, when NAME.gz is beside it and the browser accepts gzip:
                         the bytes of NAME.gz, with Content-Encoding: gzip and
                         Vary: Accept-Encoding, and NAME's own Content-Type
  library.tar.gz, start.tar.gz: as they are (no Content-Encoding: they are the
                         files the page asks for, not a compressed transfer)

nginx:

  location / { gzip_static on; }
  location = /service_worker.js { gzip_static on; add_header Cache-Control no-cache; }
  (and `application/wasm wasm;` in mime.types where it is missing)

A host that reads `_headers` (one is in this folder):

/service_worker.js
  Cache-Control: no-cache
/*.wasm
  Content-Type: application/wasm
"""


def main():
    site, archive = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    files = sorted(p for p in site.rglob("*") if p.is_file())
    with tarfile.open(archive, "w:gz") as tar:
        def add(name, data):
            info = tarfile.TarInfo(f"tuvonel-web/{name}")
            info.size, info.mode, info.mtime = len(data), 0o644, 0
            tar.addfile(info, io.BytesIO(data))

        for path in files:
            name, data = path.relative_to(site).as_posix(), path.read_bytes()
            add(name, data)
            if path.suffix in COMPRESSED:
                add(f"{name}.gz", gzip.compress(data, compresslevel=9, mtime=0))
        add("HEADERS.txt", HEADERS.encode())
        add("_headers", HEADERS.split("A host that reads `_headers` (one is in this folder):\n\n", 1)[1].encode())
    print(f"{archive}: the site for a static host (HEADERS.txt inside says what to send)")


if __name__ == "__main__":
    main()
