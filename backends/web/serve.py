#!/usr/bin/env python3
"""serve.py SITE [PORT]: serves the web edition's folder on localhost and
prints its address. Any static web server does; this one only adds the
wasm type for older Pythons."""
import functools
import http.server
import sys

site = sys.argv[1]
port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=site)
handler.func.extensions_map = {**handler.func.extensions_map, ".wasm": "application/wasm", ".js": "text/javascript"}
with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
    print(f"Tuvonel's web edition: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()
