#!/usr/bin/env python3
"""Plants the faults of tools/mutants/mutants.txt in the game one at a time
and tells which ones the tests catch.

Each fault is applied to a scratch copy of the sources (build/mutants/tree),
never to the working tree: the copy is brought up to date with the working
tree at every start, so even a killed run leaves nothing planted for the
next one, and an interrupted run puts the file back before it exits. The
copy is built incrementally (Debug, warnings as errors, no sanitizers) in
build/mutants/build; for each fault the tests nearest to it run first
(the list's "tests" filter), and only when they all pass does the whole
suite run (ctest, without the long "soak" cases).

  python3 tools/mutants/mutants.py               every fault
  python3 tools/mutants/mutants.py ID...         only these faults
  python3 tools/mutants/mutants.py --near-only   only the nearest tests
  python3 tools/mutants/mutants.py $(cat build/mutants/survivors)
                                                 again the last run's survivors
  python3 tools/mutants/mutants.py --without=SUITE,...
                                                 also the ratio without these test suites
  python3 tools/mutants/mutants.py --check       the list still applies

--check only reads the list and the sources: every fault names an existing
file in which its snippet occurs exactly once.
"""

import os
import shutil
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LIST = os.path.join(ROOT, "tools", "mutants", "mutants.txt")
FIELDS = ("id", "file", "kind", "what", "tests", "find", "replace")
JOBS = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "4")


class ListError(Exception):
    pass


def unescape(text):
    return text.replace("\\n", "\n").replace("\\t", "\t")


def read_list(path):
    """The faults of the list, in its order: records of "key: value" lines
    separated by blank lines, "#" lines being comments."""
    mutants, record, line_of = [], {}, 0
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines + [""], start=1):
        if line.startswith("#"):
            continue
        if not line.strip():
            if record:
                missing = [k for k in FIELDS if k not in record]
                if missing:
                    raise ListError(f"{path}:{line_of}: missing {', '.join(missing)}")
                record["line"] = line_of
                mutants.append(record)
                record = {}
            continue
        key, sep, value = line.partition(": ")
        if not sep or key not in FIELDS:
            raise ListError(f"{path}:{number}: expected one of {', '.join(FIELDS)}: {line}")
        if key in record:
            raise ListError(f"{path}:{number}: {key} given twice")
        if not record:
            line_of = number
        record[key] = unescape(value) if key in ("find", "replace") else value
    return mutants


def check(mutants):
    problems, seen = [], set()
    for m in mutants:
        where = f"{m['id']} (line {m['line']})"
        if m["id"] in seen:
            problems.append(f"{where}: id given twice")
        seen.add(m["id"])
        if m["find"] == m["replace"]:
            problems.append(f"{where}: the replacement is the snippet itself")
        path = os.path.join(ROOT, m["file"])
        if not os.path.isfile(path):
            problems.append(f"{where}: no file {m['file']}")
            continue
        with open(path, encoding="utf-8") as f:
            count = f.read().count(m["find"])
        if count != 1:
            problems.append(f"{where}: snippet found {count} times in {m['file']}")
    return problems


