#!/usr/bin/env python3
"""serve.py SITE [PORT [HOST]]: serves the web edition's folder and prints the
address to open (port 0: any free port; host 127.0.0.1 unless given). Any
static web server does; this one makes sure of the wasm and script types and,
as a well-set-up server would, sends text and wasm gzipped to a browser that
accepts it (the archives are gzip files already and go as they are).

It is Python's own file handler with limits around it: only regular files
whose real path is inside SITE (a link out of it is not followed), no folder
listings, 400 for a path that is not one, a read timeout, a bound on open
connections and on the memory the gzipped copies take."""
import collections
import functools
import gzip
import http.server
import io
import ipaddress
import os
import socket
import sys
import threading
import urllib.parse

COMPRESSED_TYPES = ("text/", "application/wasm", "application/javascript", "application/manifest+json",
                    "image/svg+xml")
READ_TIMEOUT = float(os.environ.get("TUVONEL_SERVE_TIMEOUT", "10"))  # seconds a request may take to arrive
MAX_CONNECTIONS = int(os.environ.get("TUVONEL_SERVE_CONNECTIONS", "64"))
GZIP_CACHE_BYTES = 32 << 20   # the gzipped copies kept, all together
GZIP_LARGEST_FILE = 16 << 20  # a larger file goes as it is


class GzipCache:
    """The gzipped copies of the files last asked for, by (path, mtime, size),
    the least recently used dropped once they pass `limit` bytes together."""

    def __init__(self, limit):
        self.limit, self.held, self.kept, self.lock = limit, 0, collections.OrderedDict(), threading.Lock()

    def get(self, key, read):
        with self.lock:
            if key in self.kept:
                self.kept.move_to_end(key)
                return self.kept[key]
        body = gzip.compress(read(), compresslevel=9, mtime=0)
        with self.lock:
            if key not in self.kept and len(body) <= self.limit:
                self.kept[key] = body
                self.held += len(body)
                while self.held > self.limit:
                    self.held -= len(self.kept.popitem(last=False)[1])
        return body


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".gz": "application/gzip"}
    timeout = READ_TIMEOUT  # the socket's: a request half sent is dropped
    gzipped = GzipCache(GZIP_CACHE_BYTES)

    def send_head(self):
        try:
            raw = urllib.parse.unquote(self.path.split("?", 1)[0].split("#", 1)[0], errors="strict")
        except UnicodeDecodeError:
            raw = ""
        if not raw.startswith("/") or "\0" in raw or "\\" in raw or any(part == ".." for part in raw.split("/")):
            self.send_error(400, "Bad path")
            return None
        root = os.path.realpath(self.directory)
        path = os.path.realpath(self.translate_path(self.path))
        if os.path.commonpath([root, path]) != root:
            self.send_error(404)
            return None
        if os.path.isdir(path):
            if not raw.endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.realpath(os.path.join(path, "index.html"))
            if os.path.commonpath([root, path]) != root:
                self.send_error(404)
                return None
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        kind = self.guess_type(path)
        stat = os.stat(path)
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        try:
            if accepts and kind.startswith(COMPRESSED_TYPES) and stat.st_size <= GZIP_LARGEST_FILE:
                def read():
                    with open(path, "rb") as f:
                        return f.read()
                body, encoding = self.gzipped.get((path, stat.st_mtime_ns, stat.st_size), read), "gzip"
                file, length = io.BytesIO(body), len(body)
            else:
                file, length, encoding = open(path, "rb"), stat.st_size, None
        except OSError:
            self.send_error(404)
            return None
        self.send_response(200)
        self.send_header("Content-Type", kind)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if kind.startswith(COMPRESSED_TYPES):
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(length))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return file

    def list_directory(self, path):
        self.send_error(404)
        return None

    def log_message(self, *args):
        pass


class BoundedServer(http.server.ThreadingHTTPServer):
    """One thread a connection, at most MAX_CONNECTIONS at once: one more is
    closed as soon as it is accepted."""
    daemon_threads = True

    def __init__(self, *args, **kwargs):
        self.slots = threading.BoundedSemaphore(MAX_CONNECTIONS)
        super().__init__(*args, **kwargs)

    def process_request(self, request, client_address):
        if not self.slots.acquire(blocking=False):
            self.shutdown_request(request)
            return
        super().process_request(request, client_address)

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.slots.release()

    def handle_error(self, request, client_address):
        pass  # a client gone or timed out; nothing to tell


def address_to_open(host, port):
    """The address a browser on another machine opens: this machine's own
    address on the network when serving on every address."""
    if host in ("0.0.0.0", "::", ""):
        try:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
                probe.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the outgoing address
                host = probe.getsockname()[0]
        except OSError:
            host = socket.gethostname()
    return f"http://[{host}]:{port}/" if ":" in host else f"http://{host}:{port}/"


def is_loopback(host):
    try:
        return ipaddress.ip_address(host).is_loopback
    except ValueError:
        return host == "localhost"


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    host = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    handler = functools.partial(SiteHandler, directory=site)
    BoundedServer.address_family = socket.AF_INET6 if ":" in host else socket.AF_INET
    with BoundedServer((host, port), handler) as server:
        port = server.server_address[1]
        if not is_loopback(host):
            print(f"serve.py: serving {site} to the network on {host}:{port}: anyone who can reach this machine can "
                  "read it", file=sys.stderr, flush=True)
        print(f"Tuvonel's web edition: {address_to_open(host, port)}", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
