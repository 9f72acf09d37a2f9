#!/usr/bin/env python3
"""The web build as an app on a phone, in headless Chromium.

    phone_test.py WEB_FOLDER [OUTPUT_DIR]

The phone is Chromium's emulation of one (915 x 412 landscape at device pixel
ratio 2.625, touch), driven as in browser_test.py with real touch events. It
checks, in this order: the page is installable (no installability errors);
the drawing buffer keeps to the design size's pixel count; the screen wake
lock is asked for while the game is shown, given back when the tab is hidden
and asked for again when it is shown; the browser's back button is the
game's back key (level list to island map to welcome screen, then the quit
dialog, the page still the game), except for a press that only leaves the
full screen, whichever order its events come in; a phone held upright for 3 s during level 1 leaves the level's
clock where it was, and so does a page that lost the focus; a lost drawing
context comes back to the game; a second tab waits while the first plays,
takes over with the progress as it was left, and the first then writes
nothing (the second, a browser without a wake lock, plays without an error); a second visit goes over the wire with at most 50 KB; with the
server stopped, a reload plays level 1 offline, and neither it nor a page
being closed moves in the history or ends the game; the quit dialog's Yes
leaves the game; a new build on the server is fetched in the background, announced,
and started only at the next start, with the progress as it was. Bytes are
weighed at the server (the offline worker's fetches included) and in the
page's network events.

Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium).
"""
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test as bt  # noqa: E402

PHONE_W, PHONE_H, PHONE_RATIO = 915, 412, 2.625
DESIGN_PIXELS = 1280 * 720
SECOND_VISIT_MAX_BYTES = 50 * 1024
# The clock may move by the frames between the landscape's return and the
# reading (a few), never by the 3 s the phone was upright.
UPRIGHT_MS = 3000
CLOCK_SLACK_MS = 600

NEW_BUILD_SHOWN = "!!document.querySelector('meta[name=emberkin-build]')"

# Installed before any script of the page: what it asks of the screen wake
# lock ("request", "granted", "release"), and the order in which the
# browser's back and the leaving of the full screen reach it.
PAGE_PROBE = """
(function () {
  window.__wake = [];
  // Each kind once: the leaving of the full screen may be told twice.
  window.__press = [];
  function pressed(what) { if (__press.indexOf(what) < 0) __press.push(what); }
  window.addEventListener('popstate', function () { pressed('popstate'); }, true);
  document.addEventListener('fullscreenchange', function () {
    if (!document.fullscreenElement) pressed('left full screen');
  }, true);
  var wakeLock = navigator.wakeLock;
  if (!wakeLock || !wakeLock.request) return;
  var request = wakeLock.request.bind(wakeLock);
  wakeLock.request = function (type) {
    __wake.push('request');
    return request(type).then(function (lock) {
      __wake.push('granted');
      var release = lock.release.bind(lock);
      lock.release = function () { __wake.push('release'); return release(); };
      return lock;
    });
  };
})();
"""
# A browser without the screen wake lock.
NO_WAKE_LOCK = "delete Navigator.prototype.wakeLock;"
# Frames after which the page has decided on a back press (it waits 10).
PRESS_FRAMES = 12
# Back presses that take the page out of the full screen, as browsers deliver
# them: the popstate after the fullscreenchange, or before it.
FULL_SCREEN_PRESSES = (
    ("document.addEventListener('fullscreenchange', function () { history.back(); },"
     " {once: true}); document.exitFullscreen()",
     ["left full screen", "popstate"]),
    ("history.back(); window.addEventListener('popstate', function () {"
     " document.exitFullscreen(); }, {once: true})",
     ["popstate", "left full screen"]),
)


def rested(on):
    """A trace line that says the game went to the background (or came back)."""
    return lambda e: e.get("ev") == "visibility" and e["hidden"] is on


class Server(bt.Server):
    def bytes_sent(self):
        total = 0
        if os.path.exists(self.count_file):
            with open(self.count_file) as f:
                for line in f:
                    total += int(line.split(" ", 1)[0])
        return total

    def lines(self):
        if not os.path.exists(self.count_file):
            return []
        with open(self.count_file) as f:
            return [line.strip() for line in f]


