// The page around the game: download progress, the messages, and what a
// touch page needs (no scrolling or zooming, sound after the first gesture,
// full screen in landscape on phones). It also makes the page behave like an
// app on a phone: the back button is the game's back key, the game rests in
// the background while the phone is upright or the page is covered, the
// screen stays awake while playing, one tab plays at a time, and the
// service worker keeps the game for offline play. The game itself is
// emberkin.js.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var download = document.getElementById('download');
  var fill = document.getElementById('download-fill');
  var downloadText = document.getElementById('download-text');
  var messageButton = document.getElementById('message-button');
  var messageAction = null;
  var started = false;

  // A message over everything, with at most one button.
  function show(text, button, action) {
    download.classList.add('hidden');
    document.getElementById('message-text').textContent = text;
    messageButton.textContent = button || '';
    messageButton.classList.toggle('hidden', !button);
    messageAction = action || null;
    document.getElementById('message').classList.remove('hidden');
  }
  function hideMessage() {
    document.getElementById('message').classList.add('hidden');
  }
  function reload() { location.reload(); }
  messageButton.addEventListener('click', function () {
    if (messageAction) messageAction();
  });

  // --- the drawing buffer -------------------------------------------------------
  // The art is made for 1280 x 720. A phone's full pixel ratio (2401 x 1081 at
  // 2.625) costs the GPU six times the pixels for no sharper picture, so SDL,
  // which sizes the canvas by devicePixelRatio, is handed a ratio that keeps
  // the drawing buffer at the design size's pixel count; CSS stretches it.
  var kDesignPixels = 1280 * 720;
  var pixelRatio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
    Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  function realPixelRatio() {
    var r = pixelRatio && pixelRatio.get ? pixelRatio.get.call(window) : 1;
    return r > 0 ? r : 1;
  }
  function drawingRatio() {
    var cssPixels = Math.max(1, innerWidth * innerHeight);
    return Math.min(realPixelRatio(), Math.sqrt(kDesignPixels / cssPixels));
  }
  try {
    Object.defineProperty(window, 'devicePixelRatio', { get: drawingRatio, configurable: true });
  } catch (e) { /* the browser keeps its own: the canvas is drawn at full size */ }

  // --- the background -------------------------------------------------------------
  // The game rests (no frames, its clock still, the music halted at its
  // position) for any of these reasons, and goes on when none is left.
  var upright = window.matchMedia('(orientation: portrait)');
  var rest = { hidden: document.hidden, upright: upright.matches, covered: false, elsewhere: false };
  var resting = false;
  function inBackground() {
    return rest.hidden || rest.upright || rest.covered || rest.elsewhere;
  }
  function applyRest() {
    if (!started) return;
    var now = inBackground();
    if (now !== resting) {
      resting = now;
      window.Module._emberkin_background(window.Module.game, now ? 1 : 0);
    }
    keepAwake(!now);
  }
  function setRest(reason, on) {
    rest[reason] = on;
    applyRest();
  }
  document.addEventListener('visibilitychange', function () { setRest('hidden', document.hidden); });
  var onTurn = function () { setRest('upright', upright.matches); };
  if (upright.addEventListener) upright.addEventListener('change', onTurn);
  else upright.addListener(onTurn);
  // A system dialog or another window in front takes the focus away.
  window.addEventListener('blur', function () { setRest('covered', true); });
  window.addEventListener('focus', function () { setRest('covered', false); });

  // --- the screen stays awake while the game is shown ---------------------------
  var wakeLock = null, wakeAsking = false;
  function keepAwake(on) {
    if (!navigator.wakeLock || !navigator.wakeLock.request) return;
    if (on && !wakeLock && !wakeAsking) {
      wakeAsking = true;
      var asked;
      // Some browsers refuse at once rather than through the promise.
      try {
        asked = Promise.resolve(navigator.wakeLock.request('screen'));
      } catch (e) {
        asked = Promise.reject(e);
      }
      asked.then(function (lock) {
        wakeAsking = false;
        wakeLock = lock;
        lock.addEventListener('release', function () { if (wakeLock === lock) wakeLock = null; });
        // Shown no longer while it was being granted.
        if (inBackground()) keepAwake(false);
      }, function () { wakeAsking = false; });
    } else if (!on && wakeLock) {
      var lock = wakeLock;
      wakeLock = null;
      lock.release().catch(function () {});
    }
  }

  // --- the back button ----------------------------------------------------------
  // The page keeps one history entry of its own above the one it was opened
  // with; the browser's back lands below it, becomes the game's back key, and
  // the entry goes back on top for the next press. Browsers let a back press
  // skip entries pushed without a gesture, so the entry is pushed at the first
  // touch, click or key.
  function ownEntry(state) { return !!(state && state.emberkin); }
  var entryPushed = ownEntry(history.state), leaving = false;
  function pushEntry() {
    if (entryPushed || !started || leaving) return;
    entryPushed = true;
    history.pushState({ emberkin: true }, '');
  }
  // A back press that takes the page out of the full screen may reach it as
  // a popstate too, just before or just after the fullscreenchange; that
  // press only left the full screen and is no game back. A popstate soon
  // after the leaving is dropped; one in full screen waits a few frames for
  // the leaving it may bring. Counted in frames rather than a fixed time, the
  // wait covers the one press however slow the frames are, and a quick next
  // press (after a browser that kept the first one to itself) still counts.
  var kPressFrames = 10;
  var fullScreen = false, fullScreenLeft = 0, pendingBack = 0, presses = 0;
  function afterFrames(n, fn) {
    if (n <= 0) fn();
    else requestAnimationFrame(function () { afterFrames(n - 1, fn); });
  }
  function gameBack() {
    if (started && !leaving) window.Module._emberkin_back(window.Module.game);
  }
  document.addEventListener('fullscreenchange', function () {
    // A browser may tell of one leaving twice.
    var was = fullScreen;
    fullScreen = !!document.fullscreenElement;
    if (fullScreen) return;
    // Any leaving after a press in full screen is that press's.
    if (pendingBack) {
      pendingBack = 0;
      return;
    }
    if (!was) return;
    var left = fullScreenLeft = ++presses;
    afterFrames(kPressFrames, function () {
      if (fullScreenLeft === left) fullScreenLeft = 0;
    });
  });
  window.addEventListener('popstate', function (e) {
    if (leaving || ownEntry(e.state)) return;
    entryPushed = false;
    pushEntry();
    if (fullScreenLeft) {
      fullScreenLeft = 0;
      return;
    }
    if (pendingBack) gameBack();  // a second press while the first waited
    // (The element is there before the fullscreenchange that tells of it.)
    if (!fullScreen && !document.fullscreenElement) {
      pendingBack = 0;
      return gameBack();
    }
    var press = pendingBack = ++presses;
    afterFrames(kPressFrames, function () {
      if (pendingBack !== press) return;
      pendingBack = 0;
      gameBack();
    });
  });
  // The quit dialog's Yes: back past the page's own entry to where the player
  // came from; opened on its own (an installed app, a new tab), the page has
  // nowhere to go and thanks the player.
  // Only that Yes ends the game: a page being reloaded or closed does not
  // (the game ignores the browser's quit), so it never goes back in the history.
  function leave() {
    leaving = true;
    keepAwake(false);
    show('Thanks for playing!', 'Play again', reload);
    if (history.length > (entryPushed ? 2 : 1)) history.go(entryPushed ? -2 : -1);
  }

  // --- one tab at a time ------------------------------------------------------------
  // The tab that plays holds a lock; another tab waits with a way to take over.
  // The one that gives the game up stops writing the progress once its last
  // save is stored, then lets go of the lock, so the taking tab reads the
  // progress as it was left: it never goes backwards.
  var kLock = 'emberkin-game', kTake = 'emberkin-take';
  var channel = window.BroadcastChannel ? new BroadcastChannel(kLock) : null;
  var letGo = null;
  function storeIdle() {
    var sync = window.Module.storeSync;
    return !sync || (!sync.running && !sync.again);
  }
  function giveUp(lockGone) {
    window.Module.storeClosed = true;
    setRest('elsewhere', true);
    var release = letGo;
    letGo = null;
    (function whenStored() {
      if (!lockGone && !storeIdle()) return setTimeout(whenStored, 50);
      if (release) release();
      show('The game is open in another tab.', 'Play here', function () {
        sessionStorage.setItem(kTake, '1');
        location.reload();
      });
    })();
  }
  function hold(begin) {
    return function (lock) {
      if (!lock) return undefined;
      hideMessage();
      begin();
      return new Promise(function (resolve) { letGo = resolve; });
    };
  }
  function lockLost(e) {
    if (letGo || (e && e.name === 'AbortError' && started)) giveUp(true);
  }
  // The lock is asked for and waited on: a reloaded page may ask before the
  // page it replaces has let go. Only when that takes long is another tab
  // playing, and the page says so while it goes on waiting: the other tab's
  // closing, or giving the game up, lets this one start.
  var waiting = null, otherTabNote = 0, stealAfter = 0;
  function acquire(begin) {
    waiting = new AbortController();
    otherTabNote = setTimeout(function () {
      show('The game is open in another tab.', 'Play here', function () { takeOver(begin); });
    }, 1500);
    navigator.locks.request(kLock, { signal: waiting.signal }, function (lock) {
      clearTimeout(otherTabNote);
      clearTimeout(stealAfter);
      return hold(begin)(lock);
    }).catch(lockLost);
  }
  function takeOver(begin) {
    clearTimeout(otherTabNote);
    show('Taking the game over from the other tab...');
    channel.postMessage('take');
    // A tab that does not answer (frozen in the background) loses the lock.
    stealAfter = setTimeout(function () {
      if (waiting) waiting.abort();
      navigator.locks.request(kLock, { steal: true }, hold(begin)).catch(lockLost);
    }, 5000);
  }
  function stopped() {
    show('Sorry, the game stopped. Reload the page to play again.', 'Reload', reload);
  }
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
    // The game reads the progress only once this tab may play.
    whenOwner: function (begin) {
      if (!navigator.locks || !channel) return begin();
      acquire(begin);
      if (sessionStorage.getItem(kTake)) {
        sessionStorage.removeItem(kTake);
        takeOver(begin);
      }
    },
    onGameStarted: function () {
      started = true;
      applyRest();
      keepOffline();
    },
    onAbort: stopped,
    onGameStopped: stopped,
    onGameFailed: function () { show('Sorry, this browser cannot show the game.'); },
    onGameEnded: leave
  };
  if (channel) {
    channel.onmessage = function (e) {
      if (e.data === 'take' && letGo) giveUp(false);
    };
  }
  window.addEventListener('error', function (e) {
    if (/emberkin\.js/.test(e.filename || '')) show('Sorry, the game could not be loaded.', 'Reload', reload);
  });

  // --- a lost drawing context ---------------------------------------------------
  // The browser may take the GPU away (another app, a driver reset). Asking to
  // get it back is the default prevented; when it comes back the game makes its
  // textures again. If it does not within a few seconds, the page says so;
  // the progress is stored already.
  var contextTimer = 0;
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    clearTimeout(contextTimer);
    contextTimer = setTimeout(function () {
      show('The game lost its picture. Reload to go on: your progress is kept.', 'Reload', reload);
    }, 4000);
  }, false);
  canvas.addEventListener('webglcontextrestored', function () {
    clearTimeout(contextTimer);
    if (started) window.Module._emberkin_context_restored(window.Module.game);
  }, false);

  // --- offline, and updates ---------------------------------------------------------
  // The worker keeps this build's files; a new build is fetched in the
  // background and taken at the next start, never mixed with this one.
  function updateReady() {
    var note = document.getElementById('update');
    if (note) note.classList.remove('hidden');
  }
  // Registered once the game runs: by then the page has fetched what the game
  // needs, so the worker's first fetches only check those files again (they
  // are in the browser's cache) instead of racing the page for the network.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').then(function (reg) {
      function watch(worker) {
        if (!worker) return;
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed' && navigator.serviceWorker.controller) updateReady();
        });
      }
      if (reg.waiting && navigator.serviceWorker.controller) updateReady();
      watch(reg.installing);
      reg.addEventListener('updatefound', function () { watch(reg.installing); });
    }).catch(function (err) { console.warn('emberkin: no offline copy: ' + err); });
  }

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
  function gesture() {
    wakeSound();
    pushEntry();
    // A touch on the game means nothing covers it, whatever focus events the
    // browser sent or left out around its own full-screen or dialogs.
    if (rest.covered) setRest('covered', false);
  }
  ['pointerdown', 'touchstart', 'keydown', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, gesture, { capture: true, passive: true });
  });
  window.addEventListener('touchend', function () { gesture(); goFullScreen(); },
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
