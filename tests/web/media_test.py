#!/usr/bin/env python3
"""The web build's media on a phone: what is downloaded, when, and what a lost
download or a lost drawing context does.

    media_test.py WEB_FOLDER [OUTPUT_DIR]

Serves WEB_FOLDER (build/web) on 127.0.0.1 and opens it in headless Chromium
as an Android phone would show it (915 x 412 landscape at device pixel ratio
2.625, touch), driven as tests/web/browser_test.py does. Checks, against the
figures the game is built for:

- bytes over the wire (DevTools' encodedDataLength, compressed sizes) up to a
  tappable welcome screen: at most 4.5 MB; the comic's and stage 1's pictures
  are not among them but come when first needed;
- a stage's pictures that cannot be downloaded (the server stopped before
  they were ever fetched):
  the game's message with its retry, which then goes on, nothing lost;
- no frame over 50 ms (requestAnimationFrame intervals) while a stage's
  level list and its levels' pictures load (each of the three stages'; not
  judged, but said, on a machine too busy to hold 50 ms without loading);
- a lost and restored WebGL context in level 1: the level is drawn again,
  still the same level;
- with every stage open, after visiting all three (comics and level lists):
  at most 11 MB over the wire in all.

Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium).
"""
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test as bt  # noqa: E402
import phone_test as pt  # noqa: E402

FIRST_VISIT_BYTES = 4.5e6
WHOLE_GAME_BYTES = 11e6
LOADING_FRAME_MS = 50
FRAME_JITTER_MS = 1
# Every stage open, no comic read yet: the record as the game stores it.
ALL_STAGES_OPEN = json.dumps({
    "myBestScores": [[0] * 10 for _ in range(5)],
    "myComicReaded": [0, 0, 0, 0, 0],
    "myFlameReward": [[0] * 10, [0] * 10, [0] * 10, [9] * 10, [9] * 10, [10]],
})
ISLANDS = {1: (600, 225), 2: (320, 295), 3: (460, 425)}
COMIC_PAGE = [(140, 420, 254, 244, 209)]
NEXT = (1205, 615)
BACK = (75, 615)
RETRY = (640, 435)
# The board's blue band and cream page, under the dim.
FAILURE_PANEL = [(330, 215, 92, 140, 220), (900, 480, 204, 192, 166)]


def sent(count_file):
    """Bytes the server sent so far (what it counted) and the paths asked for."""
    total, paths = 0, []
    if os.path.exists(count_file):
        for line in open(count_file):
            size, _, path = line.split(" ", 2)
            total += int(size)
            paths.append(path.strip())
    return total, paths


FRAME_TIMES = ("window.__frames = []; (function f(t) { window.__frames.push(t);"
               " requestAnimationFrame(f); })(performance.now());")


def load_ended(e):
    return e.get("ev") == "loading" and e.get("on") is False


