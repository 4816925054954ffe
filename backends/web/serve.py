#!/usr/bin/env python3
"""serve.py SITE [PORT]: serves the web edition's folder on 127.0.0.1 and
prints its address (port 0: any free port). Any static web server does; this
one makes sure of the wasm and script types and, as a well-set-up server
would, sends text and wasm gzipped to a browser that accepts it (the
archives are gzip files already and go as they are)."""
import functools
import gzip
import http.server
import io
import os
import sys

COMPRESSED_TYPES = ("text/", "application/wasm", "application/javascript", "application/manifest+json",
                    "image/svg+xml")


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".gz": "application/gzip"}
    gzipped = {}  # (path, mtime, size): the gzipped bytes

    def send_head(self):
        path = self.translate_path(self.path)
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if os.path.isdir(path) and not self.path.split("?")[0].endswith("/"):
            return super().send_head()  # the redirect to the folder's own address
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        kind = self.guess_type(path)
        if not accepts or not os.path.isfile(path) or not kind.startswith(COMPRESSED_TYPES):
            return super().send_head()
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns, stat.st_size)
        if key not in self.gzipped:
            with open(path, "rb") as f:
                self.gzipped[key] = gzip.compress(f.read(), compresslevel=9, mtime=0)
        body = self.gzipped[key]
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()

        return io.BytesIO(body)

    def log_message(self, *args):
        pass


site = sys.argv[1]
port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
handler = functools.partial(SiteHandler, directory=site)
with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
    print(f"Tuvonel's web edition: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()
