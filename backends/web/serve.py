#!/usr/bin/env python3
"""serve.py SITE [PORT]: serves the web edition's folder on 127.0.0.1 and
prints its address (port 0: any free port). Any static web server does; this
one only makes sure of the wasm and script types."""
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


site = sys.argv[1]
port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
handler = functools.partial(SiteHandler, directory=site)
with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
    print(f"Tuvonel's web edition: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()
