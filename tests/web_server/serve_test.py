#!/usr/bin/env python3
"""make web-serve's server against a small site with links out of it, a fifo,
a folder without a page, bad paths, slow clients and too many of them."""
import gzip
import http.client
import importlib
import os
import pathlib
import socket
import tarfile
import subprocess
import sys
import tempfile
import time
import unittest

SERVE = pathlib.Path(__file__).resolve().parents[2] / "backends" / "web" / "serve.py"


def load_serve():
    sys.path.insert(0, str(SERVE.parent))
    try:
        return importlib.import_module("serve")
    finally:
        sys.path.pop(0)


class Server:
    """serve.py on 127.0.0.1 and a free port, with the given limits."""

    def __init__(self, site, timeout="30", connections="64"):
        env = {**os.environ, "TUVONEL_SERVE_TIMEOUT": timeout, "TUVONEL_SERVE_CONNECTIONS": connections}
        self.process = subprocess.Popen([sys.executable, "-u", str(SERVE), str(site), "0"], env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        self.port = int(line.rsplit(":", 1)[1].strip("/\n"))
        self.said = line

    def get(self, path, headers=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            conn.request("GET", path, headers=headers or {})
            response = conn.getresponse()
            return response.status, dict(response.getheaders()), response.read()
        finally:
            conn.close()

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()
        self.process.stderr.close()


def closed_by_server(sock, within):
    """True when the server closes `sock` (sends nothing and ends) within `within` seconds."""
    sock.settimeout(within)
    try:
        return sock.recv(1) == b""
    except socket.timeout:
        return False
    except ConnectionResetError:
        return True


class SiteFixture(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        top = pathlib.Path(self.scratch.name)
        self.site = top / "site"
        (self.site / "sub").mkdir(parents=True)
        (self.site / "index.html").write_text("<title>page</title>\n" * 50)
        (self.site / "tuvonel.js").write_text("export const x = 1;\n" * 50)
        (self.site / "library.tar.gz").write_bytes(gzip.compress(b"tar" * 100))
        (self.site / "sub" / "note.txt").write_text("inside\n")
        (top / "secret.txt").write_text("outside\n")
        (top / "outside").mkdir()
        (top / "outside" / "passwd").write_text("root:x:0:0\n")
        os.symlink(top / "secret.txt", self.site / "secret.txt")
        os.symlink(top / "outside", self.site / "outside")
        os.symlink("index.html", self.site / "same.html")  # a link that stays inside is a file of the site
        os.mkfifo(self.site / "fifo")

    def tearDown(self):
        self.scratch.cleanup()


class ServesOnlyTheSite(SiteFixture):
    def test_paths(self):
        server = Server(self.site)
        try:
            self.assertEqual(server.said, f"Tuvonel's web edition: http://127.0.0.1:{server.port}/\n")
            # path, status, body (None: not checked)
            cases = [
                ("/", 200, (self.site / "index.html").read_bytes()),
                ("/index.html?clock=12:00:00", 200, (self.site / "index.html").read_bytes()),
                ("/same.html", 200, (self.site / "index.html").read_bytes()),
                ("/sub/note.txt", 200, b"inside\n"),
                ("/sub", 301, None),                   # to the folder's own address
                ("/sub/", 404, None),                  # a folder without a page: no listing
                ("/secret.txt", 404, None),            # a link to a file outside
                ("/outside/passwd", 404, None),        # through a link to a folder outside
                ("/outside/", 404, None),
                ("/fifo", 404, None),                  # not a regular file: never opened
                ("/missing", 404, None),
                ("/%00", 400, None),
                ("/index.html%00.js", 400, None),
                ("/%ff%fe", 400, None),                # not UTF-8
                ("/../secret.txt", 400, None),
                ("/sub/..%2f..%2fsecret.txt", 400, None),
                ("/sub%5c..%5csecret.txt", 400, None),
                ("http://elsewhere/index.html", 400, None),
            ]
            for path, status, body in cases:
                with self.subTest(path=path):
                    got_status, _, got_body = server.get(path)
                    self.assertEqual(got_status, status)
                    if body is not None:
                        self.assertEqual(got_body, body)
            self.assertIsNone(server.process.poll())
        finally:
            server.stop()

    def test_compression(self):
        server = Server(self.site)
        try:
            for path, kind, encoding in [("/tuvonel.js", "text/javascript", "gzip"),
                                         ("/", "text/html", "gzip"),
                                         ("/library.tar.gz", "application/gzip", None)]:
                with self.subTest(path=path):
                    _, headers, body = server.get(path, {"Accept-Encoding": "gzip"})
                    self.assertEqual(headers["Content-Type"], kind)
                    self.assertEqual(headers.get("Content-Encoding"), encoding)
                    name = path.strip("/") or "index.html"
                    self.assertEqual(gzip.decompress(body) if encoding else body, (self.site / name).read_bytes())
            _, headers, body = server.get("/tuvonel.js")
            self.assertNotIn("Content-Encoding", headers)
            self.assertEqual(body, (self.site / "tuvonel.js").read_bytes())
        finally:
            server.stop()


class SlowAndManyClients(SiteFixture):
    def test_a_half_sent_request_is_dropped(self):
        server = Server(self.site, timeout="0.5")
        try:
            with socket.create_connection(("127.0.0.1", server.port)) as slow:
                slow.sendall(b"GET / HTTP/1.1\r\nHost: x\r\n")  # and never the blank line
                self.assertTrue(closed_by_server(slow, within=10))
            self.assertEqual(server.get("/")[0], 200)
        finally:
            server.stop()

    def test_connections_past_the_bound_are_closed(self):
        server = Server(self.site, connections="4")
        held = []
        try:
            for _ in range(4):
                held.append(socket.create_connection(("127.0.0.1", server.port)))
                held[-1].sendall(b"GET / HTTP/1.1\r\n")
            time.sleep(0.5)  # the server accepts them one by one
            with socket.create_connection(("127.0.0.1", server.port)) as one_more:
                self.assertTrue(closed_by_server(one_more, within=10))
            for sock in held:
                sock.close()
            held.clear()
            for _ in range(50):  # the slots come back as their threads end
                try:
                    if server.get("/")[0] == 200:
                        break
                except (ConnectionError, http.client.HTTPException):
                    time.sleep(0.1)
            else:
                self.fail("the server never answered again")
        finally:
            for sock in held:
                sock.close()
            server.stop()


class DistributionArchive(SiteFixture):
    def test_every_file_with_its_gzipped_copy(self):
        for name in ["secret.txt", "outside", "fifo"]:  # the fixture's traps are the server's
            os.unlink(self.site / name)
        archive = pathlib.Path(self.scratch.name) / "dist.tar.gz"
        subprocess.run([sys.executable, str(SERVE.with_name("make_dist.py")), str(self.site), str(archive)],
                       check=True, stdout=subprocess.DEVNULL)
        with tarfile.open(archive) as tar:
            held = {m.name.removeprefix("tuvonel-web/"): tar.extractfile(m).read() for m in tar.getmembers()}
        for name in ["index.html", "same.html", "tuvonel.js", "sub/note.txt", "library.tar.gz"]:
            with self.subTest(name=name):
                self.assertEqual(held[name], (self.site / name).read_bytes())
        self.assertEqual(gzip.decompress(held["tuvonel.js.gz"]), held["tuvonel.js"])
        self.assertEqual(gzip.decompress(held["index.html.gz"]), held["index.html"])
        self.assertNotIn("library.tar.gz.gz", held)  # gzip already
        self.assertIn(b"Content-Encoding: gzip", held["HEADERS.txt"])
        self.assertIn(b"/service_worker.js", held["_headers"])


class GzipCacheIsBounded(unittest.TestCase):
    def test_least_recently_used_goes(self):
        cache = load_serve().GzipCache(limit=300)
        reads = []

        def reader(name):
            def read():
                reads.append(name)
                return os.urandom(120)  # gzip cannot shrink it
            return read

        for name in ["a", "b", "a", "c"]:  # a used again, so b is the oldest when c comes
            cache.get((name, 0, 120), reader(name))
        self.assertLessEqual(cache.held, 300)
        self.assertEqual(list(cache.kept), [("a", 0, 120), ("c", 0, 120)])
        self.assertEqual(reads, ["a", "b", "c"])
        cache.get(("huge", 0, 1), lambda: os.urandom(1000))  # larger than the whole bound: sent, not kept
        self.assertNotIn(("huge", 0, 1), cache.kept)


if __name__ == "__main__":
    unittest.main()
