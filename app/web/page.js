// The page around the game: the start screen, full screen, sound, the back gesture, the offline
// copy and a read-only view of the game for the browser tests. The game itself is kickoff.js.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const start = document.getElementById('start');
  const status = document.getElementById('status');
  let firstFrameAt = null;
  let started = false;
  let ended = false;

  function say(text) {
    status.textContent = text;
    start.hidden = false;
  }

  // --- the game ------------------------------------------------------------------------------

  const Module = {
    canvas: canvas,
    // A link the game opens goes to a new tab, without a hold on this page.
    openLink: function (url) {
      window.open(url, '_blank', 'noopener');
    },
    onFirstFrame: function () {
      firstFrameAt = performance.now();
      sendSafeArea();
      if (!started) say('Tap to play');
    },
    onEnded: function () {
      ended = true;
      say('Thanks for playing! Tap to play again');
    },
  };
  window.Module = Module;

  // The game's own functions, once its runtime is up: before that they exist only as names, and
  // input or a hidden page may come while the game still loads.
  let runtimeUp = false;
  Module.onRuntimeInitialized = function () { runtimeUp = true; };
  function exported(name) {
    return runtimeUp ? Module[name] : null;
  }

  function loadGame() {
    const script = document.createElement('script');
    script.src = 'kickoff.js';
    script.onerror = function () {
      say('Kickoff could not be loaded. Check the connection and tap to try again');
      ended = true;
    };
    document.body.appendChild(script);
  }

  // --- the safe area: the phone's cut-outs --------------------------------------------------------

  // The insets the browser reports, in the canvas's own pixels, to the game, which keeps its
  // controls out of them. Sent again whenever the page changes shape (a resize, a rotation).
  function sendSafeArea() {
    if (!Module._kickoff_safe_area) return;
    const safe = getComputedStyle(document.getElementById('safe'));
    const k = canvas.width / (canvas.clientWidth || canvas.width || 1);
    Module._kickoff_safe_area(parseFloat(safe.paddingLeft) * k, parseFloat(safe.paddingTop) * k,
                              parseFloat(safe.paddingRight) * k, parseFloat(safe.paddingBottom) * k);
  }
  window.addEventListener('resize', function () { setTimeout(sendSafeArea, 0); });
  window.addEventListener('orientationchange', function () { setTimeout(sendSafeArea, 0); });

  // --- the start screen: full screen and sound need a tap --------------------------------------

  function unlockAudio() {
    const audio = Module.audio && Module.audio.context;
    if (audio && audio.state !== 'running') audio.resume().catch(function () {});
  }

  function goFullScreen() {
    const page = document.documentElement;
    if (!page.requestFullscreen || document.fullscreenElement) return;
    page.requestFullscreen({ navigationUI: 'hide' })
      .then(function () {
        if (screen.orientation && screen.orientation.lock)
          return screen.orientation.lock('landscape');
      })
      .catch(function () {
        // Full screen or the orientation lock may be refused (a desktop browser, an iPhone):
        // the game plays in the page as it is.
      });
  }

  // The browser may clear a site's storage when the device runs short of space (and Safari does
  // after seven days without a visit, unless the game is on the home screen); asking keeps the
  // save. A refusal changes nothing the player sees: the game plays on as before.
  function keepStorage() {
    if (navigator.storage && navigator.storage.persist)
      navigator.storage.persist().catch(function () {});
  }

  start.addEventListener('click', function () {
    if (ended) {
      location.reload();
      return;
    }
    if (firstFrameAt === null) return;
    started = true;
    start.hidden = true;
    goFullScreen();
    unlockAudio();
    armBackKey();
    keepStorage();
  });
  // Every touch may be the one a browser waits for before it lets sound play.
  window.addEventListener('touchend', unlockAudio, { passive: true });
  window.addEventListener('mousedown', unlockAudio, { passive: true });

  // --- the back key: the browser's back gesture or button --------------------------------------

  // The page keeps one history entry of its own on top. Going back takes it off, which is one
  // press of the game's back key, and the entry is put back for the next press.
  function armBackKey() {
    if (!history.state || history.state.kickoff !== 'back')
      history.pushState({ kickoff: 'back' }, '');
  }
  window.addEventListener('popstate', function () {
    if (!started || ended) return;
    const back = exported('_kickoff_back');
    if (back) back();
    armBackKey();
  });

  // --- resting: the game takes no frames while nothing moves --------------------------------

  // The game pauses its frames on a still screen and looks again a little later; input wakes it
  // at once, so a touch or a key is answered in the next frame. These listeners only wake it: the
  // input itself reaches the game through SDL's own listeners.
  function wake() {
    const run = exported('_kickoff_wake');
    if (run) run();
  }
  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove',
    'touchend', 'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup',
    'resize', 'focus', 'blur']
    .forEach(function (type) {
      window.addEventListener(type, wake, { capture: true, passive: true });
    });
  // A hidden page takes no frames at all; shown again, it goes on where it was.
  document.addEventListener('visibilitychange', function () {
    const visible = exported('_kickoff_visible');
    if (visible) visible(document.visibilityState === 'visible' ? 1 : 0);
  });

  // --- typing: the page's own text box, so that a phone's keyboard opens ----------------------

  // A phone shows its keyboard only for a real text box focused in the handler of the touch
  // itself, and the game hears of the touch a frame later. So a touch let go over one of the
  // game's fields focuses the box at once; the game then starts typing into its field and tells
  // the page its text. The box keeps the whole text and hands it to the game as it changes;
  // Enter (or the keyboard's done key) ends the typing, as on the desktop. Keys typed into the box
  // stop there: the game hears the text from the box, not the keys again through SDL.
  const field = document.getElementById('field');
  let typing = false;

  function placeField(x, y) {
    field.style.left = Math.max(0, x - 40) + 'px';
    field.style.top = Math.max(0, y - 12) + 'px';
    field.style.width = '80px';
    field.style.height = '24px';
  }
  function overField(x, y) {
    const fieldAt = exported('_kickoff_field_at');
    if (!fieldAt) return false;
    const box = canvas.getBoundingClientRect();
    return fieldAt(Math.round(x - box.left), Math.round(y - box.top)) === 1;
  }
  function focusFieldAt(x, y) {
    if (!started || ended || !overField(x, y)) return;
    placeField(x, y);
    field.value = '';
    field.focus({ preventScroll: true });
    // The game may refuse the touch after all (a dialog came over the field): no keyboard then.
    setTimeout(function () {
      if (!typing && document.activeElement === field) field.blur();
    }, 500);
  }
  window.addEventListener('touchend', function (event) {
    const touch = event.changedTouches[0];
    if (touch) focusFieldAt(touch.clientX, touch.clientY);
  }, { capture: true, passive: true });
  window.addEventListener('mouseup', function (event) {
    focusFieldAt(event.clientX, event.clientY);
  }, { capture: true, passive: true });

  Module.editStarted = function (text, selectAll) {
    typing = true;
    field.value = text;
    if (document.activeElement !== field) field.focus({ preventScroll: true });
    if (selectAll) field.select();
    else field.setSelectionRange(text.length, text.length);
  };
  Module.editEnded = function () {
    typing = false;
    if (document.activeElement === field) field.blur();
  };
  field.addEventListener('input', function () {
    if (!typing) return;
    const kept = Module.ccall('kickoff_type', 'string', ['string'], [field.value]);
    if (kept !== field.value) field.value = kept;
  });
  ['keydown', 'keypress', 'keyup'].forEach(function (type) {
    field.addEventListener(type, function (event) {
      event.stopPropagation();
      if (type === 'keydown' && (event.key === 'Enter' || event.key === 'Escape' ||
          event.key === 'Tab')) {
        event.preventDefault();
        if (typing) Module._kickoff_finish_typing();
      }
    });
  });
  // The keyboard closed by the phone's own control ends the typing too.
  field.addEventListener('blur', function () {
    if (typing) Module._kickoff_finish_typing();
  });

  // --- one game at a time ----------------------------------------------------------------------

  // Two tabs would each keep their own copy of the save and overwrite each other's. The first
  // tab holds the lock for as long as it is open; another one says so, and starts once the
  // first has gone.
  function holdAndLoad() {
    say('Loading\u2026');
    loadGame();
    return new Promise(function () {});  // held until the page goes
  }
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('kickoff-save', { ifAvailable: true }, function (lock) {
      if (lock) return holdAndLoad();
      say('Kickoff is already open in another tab');
      navigator.locks.request('kickoff-save', holdAndLoad);
      return undefined;
    });
  } else {
    loadGame();
  }

  // --- playing offline -------------------------------------------------------------------------

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('kickoff: no offline copy (' + error + ')');
      });
    });
  }

  // --- a read-only view of the game, for the browser tests -------------------------------------

  function ask(name, types, args) {
    if (!runtimeUp) return '';
    return Module.ccall(name, 'string', types || [], args || []);
  }
  function numbers(text) {
    return text.trim() === '' ? [] : text.trim().split(/\s+/).map(Number);
  }

  window.kickoff = Object.freeze({
    // Milliseconds from the start of navigation to the first frame the game drew, or null.
    firstFrameAt: function () { return firstFrameAt; },
    started: function () { return started; },
    ended: function () { return ended; },
    // The scene loaded now, and the visible screen as the console's `screen` prints it.
    scene: function () { return ask('kickoff_scene'); },
    screen: function () { return ask('kickoff_screen'); },
    // A stored value, as text ('' when missing).
    pref: function (key) { return ask('kickoff_pref', ['string'], [key]); },
    // Where a live object lies on the game's canvas (720 high, as wide as the page's shape), or null.
    rect: function (name) {
      const r = numbers(ask('kickoff_rect', ['string'], [name]));
      return r.length === 4 ? { x: r[0], y: r[1], w: r[2], h: r[3] } : null;
    },
    // Where a point of the game's canvas lies on the page, in CSS pixels.
    pagePoint: function (x, y) {
      const p = numbers(ask('kickoff_client_point', ['number', 'number'], [x, y]));
      const box = canvas.getBoundingClientRect();
      return p.length === 2 ? { x: box.left + p[0], y: box.top + p[1] } : null;
    },
    // How long the last frames took to compute and draw, in milliseconds.
    frameTimes: function () { return numbers(ask('kickoff_frame_times')); },
    // How many frames the game ran so far, and the milliseconds they took together.
    frames: function () {
      const f = numbers(ask('kickoff_frames'));
      return f.length === 2 ? { count: f[0], busyMs: f[1] } : null;
    },
    // Whether the game is typing into a field, and whether the page's text box has the focus.
    typing: function () { return typing; },
    fieldFocused: function () { return document.activeElement === field; },
    // How the sound output is doing: what plays it ('worklet', 'script', 'opening', 'none'), the
    // audio context's state, the frames played, those played silent for want of a block, and the
    // loudest sample so far and in the last block or two played; null without sound.
    audio: function () {
      const audio = Module.audio;
      return audio ? {
        output: audio.output, state: audio.context.state, played: audio.played,
        starved: audio.starved, loudest: audio.loudest, recent: audio.recent,
      } : null;
    },
    // Whether a copy of the save into the browser's storage is waiting or being written.
    savePending: function () { return Module.savePending ? Module.savePending() : false; },
  });
})();
