// The page's side of the web platform (web_platform.cpp calls into
// Module.orbelia): the canvas, the keyboard, the clock, the bell, the
// settings file in IndexedDB, full screen, and the two file links. Built
// into orbelia.js ahead of Emscripten's own code, so it runs as soon as the
// script loads: keys typed before the program waits for them are kept.

(function () {
  'use strict';
  const kWidth = 640, kHeight = 480;
  // The settings file lives here: IndexedDB through Emscripten's IDBFS,
  // mounted as the program's current directory.
  const kStorage = '/orbelia';
  const kSettingsFile = 'ORBELIA.DAT';
  // A settings record is 40 bytes; a file much larger is not one.
  const kLargestLoadedFile = 64 * 1024;

  const keys = [];       // key presses not yet taken: {key, bits}
  let wake = null;       // ends the program's current wait for a key
  let audio = null;
  let ended = false;

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const note = document.getElementById('note');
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

    present(pointer, border) {
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer, kWidth * kHeight * 4);
      context.putImageData(new ImageData(new Uint8ClampedArray(pixels), kWidth, kHeight), 0, 0);
      document.body.style.backgroundColor = '#' + border.toString(16).padStart(6, '0');
      if (state.frames++ === 0) state.firstFrameTime = performance.now();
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

    ended() {
      ended = true;
      show('Orbelia has ended. Reload the page to start it again.');
    },
  };

  function show(text) {
    note.textContent = text;
  }

  // --- the picture: the largest whole multiple of 640 x 480 device pixels
  // that fits, centred; smaller than the picture, shrunk to fit.

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const width = stage.clientWidth, height = stage.clientHeight;
    const factor = Math.floor(Math.min(width * ratio / kWidth, height * ratio / kHeight));
    let w, h;
    if (factor >= 1) {
      w = kWidth * factor / ratio;
      h = kHeight * factor / ratio;
    } else if (width * kHeight <= height * kWidth) {
      w = width;
      h = width * kHeight / kWidth;
    } else {
      h = height;
      w = height * kWidth / kHeight;
    }
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  }

  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  document.getElementById('full-screen').addEventListener('click', event => {
    event.currentTarget.blur();
    toggleFullScreen();
  });
  layout();

  // --- the keyboard: every key press goes to the program whole, in order,
  // and the browser does nothing with it (no scrolling, no going back).

  window.addEventListener('keydown', event => {
    if (event.isComposing || event.key === 'Dead' || event.key === 'Process') return;
    // The browser's own tools and the system's shortcuts stay theirs.
    if (event.key === 'F12' || event.metaKey) return;
    event.preventDefault();
    if (!audio) {
      // Sound is allowed once the user has pressed a key.
      const Context = window.AudioContext || window.webkitAudioContext;
      if (Context) audio = new Context();
    }
    if (event.key === 'F11' || (event.altKey && event.key === 'Enter')) {
      toggleFullScreen();
      return;
    }
    if (ended) return;
    keys.push({key: event.key, bits: (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0)});
    if (wake) wake();
  }, true);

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
    event.currentTarget.blur();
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

  const chooser = document.getElementById('chooser');
  document.getElementById('load').addEventListener('click', event => {
    event.preventDefault();
    event.currentTarget.blur();
    chooser.click();
  });
  chooser.addEventListener('change', async () => {
    const file = chooser.files[0];
    chooser.value = '';
    if (!file) return;
    if (file.size > kLargestLoadedFile) {
      show(file.name + ' is not a settings file (' + file.size + ' bytes).');
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    FS.writeFile(kStorage + '/' + kSettingsFile, bytes);
    if (await state.persist()) {
      // The program reads its settings when it starts, as on the desktop.
      show('ORBELIA.DAT loaded; starting again with it.');
      location.reload();
    } else {
      show('The browser did not keep the file: ORBELIA.DAT was not loaded.');
    }
  });
})();
