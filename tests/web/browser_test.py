#!/usr/bin/env python3
"""The web build in a real browser, played by touch.

    browser_test.py WEB_FOLDER [OUTPUT_DIR]

Serves WEB_FOLDER (build/web) on 127.0.0.1, opens it with "?trace" in headless
Chromium, driven through the DevTools protocol over a pipe (Python's standard
library only), and with real touch events plays: welcome screen, island map,
comic, level list, level 1 with its 32 eggs, the summary. Then it reloads the
page and checks that the progress survived in IndexedDB: stage 1 leads
straight to its level list (no comic again) and level 2 is open. On the way:
sound runs after the first touch, a hidden tab runs no frames, and a broken
record is kept aside while the game starts afresh. Every step is checked in
the game's trace (JSON lines on the console) and in pixels of screenshots.

Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium). Every wait is
bounded; on a failure the last screenshot and the console are kept in
OUTPUT_DIR.
"""
import base64
import fcntl
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
WIDTH, HEIGHT = 1280, 720
TOLERANCE = 48


class Failure(Exception):
    pass


def find_chromium():
    configured = os.environ.get("EMBERKIN_CHROMIUM")
    if configured:
        return configured
    for name in ("chromium", "chromium-browser", "google-chrome", "chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


def decode_png(data):
    """Pixels of an 8-bit RGB or RGBA, non-interlaced PNG as (w, h, channels, bytes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("the screenshot is not a PNG")
    pos, idat, w = 8, [], 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise Failure(f"unexpected PNG format (depth {depth}, colour {colour})")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = w * channels
    out = bytearray(h * stride)
    prev = bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return w, h, channels, bytes(out)


class Browser:
    """Chromium with the DevTools protocol on fds 3 (its input) and 4 (its output)."""

    def __init__(self, chromium, profile, log):
        to_r, to_w = os.pipe()
        from_r, from_w = os.pipe()
        args = [chromium, "--headless=new", "--remote-debugging-pipe",
                "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-default-apps",
                "--disable-extensions", "--disable-features=Translate,MediaRouter",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--metrics-recording-only", "--password-store=basic", "--mute-audio",
                f"--window-size={WIDTH},{HEIGHT}", f"--user-data-dir={profile}"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to start as root otherwise
        args.append("about:blank")

        # Above any descriptor the child is to have, so that placing one on 3
        # or 4 cannot overwrite the other.
        child_in = fcntl.fcntl(to_r, fcntl.F_DUPFD, 10)
        child_out = fcntl.fcntl(from_w, fcntl.F_DUPFD, 10)

        def wire():
            os.dup2(child_in, 3)
            os.dup2(child_out, 4)

        self.proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                     pass_fds=(3, 4), preexec_fn=wire)
        for fd in (to_r, from_w, child_in, child_out):
            os.close(fd)
        self.out = os.fdopen(to_w, "wb", buffering=0)
        self.inp = os.fdopen(from_r, "rb", buffering=0)
        self.next_id = 0
        self.lock = threading.Condition()
        self.replies = {}
        self.events = []
        self.console = []
        self.session = None
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        buf = b""
        while True:
            chunk = self.inp.read(65536)
            if not chunk:
                break
            buf += chunk
            while b"\0" in buf:
                raw, buf = buf.split(b"\0", 1)
                msg = json.loads(raw)
                with self.lock:
                    if "id" in msg:
                        self.replies[msg["id"]] = msg
                    elif msg.get("method") == "Runtime.consoleAPICalled":
                        args = msg["params"].get("args", [])
                        text = " ".join(str(a.get("value", a.get("description", ""))) for a in args)
                        self.console.append(text)
                    else:
                        self.events.append(msg)
                    self.lock.notify_all()
        with self.lock:
            self.lock.notify_all()

    def call(self, method, params=None, session=True, timeout=60):
        with self.lock:
            self.next_id += 1
            mid = self.next_id
        msg = {"id": mid, "method": method, "params": params or {}}
        if session and self.session:
            msg["sessionId"] = self.session
        self.out.write(json.dumps(msg).encode() + b"\0")
        deadline = time.time() + timeout
        with self.lock:
            while mid not in self.replies:
                left = deadline - time.time()
                if left <= 0 or self.proc.poll() is not None:
                    raise Failure(f"no answer from Chromium to {method}")
                self.lock.wait(min(left, 0.5))
            reply = self.replies.pop(mid)
        if "error" in reply:
            raise Failure(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def attach(self):
        targets = self.call("Target.getTargets", session=False)["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": page["targetId"], "flatten": True},
                                 session=False)["sessionId"]

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=5)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


class WebTest:
    def __init__(self, browser, address, out):
        self.b = browser
        self.address = address
        self.out = out
        self.shot = None
        self.report = ""
        self.started = time.time()
        self.timings = []
        self.mark = time.time()
        self.since = 0  # console lines before this belong to an earlier page

    # --- the trace on the console ---------------------------------------------
    def trace(self):
        with self.b.lock:
            lines = self.b.console[self.since:]
        events = []
        for line in lines:
            if line.startswith('{"t":'):
                try:
                    events.append(json.loads(line))
                except ValueError:
                    pass
        return events

    def scenes(self):
        return [e["name"] for e in self.trace() if e.get("ev") == "scene"]

    def wait_trace(self, what, seconds, test, seen=0):
        """The first trace line after the first `seen` ones that passes `test`."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            for e in self.trace()[seen:]:
                if test(e):
                    return e
            self.check_alive()
            time.sleep(0.2)
        raise Failure(f"no {what} in the trace after {seconds}s")

    def wait_until(self, what, seconds, expression):
        """Until the page's `expression` is true."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            self.check_alive()
            if self.evaluate(expression):
                return
            time.sleep(0.2)
        raise Failure(f"{what} not true after {seconds}s")

    # --- pixels -------------------------------------------------------------------
    def grab(self):
        data = base64.b64decode(self.b.call("Page.captureScreenshot", {"format": "png"})["data"])
        self.shot_png = data
        self.shot = decode_png(data)

    def pixel(self, x, y):
        w, h, ch, px = self.shot
        sx, sy = x * w // WIDTH, y * h // HEIGHT
        i = (sy * w + sx) * ch
        return tuple(px[i:i + 3])

    @staticmethod
    def near(got, want):
        return all(abs(g - v) <= TOLERANCE for g, v in zip(got, want))

    def matches(self, probes):
        self.grab()
        ok, report = True, []
        for x, y, r, g, b in probes:
            got = self.pixel(x, y)
            report.append(f"({x},{y})={list(got)} want [{r},{g},{b}]")
            ok = ok and self.near(got, (r, g, b))
        self.report = "; ".join(report)
        return ok

    def save_shot(self, name):
        with open(os.path.join(self.out, name + ".png"), "wb") as f:
            f.write(self.shot_png)

    def check_alive(self):
        if self.b.proc.poll() is not None:
            raise Failure("Chromium ended")
        with self.b.lock:
            crashed = [e for e in self.b.events if e.get("method") in
                       ("Inspector.targetCrashed", "Runtime.exceptionThrown")]
        if crashed:
            raise Failure(f"the page failed: {json.dumps(crashed[0])[:600]}")

    def expect(self, name, seconds, probes, tap=None, retap=4.0):
        """Polls screenshots until every probe shows its colour. With `tap`, taps
        there first, and again every `retap` seconds while the screen has not
        come (a screen may still be sliding its buttons in)."""
        deadline = time.time() + seconds
        again = 0.0
        while True:
            self.check_alive()
            if tap and time.time() >= again:
                self.tap(*tap)
                again = time.time() + retap
                time.sleep(0.3)
            if self.matches(probes):
                self.ok(name)
                return
            if time.time() >= deadline:
                raise Failure(f"{name} not shown after {seconds}s: {self.report}")
            time.sleep(0.25)

    # --- touch --------------------------------------------------------------------
    def tap(self, x, y):
        self.b.call("Input.dispatchTouchEvent",
                    {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 1}]})
        time.sleep(0.05)
        self.b.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def key(self, key, code):
        """A key pressed and released, as the page's DOM events (the DevTools
        key events do not reach a headless page's window listeners here)."""
        for kind in ("keydown", "keyup"):
            self.evaluate(f"window.dispatchEvent(new KeyboardEvent('{kind}',"
                          f" {{key: '{key}', code: '{code}', bubbles: true, cancelable: true}}))")

    def wait_scene(self, index, scene, seconds):
        """Waits for the scene switch number `index` (counted from 0) and checks its scene."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            self.check_alive()
            got = self.scenes()
            if len(got) > index:
                if got[index] != scene:
                    raise Failure(f"{got[index]} came instead of {scene}")
                return
            time.sleep(0.1)
        raise Failure(f"{scene} not reached after {seconds}s")

    def tap_until_scene(self, x, y, scene, seconds, retap=4.0):
        """Taps until the game reports the scene `scene` (a screen may still be
        sliding its buttons in and ignore a tap); any other scene fails."""
        before = len(self.scenes())
        deadline = time.time() + seconds
        while time.time() < deadline:
            self.tap(x, y)
            again = time.time() + retap
            while time.time() < again:
                self.check_alive()
                new = self.scenes()[before:]
                if new:
                    if new[0] != scene:
                        raise Failure(f"{new[0]} came instead of {scene}")
                    return
                time.sleep(0.1)
        raise Failure(f"{scene} not reached after {seconds}s")

    def tap_until(self, x, y, name, seconds, probes, retap=4.0):
        self.expect(name, seconds, probes, tap=(x, y), retap=retap)

    def ok(self, name):
        now = time.time()
        self.timings.append((name, now - self.mark))
        print(f"ok: {name} ({now - self.mark:.1f}s)", flush=True)
        self.mark = now
        self.save_shot(name)

    def wait_stored(self):
        """The store is written through to IndexedDB asynchronously."""
        self.wait_until("the store written through to IndexedDB", 30,
                        "!!(Module.storeSync && !Module.storeSync.running"
                        " && !Module.storeSync.again)")

    def set_hidden(self, hidden):
        """What the browser does when the tab goes to the background or back."""
        state = "hidden" if hidden else "visible"
        self.evaluate(
            f"Object.defineProperty(document, 'hidden', {{value: {str(hidden).lower()},"
            f" configurable: true}});"
            f"Object.defineProperty(document, 'visibilityState', {{value: '{state}',"
            f" configurable: true}});"
            "document.dispatchEvent(new Event('visibilitychange'));")

    def evaluate(self, expression):
        r = self.b.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return r.get("result", {}).get("value")

    # --- the walk -------------------------------------------------------------------
    def run(self):
        b = self.b
        b.call("Page.enable")
        b.call("Runtime.enable")
        b.call("Emulation.setDeviceMetricsOverride",
               {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})
        b.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        b.call("Page.navigate", {"url": self.address + "?trace"})

        welcome = [(1200, 40, 102, 187, 254), (130, 330, 97, 197, 68), (640, 300, 136, 120, 167)]
        self.wait_trace("welcome screen", 180,
                        lambda e: e.get("ev") == "scene" and e["name"] == "screens.WelcomeScreen")
        self.expect("welcome", 90, welcome)
        # The page is the canvas, stretched over the whole view; the download
        # cover is gone.
        layout = self.evaluate(
            "JSON.stringify([innerWidth, innerHeight, canvas.clientWidth, canvas.clientHeight,"
            " document.getElementById('download').classList.contains('hidden'), document.title])")
        w, h, cw, ch, covered_gone, title = json.loads(layout)
        if (cw, ch) != (w, h) or not covered_gone or title != "Emberkin":
            raise Failure(f"page layout: view {w}x{h}, canvas {cw}x{ch}, "
                          f"download cover hidden: {covered_gone}, title {title!r}")

        stage_map = [(75, 615, 255, 255, 255), (1205, 615, 50, 128, 210)]
        self.tap_until_scene(185, 330, "screens.StageScreen", 60)
        self.expect("stage_map", 60, stage_map)
        # The first touch was the gesture that lets the page start its sound.
        sound = self.evaluate("Module.SDL2 && Module.SDL2.audioContext ?"
                              " Module.SDL2.audioContext.state : 'none'")
        if sound != "running":
            raise Failure(f"the sound did not start after the first touch: {sound}")
        self.tap_until_scene(600, 225, "screens.ComicScreen", 60)
        # The cream page beside the panels (which come by themselves).
        comic_page = [(140, 420, 254, 244, 209), (1140, 230, 255, 244, 202)]
        self.expect("comic", 60, comic_page)
        # A tap shows the next panel at once; tap until the Next button is there.
        next_button = [(1205, 615, 255, 255, 255), (955, 555, 46, 28, 18)]
        self.tap_until(640, 360, "comic_next", 90, next_button)
        level_list = [(475, 165, 111, 180, 73), (600, 225, 130, 135, 145)]
        self.tap_until_scene(1205, 615, "screens.LevelScreen", 60)
        self.expect("level_list", 60, level_list)
        self.tap_until_scene(475, 165, "gameplay.GamePlayS01L01", 60)
        self.expect("tutorial", 60, [(955, 555, 255, 255, 255)])
        # A second tap on Close would land on an egg: only if the first was lost.
        self.tap_until(955, 555, "field", 40, [(1205, 615, 246, 154, 43)], retap=15)
        for c in range(8):
            for r in range(4):
                # Centre of the egg (70 x 88 at scale 1.2) whose corner is on the grid.
                self.tap(100 * c + 255 + 42, 120 * r + 180 + 53)
                time.sleep(0.08)
        summary = [(640, 300, 233, 219, 189), (500, 380, 231, 218, 188)]
        self.expect("summary", 90, summary)
        self.wait_trace("completed summary", 30,
                        lambda e: e.get("ev") == "summary" and e.get("complete") is True)
        self.wait_trace("save", 30, lambda e: e.get("ev") == "save" and e.get("ok") is True)
        self.wait_stored()
        self.ok("stored")

        scenes_before = self.scenes()
        for want in ("screens.WelcomeScreen", "screens.StageScreen", "screens.ComicScreen",
                     "screens.LevelScreen", "gameplay.GamePlayS01L01"):
            if want not in scenes_before:
                raise Failure(f"{want} missing from the trace's scenes: {scenes_before}")

        # A new page: the progress comes back from IndexedDB.
        with b.lock:
            self.since = len(b.console)
        b.call("Page.reload", {"ignoreCache": True})
        self.wait_trace("welcome screen after the reload", 180,
                        lambda e: e.get("ev") == "scene" and e["name"] == "screens.WelcomeScreen")
        self.expect("welcome_again", 90, welcome)
        # A hidden tab is the application in the background: not one frame
        # runs and the game's clock stands still until the tab is shown again.
        hidden_at = time.time()
        self.set_hidden(True)
        time.sleep(3)
        self.set_hidden(False)
        away_ms = (time.time() - hidden_at) * 1000
        hidden = self.wait_trace("hidden tab", 10,
                                 lambda e: e.get("ev") == "visibility" and e["hidden"] is True)
        shown = self.wait_trace("shown tab", 10,
                                lambda e: e.get("ev") == "visibility" and e["hidden"] is False)
        if away_ms < 2500 or shown["frame"] != hidden["frame"] or shown["t"] - hidden["t"] > 100:
            raise Failure(f"the game ran in the background ({away_ms:.0f} ms away): "
                          f"hidden {hidden}, shown {shown}")
        self.expect("shown_again", 30, welcome)
        self.tap_until_scene(185, 330, "screens.StageScreen", 60)
        self.expect("stage_map_again", 60, stage_map)
        # Stage 1's comic has been shown: its level list comes straight away
        # (any other scene fails here), level 1 with its flames, level 2 open
        # (green, no longer the locked grey of level 3).
        self.tap_until_scene(600, 225, "screens.LevelScreen", 60)
        self.expect("level_list_again", 60,
                    [(230, 300, 75, 168, 50), (740, 225, 130, 135, 145), (600, 225, 74, 165, 49)])
        if "screens.ComicScreen" in self.scenes():
            raise Failure("the comic was shown again after the reload")

        # An unreadable record is kept aside, and the game starts afresh.
        self.evaluate("FS.writeFile('/store/Solvane-Emberkin-Android.json', '{\"myBest');"
                      "Module.storeSync = {running: true, again: false};"
                      "FS.syncfs(false, function () { Module.storeSync.running = false; });")
        self.wait_stored()
        with b.lock:
            self.since = len(b.console)
        b.call("Page.reload", {"ignoreCache": True})
        self.wait_trace("welcome screen after the broken record", 180,
                        lambda e: e.get("ev") == "scene" and e["name"] == "screens.WelcomeScreen")
        files = json.loads(self.evaluate("JSON.stringify(FS.readdir('/store'))"))
        kept = self.evaluate("FS.readFile('/store/Solvane-Emberkin-Android.json.corrupt',"
                             " {encoding: 'utf8'})")
        if kept != '{"myBest':
            raise Failure(f"the broken record was not kept aside: {files}")
        self.tap_until_scene(185, 330, "screens.StageScreen", 60)
        self.tap_until_scene(600, 225, "screens.ComicScreen", 60)
        self.expect("comic_afresh", 60, comic_page)

        # Only Escape and Backspace are the back key; other keys are the browser's.
        before = len(self.scenes())
        self.key("a", "KeyA")
        time.sleep(1.5)
        if len(self.scenes()) != before:
            raise Failure(f"a letter key changed the scene: {self.scenes()[before:]}")
        self.key("Escape", "Escape")
        self.wait_scene(before, "screens.LevelScreen", 20)
        # Back keys wait while a screen loads: press the next one once it shows.
        self.expect("level_list_by_key", 60, level_list)
        self.key("Backspace", "Backspace")
        self.wait_scene(before + 1, "screens.StageScreen", 20)
        self.ok("back_keys")

        print("timings: " + ", ".join(f"{n} {t:.1f}s" for n, t in self.timings))


class Server:
    """web/serve.py on a free port (the same one again after a stop), with
    every response's bytes counted into `count_file` if one is given."""

    def __init__(self, folder, count_file=None):
        self.folder, self.count_file = folder, count_file
        self.proc = None
        self.port = 0

    def start(self):
        args = [sys.executable, os.path.join(ROOT, "web", "serve.py"), self.folder, str(self.port)]
        if self.count_file:
            args += ["--count", self.count_file]
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, text=True)
        address = self.proc.stdout.readline().strip()
        if not address.startswith("http://127.0.0.1:"):
            raise Failure(f"the server did not start: {address!r}")
        self.port = int(address.rsplit(":", 1)[1].strip("/"))
        return address

    def stop(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait()
            self.proc = None


def run_test(folder, out, required, make_test, server=None):
    """Serves `folder`, opens Chromium and runs make_test(browser, address,
    out, server).run(); returns the exit code."""
    chromium = find_chromium()
    if not chromium:
        print("SKIP: no chromium on PATH (set EMBERKIN_CHROMIUM)")
        return 77
    for f in required:
        if not os.path.isfile(os.path.join(folder, f)):
            print(f"FAIL: {folder}/{f} is missing: run scripts/web.sh first")
            return 1
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    server = server or Server(folder)
    browser = None
    profile = tempfile.mkdtemp(prefix="emberkin-chromium-")
    log = open(os.path.join(out, "chromium.log"), "wb")
    test = None
    code = 1
    started = time.time()
    try:
        address = server.start()
        print(f"serving {folder} at {address}")
        browser = Browser(chromium, profile, log)
        browser.attach()
        test = make_test(browser, address, out, server)
        test.run()
        print(f"PASS ({time.time() - started:.0f}s)")
        code = 0
    except Failure as e:
        print(f"FAIL: {e}")
        if test and test.shot:
            test.save_shot("failed")
            print(f"  last screenshot: {out}/failed.png")
    finally:
        if browser:
            with browser.lock:
                console = list(browser.console)
            with open(os.path.join(out, "console.log"), "w") as f:
                f.write("\n".join(console) + "\n")
            browser.close()
        server.stop()
        log.close()
        shutil.rmtree(profile, ignore_errors=True)
        print(f"  console: {out}/console.log, Chromium: {out}/chromium.log")
    return code


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "web-test")
    return run_test(folder, out, ("index.html", "emberkin.js", "emberkin.wasm", "emberkin.data"),
                    lambda browser, address, out, server: WebTest(browser, address, out))


if __name__ == "__main__":
    sys.exit(main())
