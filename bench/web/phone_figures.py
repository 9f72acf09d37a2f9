#!/usr/bin/env python3
"""What the web build costs a phone: bytes, waiting and frame time.

    phone_figures.py WEB_FOLDER [WEB_FOLDER...]

For each folder (side by side, the same machine and the same run), in
headless Chromium emulating a phone (915 x 412 at pixel ratio 2.625, touch):

- ready to tap: seconds from the address being opened to the welcome screen
  (the game's trace), on a fresh profile, unthrottled and with the network
  held to 10 and to 1.6 Mbit/s (Network.emulateNetworkConditions, 40 ms),
  with the bytes the server sent for it (the offline worker's included);
- second visit: the bytes the server sent when the page is opened again;
- frame time: the cost of each animation frame of the welcome screen, the
  game's pass and the GPU's drawing of it (a one-pixel read makes the frame
  wait for the GPU), mean and 90th percentile over 240 frames, and the
  drawing buffer's size;
- sharpness: how much neighbouring pixels of the welcome screen differ in a
  screenshot at the phone's full pixels (mean absolute difference of the
  green channel along rows, 0 to 255): a drawing buffer smaller than the
  screen is stretched by the browser, which softens edges and lowers it.

Prints one table; the figures are for comparing builds, not thresholds.
"""
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tests", "web"))
import browser_test as bt  # noqa: E402
import phone_test as pt  # noqa: E402

FRAMES = 240
# Wraps the page's animation frames: each callback's time until the GPU has
# drawn what it asked for.
FRAME_PROBE = """
(function () {
  var raf = window.requestAnimationFrame.bind(window);
  var pixel = new Uint8Array(4);
  window.__frameMs = [];
  window.requestAnimationFrame = function (cb) {
    return raf(function (t) {
      var start = performance.now();
      cb(t);
      var gl = window.__gl;
      if (!gl && window.Module && Module.canvas) {
        gl = window.__gl = Module.canvas.getContext('webgl2') || Module.canvas.getContext('webgl');
      }
      if (gl) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      if (window.__frameMs.length < 100000) window.__frameMs.push(performance.now() - start);
    });
  };
})();
"""


class Figures(pt.PhoneTest):
    def __init__(self, browser, address, out, server, mbit):
        super().__init__(browser, address, out, server)
        self.mbit = mbit
        self.result = {}

    def run(self):
        b = self.b
        self.open_as_phone(FRAME_PROBE)
        if self.mbit:
            rate = self.mbit * 1e6 / 8
            b.call("Network.emulateNetworkConditions", {
                "offline": False, "latency": 40, "downloadThroughput": rate,
                "uploadThroughput": rate})
        start = time.time()
        b.call("Page.navigate", {"url": self.address + "?trace"})
        self.wait_welcome("welcome screen", 600)
        self.result["ready_s"] = time.time() - start
        self.result["first_bytes"] = self.server.bytes_sent()
        if self.mbit:
            return
        self.evaluate("window.__frameMs = []")
        self.wait_until("the frames measured", 120, f"window.__frameMs.length >= {FRAMES}")
        ms = self.evaluate(f"window.__frameMs.slice(0, {FRAMES})")
        ms.sort()
        self.result["frame_mean_ms"] = statistics.mean(ms)
        self.result["frame_p90_ms"] = ms[int(len(ms) * 0.9)]
        self.result["buffer"] = self.evaluate("canvas.width + ' x ' + canvas.height")
        self.result["sharpness"] = self.sharpness()
        # A second visit, once an offline worker (if the build has one) holds the files.
        if os.path.exists(os.path.join(self.server.folder, "sw.js")):
            self.wait_until("the offline worker", 120, "!!navigator.serviceWorker.controller")
        before = self.server.bytes_sent()
        self.new_page()
        b.call("Page.navigate", {"url": self.address + "?trace"})
        self.wait_welcome("welcome screen again", 600)
        self.result["second_bytes"] = self.server.bytes_sent() - before


    def sharpness(self):
        shot = self.b.call("Page.captureScreenshot", {"format": "png"})
        w, h, ch, px = bt.decode_png(bt.base64.b64decode(shot["data"]))
        total, count = 0, 0
        for y in range(0, h, 4):
            row = px[y * w * ch + 1:(y + 1) * w * ch:ch]
            total += sum(abs(a - b) for a, b in zip(row, row[1:]))
            count += len(row) - 1
        return total / count


def measure(folder, mbit):
    out = tempfile.mkdtemp(prefix="emberkin-figures-")
    server = pt.Server(folder, os.path.join(out, "bytes.txt"))
    holder = {}

    def make(browser, address, out_dir, srv):
        holder["test"] = Figures(browser, address, out_dir, srv, mbit)
        return holder["test"]
    code = bt.run_test(folder, out, ("index.html", "emberkin.js", "emberkin.wasm"), make, server)
    if code != 0:
        raise SystemExit(f"measuring {folder} failed ({code})")
    return holder["test"].result


def main():
    folders = [os.path.abspath(f) for f in sys.argv[1:]]
    if not folders:
        sys.exit(__doc__)
    rows = []
    for folder in folders:
        r = measure(folder, None)
        for mbit in (10, 1.6):
            t = measure(folder, mbit)
            r[f"ready_{mbit}_s"] = t["ready_s"]
        wasm = os.path.getsize(os.path.join(folder, "emberkin.wasm"))
        br = os.path.join(folder, "emberkin.wasm.br")
        r["wasm"] = f"{wasm} ({os.path.getsize(br)} br)" if os.path.exists(br) else str(wasm)
        rows.append((folder, r))
    for folder, r in rows:
        print(f"{folder}:")
        print(f"  first visit {r['first_bytes']} bytes, ready to tap {r['ready_s']:.1f} s "
              f"unthrottled, {r['ready_10_s']:.1f} s at 10 Mbit/s, "
              f"{r['ready_1.6_s']:.1f} s at 1.6 Mbit/s")
        print(f"  second visit {r['second_bytes']} bytes")
        print(f"  wasm {r['wasm']} bytes; drawing buffer {r['buffer']}; frame "
              f"{r['frame_mean_ms']:.1f} ms mean, {r['frame_p90_ms']:.1f} ms 90th percentile; "
              f"sharpness {r['sharpness']:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
