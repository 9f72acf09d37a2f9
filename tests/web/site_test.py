#!/usr/bin/env python3
"""The web site's build step, its little server and the icon program.

    site_test.py EMBERKIN_ICON

web/site.py on a small made-up site: the worker's version, start and build
lists, the compressed copies; web/serve.py on it: which copy goes to which
Accept-Encoding, with which headers and caching, and the byte count; the icon
program: sizes, the maskable variant and its refusals. Needs no browser.
"""
import gzip
import http.client
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SITE = os.path.join(ROOT, "web", "site.py")
SERVE = os.path.join(ROOT, "web", "serve.py")
TEMPLATE = os.path.join(ROOT, "web", "sw.js")
ICON = None

BIG_SCRIPT = ("function f(x) { return x * 2; }\n" * 400).encode()  # 12,800 bytes


def worker_lists(folder):
    with open(os.path.join(folder, "sw.js")) as f:
        text = f.read()
    version = re.search(r"var VERSION = '([0-9a-f]+)';", text).group(1)
    start = json.loads(re.search(r"var START = (\[.*?\]);", text, re.S).group(1))
    files = json.loads(re.search(r"var BUILD_FILES = (\[.*?\]);", text, re.S).group(1))
    return version, start, files


def make_site(folder):
    os.makedirs(os.path.join(folder, "stage"), exist_ok=True)
    for name, data in (("index.html", b"<!doctype html><title>t</title>"),
                       ("game.js", BIG_SCRIPT),
                       ("game.data", bytes(range(256)) * 8),
                       ("stage/stage2.data", b"s" * 4096),
                       ("pic.png", b"\x89PNG" + b"p" * 4000)):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def site(folder, *later):
    args = [sys.executable, SITE, folder, TEMPLATE]
    for g in later:
        args += ["--later", g]
    return subprocess.run(args, capture_output=True, text=True)


class SiteStep(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="emberkin-site-")
        make_site(self.dir)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def test_lists_and_version(self):
        r = site(self.dir, "stage/*")
        self.assertEqual(r.returncode, 0, r.stderr)
        version, start, files = worker_lists(self.dir)
        self.assertEqual(len(version), 16)
        self.assertEqual(files, ["game.data", "game.js", "index.html", "pic.png",
                                 "stage/stage2.data"])
        self.assertEqual(start, ["game.data", "game.js", "index.html", "pic.png"])
        # The same files give the same version; one changed byte another.
        self.assertEqual(site(self.dir, "stage/*").returncode, 0)
        self.assertEqual(worker_lists(self.dir)[0], version)
        with open(os.path.join(self.dir, "stage", "stage2.data"), "ab") as f:
            f.write(b"!")
        self.assertEqual(site(self.dir).returncode, 0)
        version2, start2, _ = worker_lists(self.dir)
        self.assertNotEqual(version2, version)
        self.assertIn("stage/stage2.data", start2)

    def test_compressed_copies(self):
        self.assertEqual(site(self.dir).returncode, 0)
        for name in ("game.js", "game.data", "stage/stage2.data", "sw.js"):
            path = os.path.join(self.dir, name)
            with open(path, "rb") as f:
                original = f.read()
            with gzip.open(path + ".gz") as f:
                self.assertEqual(f.read(), original, name)
            unpacked = subprocess.run(["brotli", "--decompress", "--stdout", path + ".br"],
                                      capture_output=True, check=True).stdout
            self.assertEqual(unpacked, original, name)
        # A second run keeps the copies of unchanged files and remakes those
        # of a changed one.
        js, data = os.path.join(self.dir, "game.js"), os.path.join(self.dir, "game.data")
        kept = {p: os.stat(p + ".br").st_ino for p in (js, data)}
        with open(data, "ab") as f:
            f.write(b"more")
        self.assertEqual(site(self.dir).returncode, 0)
        self.assertEqual(os.stat(js + ".br").st_ino, kept[js])
        self.assertNotEqual(os.stat(data + ".br").st_ino, kept[data])
        with open(data, "rb") as f, gzip.open(data + ".gz") as gz:
            self.assertEqual(gz.read(), f.read())
        # Small files and pictures are sent as they are.
        for name in ("index.html", "pic.png"):
            self.assertFalse(os.path.exists(os.path.join(self.dir, name + ".br")), name)
            self.assertFalse(os.path.exists(os.path.join(self.dir, name + ".gz")), name)

    def test_refuses_a_folder_without_page(self):
        os.remove(os.path.join(self.dir, "index.html"))
        r = site(self.dir)
        self.assertEqual(r.returncode, 1)
        self.assertIn("index.html is missing", r.stderr)