class PhoneTest(bt.WebTest):
    def __init__(self, browser, address, out, server):
        super().__init__(browser, address, out)
        self.server = server

    # Taps and probes are given in the design space; the phone's view is
    # smaller and of another shape, and the game is stretched over it.
    def tap(self, x, y):
        super().tap(x * PHONE_W / bt.WIDTH, y * PHONE_H / bt.HEIGHT)

    def grab(self):
        # At the view's size rather than the device's pixels: decoding a
        # 2401 x 1081 screenshot in Python takes seconds.
        shot = self.b.call("Page.captureScreenshot", {
            "format": "png",
            "clip": {"x": 0, "y": 0, "width": PHONE_W, "height": PHONE_H,
                     "scale": 1 / PHONE_RATIO}})
        data = bt.base64.b64decode(shot["data"])
        self.shot_png = data
        self.shot = bt.decode_png(data)

    def new_page(self):
        with self.b.lock:
            self.since = len(self.b.console)

    def page_bytes(self):
        """Bytes over the wire for the page's responses since the last call."""
        with self.b.lock:
            events, self.b.events = self.b.events, []
        total = 0
        for e in events:
            if e.get("method") == "Network.loadingFinished":
                total += int(e["params"].get("encodedDataLength", 0))
        return total

    def open_as_phone(self, *scripts):
        """The page's, console's and network's events on, `scripts` run in
        every new page before its own, and the browser made the phone: its
        view, touch, and the focus kept as a phone's one window keeps it."""
        b = self.b
        for domain in ("Page", "Runtime", "Network"):
            b.call(domain + ".enable")
        for source in scripts:
            b.call("Page.addScriptToEvaluateOnNewDocument", {"source": source})
        self.phone()
        b.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        b.call("Emulation.setFocusEmulationEnabled", {"enabled": True})

    def phone(self, landscape=True):
        w, h = (PHONE_W, PHONE_H) if landscape else (PHONE_H, PHONE_W)
        self.b.call("Emulation.setDeviceMetricsOverride", {
            "width": w, "height": h, "deviceScaleFactor": PHONE_RATIO, "mobile": True,
            "screenOrientation": {"type": "landscapePrimary" if landscape else "portraitPrimary",
                                  "angle": 90 if landscape else 0}})

    def wait_welcome(self, what, seconds=180):
        self.wait_trace(what, seconds,
                        lambda e: e.get("ev") == "scene" and e["name"] == "screens.WelcomeScreen")

    def wait_tree(self, name, present, seconds, what):
        """Until the display tree holds (or no longer holds) an object of that name."""
        deadline = time.time() + seconds
        while self.tree_has(name) != present:
            if time.time() > deadline:
                raise bt.Failure(what)
            time.sleep(0.3)

    def tree_frame(self):
        """The game's frame count, read from a display tree dumped now."""
        before = len(self.trace())
        self.evaluate("Module._emberkin_trace_tree(Module.game)")
        return self.wait_trace("a display tree", 10, lambda e: e.get("ev") == "tree",
                               before)["frame"]

    def full_screen(self):
        """The page in full screen, asked for in a gesture as the page's first tap does."""
        # Until the page has been told: a press a frame after the gesture is
        # not a player's.
        self.b.call("Runtime.evaluate", {
            "expression": "document.fullscreenElement ? true : new Promise(function (told) {"
                          " document.addEventListener('fullscreenchange', told, {once: true});"
                          " document.documentElement.requestFullscreen(); })",
            "userGesture": True, "awaitPromise": True})
        self.wait_until("full screen", 10, "!!document.fullscreenElement")

    def back_after_full_screen(self, press, order, scene):
        """A back press that leaves the full screen (`press`, its events in
        `order`), then, once the page has had the frames to decide on the
        first, a real back: that one alone is the game's."""
        self.full_screen()
        seen, scenes = len(self.trace()), len(self.scenes())
        self.evaluate("__press = []")
        self.evaluate(press)
        self.wait_until("the press that leaves the full screen", 10, "__press.length >= 2")
        got = self.evaluate("__press")
        if got != order:
            raise bt.Failure(f"the press reached the page as {got}, not {order}")
        self.b.call("Runtime.evaluate", {"awaitPromise": True, "expression":
                    "new Promise(function (done) { (function wait(n) {"
                    " if (!n) return done(); requestAnimationFrame(function () { wait(n - 1); });"
                    f" }})({PRESS_FRAMES}); }})"})
        early = [e for e in self.trace()[seen:] if e.get("ev") == "back"]
        if early:
            raise bt.Failure(f"the press that left the full screen was a game back: {early}")
        self.history_back(scene)
        backs = [e for e in self.trace()[seen:] if e.get("ev") == "back"]
        if len(backs) != 1 or self.scenes()[scenes:] != [scene]:
            raise bt.Failure(f"{len(backs)} game backs for the press that left the full screen"
                             f" and the one after; scenes {self.scenes()[scenes:]}")

    def tree_has(self, name):
        """Whether the display tree holds an object of that name (dumped now)."""
        before = len(self.trace())
        self.evaluate("Module._emberkin_trace_tree(Module.game)")
        trees = [e for e in self.trace()[before:] if e.get("ev") == "tree"]
        if not trees:
            raise bt.Failure("the display tree was not dumped")
        return f'"name":"{name}"' in json.dumps(trees[-1]["tree"], separators=(",", ":"))

    def clock_ms(self):
        """The level's time counter as it reads on the screen, in ms."""
        before = len(self.trace())
        self.evaluate("Module._emberkin_trace_tree(Module.game)")
        trees = [e for e in self.trace()[before:] if e.get("ev") == "tree"]
        found = []

        def walk(node):
            if isinstance(node, dict):
                if node.get("name") == "TimerTime" and "text" in node:
                    found.append(node["text"])
                for v in node.values():
                    walk(v)
            elif isinstance(node, list):
                for v in node:
                    walk(v)
        if trees:
            walk(trees[-1]["tree"])
        if not found:
            raise bt.Failure("no time counter in the display tree")
        text = found[0]  # "TIME 00:673"
        seconds, ms = text.split(" ", 1)[1].split(":")
        return int(seconds) * 1000 + int(ms)

    def history_back(self, scene):
        before = len(self.scenes())
        href = self.evaluate("location.href")
        self.evaluate("history.back()")
        if scene:
            self.wait_scene(before, scene, 30)
        time.sleep(0.5)
        after = self.evaluate("location.href")
        if after != href or not self.evaluate("!!(window.Module && Module._emberkin_back)"):
            raise bt.Failure(f"the browser's back left the game: {href} became {after}")

    # --- the steps --------------------------------------------------------------------
    def run(self):
        b = self.b
        self.open_as_phone(PAGE_PROBE)
        b.call("Page.navigate", {"url": self.address + "?trace"})
        welcome = [(1200, 40, 102, 187, 254), (130, 330, 97, 197, 68), (640, 300, 136, 120, 167)]
        self.wait_welcome("welcome screen")
        self.expect("welcome", 90, welcome)
        # The worker has the start set once it controls the page.
        self.wait_until("the offline worker", 120, "!!navigator.serviceWorker.controller")
        first_page = self.page_bytes()
        first_server = self.server.bytes_sent()
        print(f"first visit: {first_server} bytes sent by the server, "
              f"{first_page} in the page's network events", flush=True)

        errors = b.call("Page.getInstallabilityErrors").get("installabilityErrors")
        if errors:
            raise bt.Failure(f"not installable: {errors}")
        self.ok("installable")

        size = json.loads(self.evaluate(
            "JSON.stringify([canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight])"))
        print(f"drawing buffer {size[0]} x {size[1]} for a view of {size[2]} x {size[3]}")
        if size[2:] != [PHONE_W, PHONE_H] or size[0] * size[1] > DESIGN_PIXELS * 1.01 or \
                size[0] * size[1] < DESIGN_PIXELS * 0.95:
            raise bt.Failure(f"drawing buffer {size[0]}x{size[1]} for a {size[2]}x{size[3]} view")
        self.ok("sized")

        # The screen is kept awake while the game is shown: asked for, given
        # back when the tab is hidden, asked for again when it is shown.
        self.wait_until("the screen wake lock", 20, "__wake.join() == 'request,granted'")
        self.set_hidden(True)
        self.wait_until("the wake lock given back", 20,
                        "__wake.join() == 'request,granted,release'")
        self.set_hidden(False)
        self.wait_until("the wake lock asked for again", 20,
                        "__wake.join() == 'request,granted,release,request,granted'")
        self.ok("awake_while_shown")

        # The browser's back button is the game's back key.
        self.tap_until_scene(185, 330, "screens.StageScreen", 60)
        self.tap_until_scene(600, 225, "screens.ComicScreen", 60)
        next_button = [(1205, 615, 255, 255, 255), (955, 555, 46, 28, 18)]
        self.tap_until(640, 360, "comic_next", 90, next_button)
        level_list = [(475, 165, 111, 180, 73), (600, 225, 130, 135, 145)]
        self.tap_until_scene(1205, 615, "screens.LevelScreen", 60)
        self.expect("level_list", 60, level_list)
        # A back press that only leaves the full screen is no game back; the
        # next one, soon after, is.
        self.back_after_full_screen(*FULL_SCREEN_PRESSES[0], "screens.StageScreen")
        self.expect("back_to_stage_map", 60, [(75, 615, 255, 255, 255), (1205, 615, 50, 128, 210)])
        self.back_after_full_screen(*FULL_SCREEN_PRESSES[1], "screens.WelcomeScreen")
        self.expect("back_to_welcome", 60, welcome)
        self.history_back(None)
        self.wait_tree("QuitClass", True, 20,
                       "the browser's back on the welcome screen opened no quit dialog")
        self.grab()
        self.ok("quit_dialog_by_back")
        self.history_back(None)
        self.wait_tree("QuitClass", False, 20, "a second back did not close the quit dialog")
        self.expect("quit_dialog_closed", 30, welcome)

        # Level 1 with the phone upright for 3 s in the middle.
        self.tap_until_scene(185, 330, "screens.StageScreen", 60)
        self.tap_until_scene(600, 225, "screens.LevelScreen", 60)
        self.expect("level_list_again", 60, level_list)
        self.tap_until_scene(475, 165, "gameplay.GamePlayS01L01", 60)
        self.expect("tutorial", 60, [(955, 555, 255, 255, 255)])
        self.tap_until(955, 555, "field", 40, [(1205, 615, 246, 154, 43)], retap=15)
        eggs = [(100 * c + 255 + 42, 120 * r + 180 + 53) for c in range(8) for r in range(4)]
        self.tap(*eggs[0])  # the first touch starts the clock
        time.sleep(0.8)
        before_ms = self.clock_ms()
        if before_ms <= 0:
            raise bt.Failure(f"the level's clock did not start ({before_ms} ms)")
        self.phone(landscape=False)
        seen = len(self.trace())
        hidden = self.wait_trace("upright phone", 10, rested(True), seen)
        if not self.evaluate("getComputedStyle(document.getElementById('turn')).display !== 'none'"):
            raise bt.Failure("the turn-your-phone note is not shown upright")
        time.sleep(UPRIGHT_MS / 1000)
        self.phone(landscape=True)
        shown = self.wait_trace("landscape again", 10, rested(False), seen)
        time.sleep(0.3)
        after_ms = self.clock_ms()
        print(f"clock {before_ms} ms before the phone was upright, {after_ms} ms after; "
              f"frames {hidden['frame']} and {shown['frame']}")
        if shown["frame"] != hidden["frame"]:
            raise bt.Failure(f"frames ran while upright: {hidden} then {shown}")
        if after_ms - before_ms > CLOCK_SLACK_MS + 300:
            raise bt.Failure(f"the level's clock ran while upright: {before_ms} -> {after_ms} ms")
        self.ok("upright_is_a_pause")
        # A system dialog in front takes the focus: the same rest.
        seen = len(self.trace())
        self.evaluate("window.dispatchEvent(new Event('blur'))")
        covered = self.wait_trace("lost focus", 10, rested(True), seen)
        time.sleep(1)
        self.evaluate("window.dispatchEvent(new Event('focus'))")
        back = self.wait_trace("focus again", 10, rested(False), seen)
        if back["frame"] != covered["frame"] or back["t"] - covered["t"] > 100:
            raise bt.Failure(f"the game ran without the focus: {covered} then {back}")
        self.ok("lost_focus_is_a_pause")
        for x, y in eggs[1:]:
            self.tap(x, y)
            time.sleep(0.08)
        summary = [(640, 300, 233, 219, 189), (500, 380, 231, 218, 188)]
        self.expect("summary", 90, summary)
        done = self.wait_trace("completed summary", 30,
                               lambda e: e.get("ev") == "summary" and e.get("complete") is True)
        if done["score"] > after_ms + 20000:
            raise bt.Failure(f"level 1's time is off: {done}")
        self.wait_trace("save", 30, lambda e: e.get("ev") == "save" and e.get("ok") is True)
        self.wait_stored()
        self.ok("stored")

        # A lost drawing context: the default is prevented, so it comes back,
        # and the game hears of it.
        self.evaluate("window.__lose = (canvas.getContext('webgl2') || canvas.getContext('webgl'))"
                      ".getExtension('WEBGL_lose_context');"
                      " __lose.loseContext(); setTimeout(function () { __lose.restoreContext(); },"
                      " 500); true")
        self.wait_trace("restored context", 20,
                        lambda e: e.get("ev") == "context" and e.get("restored") is True)
        self.ok("context_restored")

        # A second tab: it waits while this one plays, then takes over with
        # the progress as this tab left it, and this tab writes nothing more.
        record = "FS.readFile('/store/Solvane-Emberkin-Android.json', {encoding: 'utf8'})"
        stored_a = self.evaluate(record)
        if not stored_a or '"myBestScores"' not in stored_a:
            raise bt.Failure(f"no stored record in the first tab: {stored_a!r}")
        tab_a = b.session
        target = b.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        tab_b = b.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                       session=False)["sessionId"]
        try:
            b.session = tab_b
            self.open_as_phone(NO_WAKE_LOCK)
            b.call("Page.navigate", {"url": self.address})
            self.wait_until("the second tab's note", 120,
                            "document.getElementById('message-text').textContent =="
                            " 'The game is open in another tab.'"
                            " && !document.getElementById('message').classList.contains('hidden')")
            if self.evaluate("!!(window.FS && FS.analyzePath('/store').exists)"):
                raise bt.Failure("the second tab read the progress while the first played")
            self.ok("second_tab_waits")
            self.evaluate("document.getElementById('message-button').click()")
            self.wait_until("the second tab's game", 60,
                            "!!(window.FS && FS.analyzePath('/store/Solvane-Emberkin-Android.json')"
                            ".exists) && document.getElementById('message').classList"
                            ".contains('hidden')")
            stored_b = self.evaluate(record)
            # This browser has no screen wake lock: shown, hidden and shown
            # again, the game plays on without an error.
            self.set_hidden(True)
            self.set_hidden(False)
            time.sleep(0.5)
            self.check_alive()
            if self.evaluate("!!navigator.wakeLock || !document.getElementById('message')"
                             ".classList.contains('hidden')"):
                raise bt.Failure("the tab without a wake lock shows a message or has one")
            b.session = tab_a
            self.wait_until("the first tab's note", 20,
                            "Module.storeClosed === true && document.getElementById('message-text')"
                            ".textContent == 'The game is open in another tab.'")
            if stored_b != stored_a:
                raise bt.Failure(f"the second tab took over other progress: {stored_b} "
                                 f"instead of {stored_a}")
            # The first tab's game rests: no frames, no saves.
            rests = [e for e in self.trace() if e.get("ev") == "visibility"]
            if not rests or rests[-1]["hidden"] is not True:
                raise bt.Failure(f"the first tab still plays: {rests[-1:]}")
            self.ok("second_tab_takes_over")
        finally:
            b.session = tab_a
            b.call("Target.closeTarget", {"targetId": target}, session=False)

        # The first tab plays again after the second is gone: its own reload,
        # the progress as it was.
        self.new_page()
        self.evaluate("document.getElementById('message-button').click()")
        self.wait_welcome("welcome screen after taking the game back")
        if self.evaluate(record) != stored_a:
            raise bt.Failure("the progress changed between the tabs")
        self.ok("first_tab_again")

        # A second visit: the worker serves the game; almost nothing goes
        # over the wire.
        self.page_bytes()
        sent_before = self.server.bytes_sent()
        self.new_page()
        b.call("Page.navigate", {"url": self.address + "?trace"})
        self.wait_welcome("welcome screen on the second visit")
        self.expect("second_visit", 90, welcome)
        second_page = self.page_bytes()
        second_server = self.server.bytes_sent() - sent_before
        print(f"second visit: {second_server} bytes sent by the server, "
              f"{second_page} in the page's network events", flush=True)
        if max(second_page, second_server) > SECOND_VISIT_MAX_BYTES:
            raise bt.Failure(f"the second visit moved {max(second_page, second_server)} bytes: "
                             f"{self.server.lines()[-20:]}")

        # Offline: the server stopped, a reload plays level 1. A reload is
        # no quit: the page stays where it is in the history.
        self.server.stop()
        place = self.evaluate("JSON.stringify([location.href, history.length])")
        self.new_page()
        b.call("Page.reload", {})
        self.wait_welcome("welcome screen offline")
        self.expect("welcome_offline", 90, welcome)
        if self.evaluate("JSON.stringify([location.href, history.length])") != place:
            raise bt.Failure(f"the reload moved in the history: {place} became "
                             f"{self.evaluate('JSON.stringify([location.href, history.length])')}")
        # Nor is a page being closed: what the browser tells the page then
        # ends no game and goes nowhere.
        frame = self.tree_frame()
        self.evaluate("window.dispatchEvent(new Event('beforeunload'));"
                      "window.dispatchEvent(new PageTransitionEvent('pagehide'))")
        time.sleep(1.5)
        later = self.tree_frame()
        now = self.evaluate("JSON.stringify([location.href, history.length])")
        if self.wait_trace_maybe("exit") or later <= frame or now != place:
            raise bt.Failure(f"closing the page ended the game or moved in the history: "
                             f"frames {frame} then {later}, {place} became {now}")
        self.ok("reload_and_close_stay")
        self.tap_until_scene(185, 330, "screens.StageScreen", 60)
        self.tap_until_scene(600, 225, "screens.LevelScreen", 60)
        self.tap_until_scene(475, 165, "gameplay.GamePlayS01L01", 60)
        self.expect("level_1_offline", 60, [(955, 555, 255, 255, 255)])

        # The quit dialog's Yes leaves the game: back to the page it was
        # opened from, or the thanks page where there is none.
        before = len(self.scenes())
        self.evaluate("history.back()")
        self.wait_scene(before, "screens.LevelScreen", 30)
        self.expect("level_list_offline", 60, level_list[:1])
        for scene in ("screens.StageScreen", "screens.WelcomeScreen"):
            self.history_back(scene)
        self.expect("welcome_before_quit", 60, welcome)
        self.evaluate("history.back()")
        self.wait_tree("QuitClass", True, 20, "no quit dialog before leaving")
        time.sleep(1.0)
        deadline = time.time() + 30
        while True:
            self.tap(800, 400)
            time.sleep(1.0)
            gone = self.wait_trace_maybe("exit")
            if gone:
                break
            if time.time() > deadline:
                raise bt.Failure("the quit dialog's Yes did not end the game")
        time.sleep(1.0)
        where = self.evaluate("location.href") or ""
        thanks = self.evaluate("document.getElementById('message') &&"
                               " !document.getElementById('message').classList.contains('hidden')"
                               " && document.getElementById('message-text').textContent")
        if not (thanks == "Thanks for playing!" or not where.startswith(self.address)):
            raise bt.Failure(f"after Yes the page is {where!r} showing {thanks!r}")
        self.ok("quit_leaves")

        # A new build on the server: the running game stays the old one, the
        # page says that a new version is ready, and the next start is the
        # new one; the progress stays as it was.
        self.new_build_served()
        self.new_page()
        b.call("Page.navigate", {"url": self.address + "?trace"})
        self.wait_welcome("welcome screen with a new build on the server")
        self.wait_until("the note of a new version", 60,
                        "!document.getElementById('update').classList.contains('hidden')")
        if self.evaluate(NEW_BUILD_SHOWN):
            raise bt.Failure("the new build was mixed into the running game")
        self.ok("update_ready")
        b.call("Page.navigate", {"url": "about:blank"})
        time.sleep(2)
        self.new_page()
        b.call("Page.navigate", {"url": self.address + "?trace"})
        self.wait_welcome("welcome screen of the new build")
        if not self.evaluate(NEW_BUILD_SHOWN):
            raise bt.Failure("the next start is not the new build")
        if self.evaluate(record) != stored_a:
            raise bt.Failure("the progress changed with the update")
        self.ok("update_taken")
        print("timings: " + ", ".join(f"{n} {t:.1f}s" for n, t in self.timings))

    def new_build_served(self):
        """Serves a copy of the build with one more line in its page, as the
        build step makes it (a new version), on the same address."""
        folder = os.path.join(self.out, "next-build")
        bt.shutil.rmtree(folder, ignore_errors=True)
        bt.shutil.copytree(self.server.folder, folder)
        page = os.path.join(folder, "index.html")
        with open(page) as f:
            html = f.read()
        with open(page, "w") as f:
            f.write(html.replace("<head>", '<head>\n<meta name="emberkin-build" content="next">', 1))
        for suffix in (".br", ".gz"):
            if os.path.exists(page + suffix):
                os.remove(page + suffix)
        subprocess.run([sys.executable, os.path.join(bt.ROOT, "web", "site.py"), folder,
                        os.path.join(bt.ROOT, "web", "sw.js")], check=True)
        self.server.stop()
        self.server.folder = folder
        self.server.start()

    def wait_trace_maybe(self, ev):
        return any(e.get("ev") == ev for e in self.trace())


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "web-phone-test")
    server = Server(folder, os.path.join(out, "bytes.txt"))
    return bt.run_test(folder, out, ("index.html", "sw.js", "manifest.webmanifest", "emberkin.js",
                                     "emberkin.wasm"), PhoneTest, server)


if __name__ == "__main__":
    sys.exit(main())