def sync_tree(tree):
    """Copies the working tree's files (tracked and new, not ignored) into
    the scratch copy, writing only those whose bytes differ so the build
    stays incremental; files gone from the working tree go from the copy."""
    listed = subprocess.run(
        ["git", "-C", ROOT, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        check=True, capture_output=True).stdout.decode().split("\0")
    wanted = set()
    for rel in filter(None, listed):
        src = os.path.join(ROOT, rel)
        if not os.path.isfile(src) or rel.startswith("build/"):
            continue
        wanted.add(rel)
        dst = os.path.join(tree, rel)
        with open(src, "rb") as f:
            data = f.read()
        if os.path.isfile(dst):
            with open(dst, "rb") as f:
                if f.read() == data:
                    continue
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        with open(dst, "wb") as f:
            f.write(data)
        shutil.copymode(src, dst)
    for base, _, files in os.walk(tree):
        for name in files:
            rel = os.path.relpath(os.path.join(base, name), tree)
            if rel not in wanted:
                os.remove(os.path.join(base, name))


def run(cmd, log, env=None, timeout=None):
    with open(log, "w") as out:
        try:
            return subprocess.run(cmd, stdout=out, stderr=subprocess.STDOUT, env=env,
                                  timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            return -1


def test_env():
    env = dict(os.environ)
    env.update(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    return env


def interrupted(signum, _frame):
    raise KeyboardInterrupt(f"signal {signum}")


def main(argv):
    try:
        mutants = read_list(LIST)
    except ListError as e:
        print(e, file=sys.stderr)
        return 2
    problems = check(mutants)
    if "--check" in argv:
        for p in problems:
            print(p, file=sys.stderr)
        if not problems:
            print(f"{len(mutants)} faults, each snippet found once")
        return 1 if problems else 0
    if problems:
        for p in problems:
            print(p, file=sys.stderr)
        return 2
    near_only = "--near-only" in argv
    ids = [a for a in argv if not a.startswith("--")]
    unknown = set(ids) - {m["id"] for m in mutants}
    if unknown:
        print(f"no such fault: {', '.join(sorted(unknown))}", file=sys.stderr)
        return 2
    if ids:
        mutants = [m for m in mutants if m["id"] in ids]

    work = os.path.join(ROOT, "build", "mutants")
    tree, build, logs = (os.path.join(work, d) for d in ("tree", "build", "logs"))
    os.makedirs(logs, exist_ok=True)
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, interrupted)
    sync_tree(tree)
    if not os.path.isfile(os.path.join(build, "build.ninja")):
        code = run(["cmake", "-S", tree, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                    "-DEMBERKIN_WERROR=ON", "-DEMBERKIN_STRICT_ASSETS=ON", "-DEMBERKIN_BENCH=OFF"]
                   # Each fault relinks the test program: lld does it in a fraction of the time.
                   + (["-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld"] if shutil.which("ld.lld") else []),
                   os.path.join(logs, "configure.log"))
        if code:
            print(f"configure failed, see {logs}/configure.log", file=sys.stderr)
            return 2
    ninja = ["ninja", "-C", build, f"-j{JOBS}"]
    if run(ninja, os.path.join(logs, "baseline-build.log")):
        print(f"the unchanged game does not build, see {logs}/baseline-build.log", file=sys.stderr)
        return 2
    tests_bin = os.path.join(build, "tests", "emberkin_tests")
    # Left out of the whole-suite run: the long cases (minutes of random
    # input, kills mid-save, the real window), the media tool's thread test
    # (no fault here touches the media tool) and the check of this list,
    # which a planted fault fails by design.
    suite = ["ctest", "--test-dir", build, f"-j{JOBS}", "-LE", "soak", "-E",
             "^(mutant_list_test|mediagen_threads_test)$", "--stop-on-failure", "--timeout", "600"]

    # Suites left out of the "before" measurement (tests newer than it): a
    # fault they alone catch is reported as caught-new, so one run gives the
    # ratio before and after them with the same list.
    without = [w for a in argv if a.startswith("--without=") for w in a[10:].split(",") if w]
    without_filter = ":".join(f"{w}.*:*/{w}.*" for w in without)
    if without:
        suite[suite.index("-E") + 1] = ("^(mutant_list_test|mediagen_threads_test)$|(^|/)(" +
                                        "|".join(without) + ")\\.")

    def near_filter(tests):
        return f"{tests}-{without_filter}" if without else tests

    results = []
    try:
        for m in mutants:
            path = os.path.join(tree, m["file"])
            with open(path, encoding="utf-8") as f:
                original = f.read()
            started = time.time()
            log = os.path.join(logs, m["id"])
            try:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(original.replace(m["find"], m["replace"], 1))
                if run(ninja, log + ".build.log"):
                    verdict = "does-not-build"
                elif run([tests_bin, f"--gtest_filter={near_filter(m['tests'])}"],
                         log + ".near.log", env=test_env(), timeout=900):
                    verdict = "caught"
                elif without and run([tests_bin, f"--gtest_filter={without_filter}"],
                                     log + ".new.log", env=test_env(), timeout=900):
                    verdict = "caught-new"
                elif near_only:
                    verdict = "survived-near"
                elif run(suite, log + ".suite.log", env=test_env()):
                    verdict = "caught-by-suite"
                else:
                    verdict = "survived"
            finally:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(original)
            results.append((m, verdict))
            print(f"{verdict:16} {m['id']:24} {m['kind']:9} {m['what']}  "
                  f"({time.time() - started:.0f} s)", flush=True)
    except KeyboardInterrupt:
        print("interrupted; the scratch copy is restored", file=sys.stderr)
        return 130
    finally:
        # Leaves the copy's objects matching the unchanged sources.
        subprocess.run(ninja, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    with open(os.path.join(work, "survivors"), "w") as f:
        f.writelines(m["id"] + "\n" for m, v in results if not v.startswith("caught"))
    counted = [(m, v) for m, v in results if v != "does-not-build"]
    before = sum(1 for _, v in counted if v in ("caught", "caught-by-suite"))
    after = sum(1 for _, v in counted if v.startswith("caught"))
    print()
    for m, v in results:
        if not v.startswith("caught"):
            print(f"{v}: {m['id']} ({m['file']}): {m['what']}")
    if counted:
        if without:
            print(f"without {', '.join(without)}: caught {before} of {len(counted)} "
                  f"({100.0 * before / len(counted):.0f} %)")
        print(f"caught {after} of {len(counted)} ({100.0 * after / len(counted):.0f} %)")
    return 1 if any(v == "does-not-build" for _, v in results) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
