"""A compiler message about a header names the header's own file under src/,
as the layers' include folders are the source folders themselves.

    python3 tests/cmake/diagnostics_path_test.py BUILD_DIR SOURCE_DIR
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile

build, source = sys.argv[1], os.path.realpath(sys.argv[2])
commands = json.load(open(os.path.join(build, "compile_commands.json")))
# One file of each layer's library, compiled as the build compiles it.
wanted = ("/src/engine/", "/src/data/", "/src/assets/", "/src/framework/", "/src/app/")
failures = 0
for layer in wanted:
    entry = next(c for c in commands if layer in c["file"] and c["file"].endswith(".cpp"))
    with tempfile.TemporaryDirectory() as tmp:
        # A name taken before the header declares it: the error is the header's.
        probe = os.path.join(tmp, "probe.cpp")
        with open(probe, "w") as f:
            f.write("namespace ek { using Clock = int; }\n#include \"engine/Clock.h\"\n")
        args = shlex.split(entry["command"])
        out = []
        skip = False
        for a in args:
            if skip:
                skip = False
                continue
            if a in ("-o", "-MF", "-MT", "-MQ"):
                skip = True
                continue
            if a in ("-c", "-MD") or a == entry["file"]:
                continue
            out.append(a)
        out += ["-fsyntax-only", probe]
        run = subprocess.run(out, cwd=entry["directory"], capture_output=True, text=True)
        header = os.path.join(source, "src", "engine", "Clock.h") + ":"
        named = [l for l in run.stderr.splitlines() if "error" in l]
        if run.returncode == 0 or not named or not named[0].startswith(header):
            print(f"FAIL ({layer}): the first error should name {header}")
            print(run.stderr[:600])
            failures += 1
sys.exit(1 if failures else 0)