class MediaTest(pt.PhoneTest):
    def __init__(self, browser, address, out, server):
        super().__init__(browser, address, out, server)
        self.missed = []  # figures over their goals
        self.loading_frames = {}  # the longest frame of each load
        self.quiet_frames = []  # the longest frame of each stretch without loading

    def frames_mark(self):
        return self.evaluate("window.__frames.length")

    def longest_frame(self, since):
        return self.evaluate(
            f"(function () {{ var f = window.__frames, m = 0;"
            f" for (var i = Math.max(1, {since}); i < f.length; i++) m = Math.max(m, f[i] - f[i - 1]);"
            f" return m; }})()")

    def loaded(self, seen):
        """Waits for the end of a load after the first `seen` trace lines."""
        self.wait_trace("the end of a load", 90, load_ended, seen)

    def quiet(self, seconds):
        """Waits, keeping the longest frame meanwhile: the page's own frames."""
        mark = self.frames_mark()
        time.sleep(seconds)
        self.quiet_frames.append(self.longest_frame(mark))

    def timed_load(self, what, x, y, scene):
        """Taps into `scene` and keeps the longest frame until its load ended."""
        self.quiet(1.5)
        mark, seen = self.frames_mark(), len(self.trace())
        self.tap_until_scene(x, y, scene, 60)
        self.loaded(seen)
        time.sleep(0.3)
        longest = self.longest_frame(mark)
        loads = [e for e in self.trace() if e.get("ev") == "loading"]
        took = loads[-1]["t"] - loads[-2]["t"] if len(loads) > 1 and loads[-2]["on"] else 0
        print(f"   longest frame while {what} loaded: {longest:.1f} ms (loaded in {took} ms);"
              f" before it, without loading: {self.quiet_frames[-1]:.1f} ms", flush=True)
        self.loading_frames[what] = longest

    def judge_loading_frames(self):
        """No loading frame over the goal. Frames come in whole display periods
        (16.7 ms), so three of them may read a little over 50 ms. A browser
        that cannot hold the goal even without loading (a machine busy with
        other work) says so and is not judged."""
        quiet = max(self.quiet_frames)
        allowed = LOADING_FRAME_MS + FRAME_JITTER_MS
        print(f"   loading frames: longest {max(self.loading_frames.values()):.1f} ms;"
              f" without loading: longest {quiet:.1f} ms; allowed {allowed:.1f} ms", flush=True)
        if quiet > LOADING_FRAME_MS + FRAME_JITTER_MS:
            # Two busy cores share the page, the rasteriser and the decoding
            # worker: frames are long whatever loads, and nothing can be judged.
            print(f"   not judged: frames of {quiet:.1f} ms without any loading: this machine"
                  f" is too busy for the {LOADING_FRAME_MS} ms goal itself", flush=True)
            return
        for what, longest in self.loading_frames.items():
            if longest > allowed:
                self.missed.append(f"a frame of {longest:.1f} ms while {what} loaded,"
                                   f" more than {allowed:.1f} ms")

    def start_page(self):
        self.new_page()
        self.b.call("Page.navigate", {"url": self.address + "?trace"})
        self.wait_welcome("welcome screen")
        self.wait_trace("welcome set", 90, load_ended)

    def run(self):
        self.open_as_phone(FRAME_TIMES)
        self.b.call("Network.setCacheDisabled", {"cacheDisabled": False})

        # First visit: up to a welcome screen that takes a tap, with what the
        # offline worker fetched meanwhile to start the game next time.
        self.start_page()
        self.wait_until("the offline worker's control", 120, "!!navigator.serviceWorker"
                        " && !!navigator.serviceWorker.controller")
        time.sleep(1.0)
        first, paths = sent(self.server.count_file)
        media = sorted(p.rsplit("/", 1)[1] for p in paths if "/media/" in p)
        print(f"   first visit: {first / 1e6:.2f} MB over the wire; media files: {media}")
        if media:
            raise bt.Failure(f"the welcome screen downloaded stage pictures: {media}")
        if first > FIRST_VISIT_BYTES:
            self.missed.append(f"first visit {first / 1e6:.2f} MB over the wire,"
                               f" more than {FIRST_VISIT_BYTES / 1e6} MB")
        self.grab()
        self.ok("first_visit")

        # Offline before the comic's pictures were ever fetched: the message,
        # then, back online, a retry that goes on to the comic.
        self.tap_until_scene(185, 330, "screens.StageScreen", 60)
        time.sleep(1.5)
        self.server.stop()
        self.tap_until_scene(*ISLANDS[1], "screens.ComicScreen", 60)
        self.wait_trace("failed download", 60, lambda e: e.get("ev") == "fetch")
        time.sleep(1.0)
        self.expect("download_failed", 30, FAILURE_PANEL)
        self.server.start()
        seen = len(self.trace())
        self.tap(*RETRY)
        self.loaded(seen)
        self.expect("comic_after_retry", 60, COMIC_PAGE)

        # Loading without a long frame: the comic of stage 1 was measured
        # above with a failure in it; the level list is the biggest load.
        next_button = [(1205, 615, 255, 255, 255)]
        self.tap_until(640, 360, "comic_next", 90, next_button)
        self.timed_load("the level list of stage 1 (first time)", *NEXT, "screens.LevelScreen")
        self.expect("level_list", 60, [(600, 225, 130, 135, 145)])

        # Level 1, its field drawn; the drawing context lost and given back.
        self.tap_until_scene(475, 165, "gameplay.GamePlayS01L01", 60)
        self.expect("tutorial", 60, [(955, 555, 255, 255, 255)])
        self.tap_until(955, 555, "field", 40, [(1205, 615, 246, 154, 43)], retap=15)
        scenes = len(self.scenes())
        self.evaluate("window.__lost = Module.ctx.getExtension('WEBGL_lose_context');"
                      " window.__lost.loseContext();")
        time.sleep(1.0)
        self.evaluate("window.__lost.restoreContext();")
        self.wait_trace("textures back", 60, lambda e: e.get("ev") == "restore" and not e["on"])
        self.expect("field_after_context_loss", 30, [(1205, 615, 246, 154, 43),
                                                     (640, 60, 102, 187, 254)])
        if len(self.scenes()) != scenes:
            raise bt.Failure(f"the scene changed after the context loss: {self.scenes()[scenes:]}")

        # Every stage open: all three comics and level lists, then the bytes
        # of the whole game.
        self.evaluate("FS.writeFile('/store/Solvane-Emberkin-Android.json', "
                      + json.dumps(ALL_STAGES_OPEN) + ");"
                      "Module.storeSync = {running: true, again: false};"
                      "FS.syncfs(false, function () { Module.storeSync.running = false; });")
        self.wait_stored()
        self.start_page()
        for stage in (1, 2, 3):
            if stage == 1:
                self.tap_until_scene(185, 330, "screens.StageScreen", 60)
            time.sleep(1.5)
            self.tap_until_scene(*ISLANDS[stage], "screens.ComicScreen", 60)
            self.expect(f"comic_{stage}", 60, COMIC_PAGE)
            self.tap_until(640, 360, f"comic_{stage}_next", 90, next_button)
            self.timed_load(f"the level list of stage {stage}", *NEXT, "screens.LevelScreen")
            self.quiet(2.0)
            self.tap_until_scene(*BACK, "screens.StageScreen", 60)
        whole, paths = sent(self.server.count_file)
        print(f"   whole game: {whole / 1e6:.2f} MB over the wire"
              f" ({len(paths)} requests)", flush=True)
        if whole > WHOLE_GAME_BYTES:
            self.missed.append(f"the whole game took {whole / 1e6:.2f} MB over the wire,"
                              f" more than {WHOLE_GAME_BYTES / 1e6} MB")
        self.ok("whole_game")
        print("timings: " + ", ".join(f"{n} {t:.1f}s" for n, t in self.timings))
        self.judge_loading_frames()
        # Figures are checked at the end, so that one run reports them all.
        if self.missed:
            raise bt.Failure("; ".join(self.missed))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "web-media-test")
    # Counted at the server: the offline worker's fetches are not the page's.
    server = bt.Server(folder, os.path.join(out, "sent.txt"))
    return bt.run_test(folder, out, ("index.html", "sw.js", "emberkin.js", "emberkin.data"),
                       lambda browser, address, out, server: MediaTest(browser, address, out,
                                                                       server), server)


if __name__ == "__main__":
    sys.exit(main())
