#!/usr/bin/env python3
"""Finishes the web build's folder into a site that works offline.

    site.py FOLDER SW_TEMPLATE [--later GLOB]...

Writes FOLDER/sw.js from SW_TEMPLATE with the build's version (a hash of every
file of the site) and two lists: the files the game needs to start, which the
worker fetches when it is installed, and every file of the build, which it
keeps once fetched. Files matching a --later pattern are left for the game to
fetch when it needs them. Then writes a Brotli (.br) and a gzip (.gz) copy of
every big compressible file, for servers that send them (web/serve.py does).
Files are named relative to FOLDER.
"""
import argparse
import fnmatch
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

COMPRESSED_TYPES = (".js", ".wasm", ".data", ".html", ".css", ".webmanifest", ".json")
# Below this a compressed copy saves less than its request headers.
MIN_COMPRESS_BYTES = 1024
# Brotli's best quality costs about 3 s a megabyte. The packaged media are
# mostly PNG, which it shrinks by 1.8 % more than quality 9 does, for five
# times the time (9.45 MB: 8.49 MB in 26 s against 8.64 MB in 5.6 s); code
# and script gain 10 % (the module: 2.50 MB in 16 s against 2.77 MB in 1 s).
BROTLI_QUALITY = {".data": "9"}
BROTLI_BEST = "11"
WORKER = "sw.js"


def site_files(folder):
    names = []
    for base, _, files in os.walk(folder):
        for f in files:
            path = os.path.relpath(os.path.join(base, f), folder).replace(os.sep, "/")
            if path == WORKER or path.endswith((".br", ".gz")):
                continue
            names.append(path)
    return sorted(names)


def version_of(folder, names):
    h = hashlib.sha256()
    for name in names:
        h.update(name.encode() + b"\0")
        with open(os.path.join(folder, name), "rb") as f:
            for chunk in iter(lambda: f.read(1 << 20), b""):
                h.update(chunk)
        h.update(b"\0")
    return h.hexdigest()[:16]


def compress(path, brotli):
    """Writes PATH.br and PATH.gz, unless they were made from PATH as it is:
    a copy carries the modification time of the file it was made from."""
    st = os.stat(path)
    for suffix in (".br", ".gz"):
        out = path + suffix
        if os.path.exists(out) and os.stat(out).st_mtime_ns == st.st_mtime_ns:
            continue
        tmp = out + ".tmp"
        if suffix == ".br":
            quality = BROTLI_QUALITY.get(os.path.splitext(path)[1], BROTLI_BEST)
            subprocess.run([brotli, "-q", quality, "--force", "--output=" + tmp, path], check=True)
        else:
            with open(path, "rb") as src, open(tmp, "wb") as raw:
                # No name or time in the header: the same input gives the same bytes.
                with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw,
                                   mtime=0) as gz:
                    shutil.copyfileobj(src, gz)
        os.utime(tmp, ns=(st.st_atime_ns, st.st_mtime_ns))
        os.replace(tmp, out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("template")
    parser.add_argument("--later", action="append", default=[],
                        help="files fetched when the game needs them (glob)")
    args = parser.parse_args()
    folder = args.folder
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"site.py: {folder}/index.html is missing")
    brotli = shutil.which("brotli")
    if not brotli:
        sys.exit("site.py: the brotli program is missing (Debian package brotli)")

    names = site_files(folder)
    start = [n for n in names if not any(fnmatch.fnmatch(n, g) for g in args.later)]
    with open(args.template, encoding="utf-8") as f:
        worker = f.read()
    for key, value in (("@VERSION@", version_of(folder, names)),
                       ("@START_FILES@", json.dumps(start, indent=1)),
                       ("@BUILD_FILES@", json.dumps(names, indent=1))):
        if key not in worker:
            sys.exit(f"site.py: {args.template} has no {key}")
        worker = worker.replace(key, value)
    tmp = os.path.join(folder, WORKER + ".tmp")
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(worker)
    os.replace(tmp, os.path.join(folder, WORKER))

    for name in names + [WORKER]:
        path = os.path.join(folder, name)
        if name.endswith(COMPRESSED_TYPES) and os.path.getsize(path) >= MIN_COMPRESS_BYTES:
            compress(path, brotli)
    return 0


if __name__ == "__main__":
    sys.exit(main())
