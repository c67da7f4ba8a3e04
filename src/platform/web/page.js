// The page's side of the web platform (web_platform.cpp calls into
// Module.orbelia): the canvas and its size, the keyboard, taps on the
// screens' command lines and the on-screen keys, the clock, the bell, the
// settings file in IndexedDB, full screen, the file links, links to a sky
// and the offline copy. Built into orbelia.js ahead of Emscripten's own
// code, so it runs as soon as the script loads: keys typed before the
// program waits for them are kept.

(function () {
  'use strict';
  const kWidth = 640, kHeight = 480;
  // The settings file lives here: IndexedDB through Emscripten's IDBFS,
  // mounted as the program's current directory.
  const kStorage = '/orbelia';
  const kSettingsFile = 'ORBELIA.DAT';
  // A settings record is 40 bytes; a file much larger is not one.
  const kLargestLoadedFile = 64 * 1024;
  // The choice of whole factors only, kept for the site.
  const kWholeFactorsChoice = 'orbelia-whole-factors';

  const keys = [];       // key presses and taps not yet taken: {key, bits}
  let wake = null;       // ends the program's current wait for a key
  let audio = null;
  let ended = false;
  let sky = '';          // the query of a link to the plot shown, or ''
  let letters = '';      // the shown screen's command letters, '#' first in a number field
  let wholeFactors = false;
  let keypadOpen = false;

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const note = document.getElementById('note');
  const loading = document.getElementById('loading');
  const keypad = document.getElementById('keypad');
  const numeric = document.getElementById('numeric');
  const wholeButton = document.getElementById('whole-factors');
  const keysButton = document.getElementById('keys');
  const linkButton = document.getElementById('link');
  const context = canvas.getContext('2d', {alpha: false});

  const state = Module.orbelia = {
    frames: 0,            // pictures shown, for the tests
    bells: 0,             // bells rung, for the tests
    firstFrameTime: null, // performance.now() of the first picture
    pending: () => keys.length,   // key presses not yet read, for the tests

    takeKey(pointer, size) {
      if (keys.length === 0) return -1;
      const k = keys.shift();
      stringToUTF8(k.key, pointer, size);
      return k.bits;
    },

    waiting: false,       // the program waits for a key, for the tests

    waitKey(milliseconds) {
      if (keys.length > 0) return Promise.resolve();
      state.waiting = true;
      return new Promise(resolve => {
        const done = () => {
          clearTimeout(timer);
          wake = null;
          state.waiting = false;
          resolve();
        };
        const timer = setTimeout(done, milliseconds);
        wake = done;
      });
    },

    present(pointer, border, shownLetters) {
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer, kWidth * kHeight * 4);
      context.putImageData(new ImageData(new Uint8ClampedArray(pixels), kWidth, kHeight), 0, 0);
      document.body.style.backgroundColor = '#' + border.toString(16).padStart(6, '0');
      if (state.frames++ === 0) {
        state.firstFrameTime = performance.now();
        loading.remove();
      }
      if (shownLetters !== letters) {
        letters = shownLetters;
        fillKeypad();
      }
    },

    clock(pointer) {
      const now = new Date();
      HEAP32.set([now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(),
                  now.getMinutes(), now.getSeconds(), now.getMilliseconds()], pointer >> 2);
    },

    bell() {
      state.bells++;
      if (!audio) return;
      const t = audio.currentTime;
      const tone = audio.createOscillator();
      const level = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      level.gain.setValueAtTime(0.06, t);
      level.gain.exponentialRampToValueAtTime(0.0001, t + 0.15);
      tone.connect(level).connect(audio.destination);
      tone.start(t);
      tone.stop(t + 0.16);
    },

    // Writes what the program wrote to IndexedDB: true when it is there.
    persist() {
      return new Promise(resolve => {
        try {
          FS.syncfs(false, error => resolve(error ? 0 : 1));
        } catch (e) {
          resolve(0);
        }
      });
    },

    sky(query) {
      sky = query;
      linkButton.disabled = !query;
    },

    note(text) {
      show(text);
    },

    ended() {
      ended = true;
      show('Orbelia has ended. Reload the page to start it again.');
    },
  };

  function show(text) {
    note.textContent = text;
  }

  // Every action of the user (a key, a tap, a button) clears the message.
  function acted() {
    if (!ended) show('');
    if (!audio) {
      // Sound is allowed once the user has done something.
      const Context = window.AudioContext || window.webkitAudioContext;
      if (Context) audio = new Context();
    }
  }

  function give(key, bits) {
    if (ended) return;
    keys.push({key, bits});
    if (wake) wake();
  }

  // --- the program started with the page's address query, a link to a sky.

  if (location.search.length > 1) Module.arguments = [location.search.slice(1)];

  if (location.protocol === 'file:') {
    loading.textContent = 'Orbelia cannot start from a file on the disc: browsers run WebAssembly only from ' +
        'a web server. Serve this folder (for example with "python3 -m http.server" in it) and open ' +
        'http://127.0.0.1:8000/ instead.';
  }
  Module.onAbort = () => {
    if (state.frames === 0 && location.protocol !== 'file:') loading.textContent = 'Orbelia could not start.';
  };

  // --- the picture: PlacePicture (scaling.cpp) says its size in device
  // pixels for the stage; nearest-neighbour at or above 640 x 480, smooth
  // below, where single pixels would be dropped.

  let loaded = false;   // the program's functions can be called

  function layout() {
    if (!loaded) return;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.floor(stage.clientWidth * ratio), height = Math.floor(stage.clientHeight * ratio);
    const packed = Module._orbelia_place_picture(width, height, wholeFactors ? 1 : 0);
    const w = packed >>> 16, h = packed & 0xffff;
    canvas.style.width = w / ratio + 'px';
    canvas.style.height = h / ratio + 'px';
    canvas.classList.toggle('smooth', w < kWidth || h < kHeight);
  }

  Module.onRuntimeInitialized = () => {
    loaded = true;
    layout();
  };
  window.addEventListener('resize', layout);
  new ResizeObserver(layout).observe(stage);
  document.addEventListener('fullscreenchange', layout);

  function setWholeFactors(on) {
    wholeFactors = on;
    wholeButton.setAttribute('aria-pressed', String(on));
    try {
      localStorage.setItem(kWholeFactorsChoice, on ? '1' : '0');
    } catch (e) {
      // Without storage the choice lasts for the visit.
    }
    layout();
  }
  try {
    wholeFactors = localStorage.getItem(kWholeFactorsChoice) === '1';
  } catch (e) {
    wholeFactors = false;
  }
  wholeButton.setAttribute('aria-pressed', String(wholeFactors));

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  // A button used with the mouse or a finger gives the keyboard back to the
  // program; used from the keyboard (Tab, then Enter) it keeps the focus.
  function button(id, action) {
    document.getElementById(id).addEventListener('click', event => {
      event.preventDefault();
      if (event.detail > 0) event.currentTarget.blur();
      acted();
      action();
    });
  }

  button('full-screen', toggleFullScreen);
  button('whole-factors', () => setWholeFactors(!wholeFactors));
  button('keys', () => openKeypad(!keypadOpen));
  button('link', copyLink);

  // --- the keyboard: the keys the program reads go to it whole, in order,
  // and the browser does nothing with them (no scrolling); the browser's
  // own keys stay the browser's.

  const kBrowserKeys = new Set(['F5', 'F6', 'F12', 'Tab']);

  function isProgramKey(event) {
    if (event.ctrlKey || event.metaKey || event.altKey) return false;   // shortcuts, zoom, menus
    if (kBrowserKeys.has(event.key)) return false;
    // Enter and Space on a focused link or button use it.
    const focus = document.activeElement;
    if ((event.key === 'Enter' || event.key === ' ') && focus && focus !== numeric &&
        (focus.tagName === 'A' || focus.tagName === 'BUTTON')) {
      return false;
    }
    return true;
  }

  window.addEventListener('keydown', event => {
    if (event.isComposing || event.key === 'Dead' || event.key === 'Process' ||
        event.key === 'Unidentified') {
      return;   // text composed or typed on a screen keyboard arrives as input
    }
    if (event.key === 'F11' || (event.altKey && event.key === 'Enter')) {
      event.preventDefault();
      acted();
      toggleFullScreen();
      return;
    }
    if (event.key === 'F9' && !event.ctrlKey && !event.metaKey && !event.altKey) {
      event.preventDefault();
      acted();
      setWholeFactors(!wholeFactors);
      return;
    }
    if (!isProgramKey(event)) return;
    event.preventDefault();
    acted();
    give(event.key, 0);
  }, true);

  // --- taps and clicks: on a command line of the picture, its key (the
  // program knows where its lines are); in a number field, the keyboard.

  canvas.addEventListener('click', event => {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - r.left) * kWidth / r.width);
    const y = Math.floor((event.clientY - r.top) * kHeight / r.height);
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    acted();
    if (letters.startsWith('#') && keypadOpen) numeric.focus({preventScroll: true});
    give(x + ' ' + y, 8);
  });

  // --- the on-screen keys: digits, point, minus, Backspace and Enter while
  // a number field is open, and the screen's command letters; shown where
  // the main pointer is a finger, and on request everywhere.

  const kFieldKeys = '0123456789.-'.split('').map(c => ({key: c, label: c, name: null}))
      .concat([{key: 'Backspace', label: '⌫', name: 'Backspace'}, {key: 'Enter', label: 'Enter', name: 'Enter'}]);

  function keyButton(key, label, name, kind) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = kind;
    b.textContent = label;
    if (name) b.setAttribute('aria-label', name);
    // Pressed, not clicked: the key goes at once, and the focus (and the
    // device's keyboard with it) stays where it is.
    b.addEventListener('pointerdown', event => event.preventDefault());
    b.addEventListener('click', event => {
      event.preventDefault();
      acted();
      give(key, 0);
    });
    return b;
  }

  function fillKeypad() {
    const field = letters.startsWith('#');
    keypad.replaceChildren();
    if (field) {
      for (const k of kFieldKeys) keypad.append(keyButton(k.key, k.label, k.name, 'digit'));
    } else {
      keypad.append(keyButton('Enter', 'Enter', 'Enter', 'digit'));
    }
    for (const c of letters.replace('#', '')) keypad.append(keyButton(c, c, null, 'letter'));
    if (field && keypadOpen && document.activeElement !== numeric && matchMedia('(pointer: coarse)').matches) {
      numeric.focus({preventScroll: true});
    }
  }

  function openKeypad(open) {
    keypadOpen = open;
    keypad.hidden = !open;
    keysButton.setAttribute('aria-pressed', String(open));
    fillKeypad();
    layout();
  }

  // What the device's keyboard types into the number entry goes to the
  // field key by key; the entry itself stays empty.
  numeric.addEventListener('beforeinput', event => {
    event.preventDefault();
    acted();
    if (event.inputType === 'deleteContentBackward') give('Backspace', 0);
    else if (event.inputType === 'insertLineBreak') give('Enter', 0);
    else if (event.data) for (const c of event.data) give(c, 0);
  });
  numeric.addEventListener('input', () => {
    numeric.value = '';
  });

  openKeypad(matchMedia('(pointer: coarse)').matches);

  // --- links to a sky: the address of the plot shown.

  function copyLink() {
    if (!sky) return;
    const url = location.origin + location.pathname + sky;
    const done = () => show('Link copied: ' + url);
    const failed = () => show('The link to this plot: ' + url);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(url).then(done, failed);
    } else {
      failed();
    }
  }

  // --- the settings file: read from IndexedDB before the program starts.

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir(kStorage);
    FS.mount(IDBFS, {}, kStorage);
    FS.chdir(kStorage);
    addRunDependency('orbelia-storage');
    FS.syncfs(true, error => {
      // Without IndexedDB (a private window may refuse it) the program
      // starts from the defaults, and a save says that it failed.
      if (error) show('This browser does not keep files for this page: settings will not be saved.');
      removeRunDependency('orbelia-storage');
    });
  });

  document.getElementById('download').addEventListener('click', event => {
    event.preventDefault();
    if (event.detail > 0) event.currentTarget.blur();
    acted();
    let bytes;
    try {
      bytes = FS.readFile(kStorage + '/' + kSettingsFile);
    } catch (e) {
      show('There is no ORBELIA.DAT yet: save one on the settings screen (menu, C).');
      return;
    }
    const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = kSettingsFile;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  });

  // Why these bytes are not a settings record the screens could have
  // written (SettingsRecordProblem), or '' when they are one.
  function recordProblem(bytes) {
    const data = _malloc(Math.max(bytes.length, 1));
    const text = _malloc(256);
    try {
      HEAPU8.set(bytes, data);
      return Module._orbelia_settings_problem(data, bytes.length, text, 256) ? UTF8ToString(text) : '';
    } finally {
      _free(data);
      _free(text);
    }
  }

  const chooser = document.getElementById('chooser');
  document.getElementById('load').addEventListener('click', event => {
    event.preventDefault();
    if (event.detail > 0) event.currentTarget.blur();
    acted();
    chooser.click();
  });
  chooser.addEventListener('change', async () => {
    const file = chooser.files[0];
    chooser.value = '';
    if (!file) return;
    const refuse = why => show(file.name + ' ' + why + ': it was not loaded, the settings are as they were.');
    if (file.size > kLargestLoadedFile) {
      refuse('is ' + file.size + ' bytes, not one 40-byte settings record');
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const problem = recordProblem(bytes);
    if (problem) {
      refuse(problem);
      return;
    }
    const path = kStorage + '/' + kSettingsFile;
    let old = null;
    try {
      old = FS.readFile(path);
    } catch (e) {
      old = null;
    }
    FS.writeFile(path, bytes);
    if (await state.persist()) {
      // The program reads its settings when it starts, as on the desktop.
      show('ORBELIA.DAT loaded; starting again with it.');
      location.reload();
    } else {
      // The program's own copy stays what the storage still holds.
      if (old) FS.writeFile(path, old); else FS.unlink(path);
      show('The browser did not keep the file: ORBELIA.DAT was not loaded.');
    }
  });

  // --- offline: a service worker keeps the page's files (sw.js).

  if ('serviceWorker' in navigator && (location.protocol === 'https:' || location.protocol === 'http:')) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    });
  }
})();