class Serving(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="emberkin-serve-")
        make_site(cls.dir)
        with open(os.path.join(cls.dir, "game.0123abcd.wasm"), "wb") as f:
            f.write(BIG_SCRIPT)
        subprocess.run([sys.executable, SITE, cls.dir, TEMPLATE], check=True)
        cls.count = os.path.join(cls.dir, "..", os.path.basename(cls.dir) + ".count")
        cls.proc = subprocess.Popen([sys.executable, SERVE, cls.dir, "0", "--count", cls.count],
                                    stdout=subprocess.PIPE, text=True)
        address = cls.proc.stdout.readline().strip()
        cls.port = int(address.rsplit(":", 1)[1].strip("/"))

    @classmethod
    def tearDownClass(cls):
        cls.proc.terminate()
        cls.proc.wait()
        shutil.rmtree(cls.dir, ignore_errors=True)
        if os.path.exists(cls.count):
            os.remove(cls.count)

    def get(self, path, headers=None):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        c.request("GET", path, headers=headers or {})
        r = c.getresponse()
        body = r.read()
        c.close()
        return r, body

    def test_encoding_by_accept_encoding(self):
        cases = [  # Accept-Encoding, Content-Encoding sent
            ("gzip, deflate, br", "br"),
            ("gzip", "gzip"),
            ("br;q=0, gzip", "gzip"),
            ("br;q=0, gzip;q=0", None),
            ("", None),
        ]
        with open(os.path.join(self.dir, "game.js"), "rb") as f:
            plain = f.read()
        for accept, coding in cases:
            r, body = self.get("/game.js", {"Accept-Encoding": accept} if accept else {})
            self.assertEqual(r.status, 200, accept)
            self.assertEqual(r.getheader("Content-Encoding"), coding, accept)
            self.assertEqual(r.getheader("Content-Type"), "text/javascript", accept)
            self.assertEqual(r.getheader("Vary"), "Accept-Encoding", accept)
            self.assertEqual(int(r.getheader("Content-Length")), len(body), accept)
            if coding == "gzip":
                body = gzip.decompress(body)
            elif coding == "br":
                body = subprocess.run(["brotli", "--decompress", "--stdout"], input=body,
                                      capture_output=True, check=True).stdout
            self.assertEqual(body, plain, accept)

    def test_caching(self):
        cases = [  # path, Cache-Control
            ("/", "no-cache"),
            ("/index.html", "no-cache"),
            ("/sw.js", "no-cache"),
            ("/game.js", "no-cache"),
            ("/game.0123abcd.wasm", "public, max-age=31536000, immutable"),
        ]
        for path, control in cases:
            r, _ = self.get(path)
            self.assertEqual(r.status, 200, path)
            self.assertEqual(r.getheader("Cache-Control"), control, path)
        r, _ = self.get("/game.0123abcd.wasm")
        self.assertEqual(r.getheader("Content-Type"), "application/wasm")
        # A page without compressed copies does not vary.
        r, _ = self.get("/index.html", {"Accept-Encoding": "br"})
        self.assertIsNone(r.getheader("Vary"))
        self.assertIsNone(r.getheader("Content-Encoding"))

    def test_not_modified(self):
        r, _ = self.get("/game.js")
        modified = r.getheader("Last-Modified")
        r, body = self.get("/game.js", {"If-Modified-Since": modified, "Accept-Encoding": "br"})
        self.assertEqual(r.status, 304)
        self.assertEqual(body, b"")
        self.assertEqual(r.getheader("Cache-Control"), "no-cache")

    def test_byte_count(self):
        r, body = self.get("/game.js", {"Accept-Encoding": "br"})
        time.sleep(0.2)
        with open(self.count) as f:
            lines = [line.split(" ") for line in f.read().splitlines()]
        last = lines[-1]
        self.assertEqual(last[1:], ["200", "/game.js"])
        self.assertGreater(int(last[0]), len(body))  # the body and the headers
        self.assertLess(int(last[0]), len(body) + 400)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


class IconProgram(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="emberkin-icon-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def icon(self, *args):
        return subprocess.run([ICON, *args], capture_output=True, text=True)

    def test_sizes(self):
        for args, size in ((("a.png",), 256), (("b.png", "192"), 192),
                           (("c.png", "512", "--maskable"), 512), (("d.png", "--maskable"), 256),
                           (("e.png", "16"), 16)):
            r = self.icon(*[os.path.join(self.dir, a) if a.endswith(".png") else a for a in args])
            self.assertEqual(r.returncode, 0, (args, r.stderr))
            self.assertEqual(png_size(os.path.join(self.dir, args[0])), (size, size), args)
        # The default size is 256, and the maskable icon is another picture.
        with open(os.path.join(self.dir, "a.png"), "rb") as f:
            plain = f.read()
        self.assertEqual(self.icon(os.path.join(self.dir, "f.png"), "256").returncode, 0)
        with open(os.path.join(self.dir, "f.png"), "rb") as f:
            self.assertEqual(f.read(), plain)
        with open(os.path.join(self.dir, "d.png"), "rb") as f:
            self.assertNotEqual(f.read(), plain)

    def test_maskable_fills_the_corners(self):
        # The plain tile's corners are clear, the maskable one's are sky.
        sys.path.insert(0, HERE)
        import browser_test
        for args, corner_alpha in (((), 0), (("--maskable",), 255)):
            path = os.path.join(self.dir, "corner.png")
            self.assertEqual(self.icon(path, "64", *args).returncode, 0)
            with open(path, "rb") as f:
                w, _, channels, px = browser_test.decode_png(f.read())
            # An opaque picture may be written without an alpha channel.
            self.assertEqual(px[3] if channels == 4 else 255, corner_alpha, args)

    def test_refusals(self):
        for args in ((), ("x.png", "0"), ("x.png", "4097"), ("x.png", "big"),
                     ("x.png", "64", "65"), ("x.png", "64abc")):
            r = self.icon(*args)
            self.assertEqual(r.returncode, 2, args)
            self.assertIn("usage: emberkin_icon OUTPUT.png [SIZE] [--maskable]", r.stderr, args)
        r = self.icon(os.path.join(self.dir, "no", "such", "folder.png"))
        self.assertEqual(r.returncode, 1)
        self.assertIn("cannot write", r.stderr)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    ICON = os.path.abspath(sys.argv.pop(1))
    unittest.main()
