// The page around the game: download progress, the messages, and what a
// touch page needs (no scrolling or zooming, sound after the first gesture,
// full screen in landscape on phones). The game itself is emberkin.js.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var download = document.getElementById('download');
  var fill = document.getElementById('download-fill');
  var downloadText = document.getElementById('download-text');

  function show(text, withButton) {
    download.classList.add('hidden');
    document.getElementById('message-text').textContent = text;
    document.getElementById('message-button').classList.toggle('hidden', !withButton);
    document.getElementById('message').classList.remove('hidden');
  }
  document.getElementById('message-button').addEventListener('click', function () {
    location.reload();
  });

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // Emscripten reports the download of the packaged media as
    // "Downloading data... (loaded/total)", and '' when all is there.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) {
        var part = Math.min(1, Number(m[1]) / Math.max(1, Number(m[2])));
        fill.style.width = (part * 100).toFixed(1) + '%';
        downloadText.textContent = 'Loading... ' + Math.round(part * 100) + ' %';
      } else if (!text) {
        fill.style.width = '100%';
      }
    },
    // From here the game's own loading overlay takes over.
    postRun: [function () { download.classList.add('hidden'); }],
    onAbort: function () { show('Sorry, the game stopped. Reload the page to play again.', true); },
    onGameFailed: function () { show('Sorry, this browser cannot show the game.', false); },
    onGameEnded: function () { show('Thanks for playing!', true); }
  };
  window.addEventListener('error', function (e) {
    if (/emberkin\.js/.test(e.filename || '')) show('Sorry, the game could not be loaded.', true);
  });

  // Browsers start sound only after a gesture; every gesture wakes it again
  // (phones suspend it in the background).
  function wakeSound() {
    var sdl = window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') {
      sdl.audioContext.resume().catch(function () {});
    }
  }
  // On a phone the first tap also asks for the full screen, locked in
  // landscape where the browser allows it.
  var fullScreenAsked = false;
  function goFullScreen() {
    if (fullScreenAsked || !window.matchMedia('(pointer: coarse)').matches) return;
    fullScreenAsked = true;
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request || document.fullscreenElement) return;
    try {
      Promise.resolve(request.call(root, { navigationUI: 'hide' })).then(function () {
        if (screen.orientation && screen.orientation.lock) {
          return screen.orientation.lock('landscape');
        }
      }).catch(function () {});
    } catch (e) { /* not allowed here */ }
  }
  ['pointerdown', 'touchstart', 'keydown', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, wakeSound, { capture: true, passive: true });
  });
  window.addEventListener('touchend', function () { wakeSound(); goFullScreen(); },
    { capture: true, passive: true });

  // Escape and Backspace are the game's back key; every other key stays the
  // browser's (SDL would cancel F5, F11, Ctrl+R and the like).
  function passKey(e) {
    if (e.key !== 'Escape' && e.key !== 'Backspace') e.stopImmediatePropagation();
  }
  window.addEventListener('keydown', passKey, true);
  window.addEventListener('keyup', passKey, true);

  // No scrolling, zooming, text selection or context menu on the game.
  function cancel(e) { if (e.cancelable) e.preventDefault(); }
  document.addEventListener('touchmove', cancel, { passive: false });
  document.addEventListener('gesturestart', cancel, { passive: false });
  document.addEventListener('dblclick', cancel, { passive: false });
  document.addEventListener('contextmenu', cancel);
  document.addEventListener('selectstart', cancel);
  document.addEventListener('wheel', function (e) { if (e.ctrlKey) cancel(e); }, { passive: false });
})();
