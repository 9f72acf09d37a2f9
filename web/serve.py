#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1 only.

    serve.py FOLDER [PORT] [--count FILE]

PORT 0 picks a free port. --count appends a line "BYTES STATUS PATH" to FILE
for every response (headers and body as sent), for tests that weigh what
went over the wire. The first line printed is the page's address. Files
are sent with their right types (application/wasm among them) and, where the
build wrote one, as their Brotli (FILE.br) or gzip (FILE.gz) copy to a browser
that accepts it, with Content-Encoding and Vary: Accept-Encoding. Caching:
names carrying a content hash (NAME.0123abcd.EXT, 8 or more hex digits) never
change and are kept for a year (immutable); every other file, the page and
the offline worker among them, is checked again at each use (no-cache, with
Last-Modified).
"""
import email.utils
import functools
import http.server
import os
import re
import sys

HASHED = re.compile(r"\.[0-9a-f]{8,}\.[A-Za-z0-9]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings a browser accepts (q=0 excluded)."""
    codings = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        if not fields[0]:
            continue
        q = 1.0
        for f in fields[1:]:
            if f.startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if q > 0:
            codings.add(fields[0].lower())
    return codings


class Handler(http.server.SimpleHTTPRequestHandler):
    count_file = None
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".png": "image/png",
        ".css": "text/css",
        ".html": "text/html; charset=utf-8",
        ".webmanifest": "application/manifest+json",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not self.path.split("?", 1)[0].endswith("/") or not os.path.isfile(index):
                return super().send_head()
            path = index
        if not os.path.isfile(path):
            return super().send_head()
        sent, coding = path, None
        codings = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in codings and os.path.isfile(path + suffix):
                sent, coding = path + suffix, name
                break
        compressible = any(os.path.isfile(path + s) for _, s in ENCODINGS)
        try:
            f = open(sent, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        try:
            st = os.fstat(f.fileno())
            modified = int(os.path.getmtime(path))
            since = self.headers.get("If-Modified-Since")
            if since and "If-None-Match" not in self.headers:
                try:
                    when = email.utils.parsedate_to_datetime(since).timestamp()
                except (TypeError, ValueError, IndexError, OverflowError):
                    when = None
                if when is not None and modified <= when:
                    self.send_response(304)
                    self.send_caching(path, compressible)
                    self.end_headers()
                    f.close()
                    return None
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            if coding:
                self.send_header("Content-Encoding", coding)
            self.send_header("Content-Length", str(st.st_size))
            self.send_header("Last-Modified", self.date_time_string(modified))
            self.send_caching(path, compressible)
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise

    def end_headers(self):
        self.header_bytes = sum(len(b) for b in getattr(self, "_headers_buffer", [])) + 2
        super().end_headers()

    def copyfile(self, source, outputfile):
        sent = 0
        while True:
            chunk = source.read(1 << 16)
            if not chunk:
                break
            outputfile.write(chunk)
            sent += len(chunk)
        self.body_bytes = sent

    def log_request(self, code="-", size="-"):
        self.status = code

    def handle_one_request(self):
        self.header_bytes = self.body_bytes = 0
        self.status = None
        super().handle_one_request()
        if self.count_file and self.status is not None:
            status = getattr(self.status, "value", self.status)
            with open(self.count_file, "a") as f:
                f.write(f"{self.header_bytes + self.body_bytes} {status} {self.path}\n")

    def send_caching(self, path, compressible):
        if compressible:
            self.send_header("Vary", "Accept-Encoding")
        if HASHED.search(os.path.basename(path)):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")

    def log_message(self, format, *args):
        pass


def main():
    args = sys.argv[1:]
    if "--count" in args:
        i = args.index("--count")
        if i + 1 >= len(args):
            sys.exit(__doc__)
        Handler.count_file = args[i + 1]
        del args[i:i + 2]
    if not args or len(args) > 2:
        sys.exit(__doc__)
    folder = args[0]
    try:
        port = int(args[1]) if len(args) > 1 else 8080
    except ValueError:
        sys.exit(f"serve.py: bad port {args[1]!r}")
    if not os.path.isdir(folder):
        sys.exit(f"serve.py: {folder} is not a folder")
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
