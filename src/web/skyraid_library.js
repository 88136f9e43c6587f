// The browser's side of the game's web front end: text drawn by the browser's fonts, the
// audio callback, copying the data folder to IndexedDB, the page's text entry, its history
// entry for the back gesture, its fullscreen and the vibration.
mergeInto(LibraryManager.library, {
  $skyraidText: {
    context: null,
    get: function () {
      if (!skyraidText.context) {
        skyraidText.context = document.createElement('canvas').getContext('2d', {willReadFrequently: true});
      }
      return skyraidText.context;
    },
    font: function (pixelSize) { return pixelSize + 'px sans-serif'; },
  },

  skyraidTextWidth__deps: ['$skyraidText'],
  skyraidTextWidth: function (utf8, pixelSize) {
    const context = skyraidText.get();
    context.font = skyraidText.font(pixelSize);
    return context.measureText(UTF8ToString(utf8)).width;
  },

  // A line's height as the font itself gives it (ascent and descent), as the desktop's font
  // library spaces lines.
  skyraidTextLineHeight__deps: ['$skyraidText'],
  skyraidTextLineHeight: function (pixelSize) {
    const context = skyraidText.get();
    context.font = skyraidText.font(pixelSize);
    const metrics = context.measureText('Hg\u58de');
    const ascent = metrics.fontBoundingBoxAscent !== undefined ? metrics.fontBoundingBoxAscent : pixelSize * 0.9;
    const descent = metrics.fontBoundingBoxDescent !== undefined ? metrics.fontBoundingBoxDescent : pixelSize * 0.25;
    return Math.max(1, Math.ceil(ascent + descent));
  },

  skyraidTextDraw__deps: ['$skyraidText'],
  skyraidTextDraw: function (lines, pixelSize, width, height, lineHeight, rgba) {
    const context = skyraidText.get();
    const canvas = context.canvas;
    if (canvas.width < width) canvas.width = width;
    if (canvas.height < height) canvas.height = height;
    context.clearRect(0, 0, width, height);
    context.font = skyraidText.font(pixelSize);
    context.fillStyle = '#fff';
    context.textAlign = 'center';
    context.textBaseline = 'alphabetic';
    const metrics = context.measureText('Hg');
    const ascent = metrics.fontBoundingBoxAscent !== undefined ? metrics.fontBoundingBoxAscent : pixelSize * 0.9;
    UTF8ToString(lines).split('\n').forEach(function (line, i) {
      context.fillText(line, width / 2, i * lineHeight + ascent);
    });
    HEAPU8.set(context.getImageData(0, 0, width, height).data, rgba);
  },

  $skyraidAudio: {node: null},

  skyraidAudioContextReady: function () {
    const context = Module.skyraidAudioContext;
    return context && context.state === 'running' ? 1 : 0;
  },

  skyraidAudioStart__deps: ['$skyraidAudio'],
  skyraidAudioStart: function (sampleRate) {
    const context = Module.skyraidAudioContext;
    if (!context || context.state !== 'running') return 0;
    if (context.sampleRate !== sampleRate) {
      err('Web Audio runs at ' + context.sampleRate + ' Hz, not ' + sampleRate + ' Hz');
      return 0;
    }
    const node = context.createScriptProcessor(2048, 0, 2);
    node.onaudioprocess = function (event) {
      const output = event.outputBuffer;
      const frames = output.length;
      const left = output.getChannelData(0);
      const right = output.getChannelData(1);
      const at = _skyraidAudioRender(frames) >> 2;
      if (!at) {
        left.fill(0);
        right.fill(0);
        return;
      }
      for (let i = 0; i < frames; ++i) {
        left[i] = HEAPF32[at + 2 * i];
        right[i] = HEAPF32[at + 2 * i + 1];
      }
    };
    node.connect(context.destination);
    skyraidAudio.node = node;
    return 1;
  },

  skyraidAudioStop__deps: ['$skyraidAudio'],
  skyraidAudioStop: function () {
    if (skyraidAudio.node) skyraidAudio.node.disconnect();
    skyraidAudio.node = null;
  },

  // One copy to IndexedDB at a time; a write during a copy asks for another after it.
  skyraidStorageFlush: function () {
    const storage = Module.skyraidStorage;
    if (storage.copying) {
      storage.again = true;
      return;
    }
    storage.copying = true;
    FS.syncfs(false, function copied(error) {
      if (error) err('The save could not be kept in the browser: ' + error);
      if (storage.again) {
        storage.again = false;
        FS.syncfs(false, copied);
        return;
      }
      storage.copying = false;
      storage.copies += 1;
    });
  },

  // The browser's language tag ("zh-CN", "en-GB"), cut to fit `size` bytes with its end.
  skyraidBrowserLanguage: function (out, size) {
    stringToUTF8((typeof navigator !== 'undefined' && navigator.language) || '', out, size);
  },

  skyraidFirstFrame: function () {
    if (Module.onFirstFrame) Module.onFirstFrame();
  },

  // While a panel is up the page keeps one entry of its own in the history, so that the back
  // gesture takes that entry and the game backs out of the panel, rather than leaving the page.
  // Once no panel is up the entry is taken back, and the history event that follows is ours. A
  // page reloaded with a panel up starts on such an entry, and takes it back as well.
  $skyraidBack: {kept: false, ownPops: 0, listening: false},

  skyraidBackEntry__deps: ['$skyraidBack'],
  skyraidBackEntry: function (wanted) {
    const back = skyraidBack;
    if (!back.listening) {
      back.listening = true;
      back.kept = history.state !== null && history.state.skyraidPanel === true;
      window.addEventListener('popstate', function () {
        if (back.ownPops > 0) {
          back.ownPops -= 1;
          return;
        }
        if (!back.kept) return;
        back.kept = false;
        _skyraidBackGesture();
      });
    }
    if (wanted && !back.kept) {
      history.pushState({skyraidPanel: true}, '');
      back.kept = true;
    } else if (!wanted && back.kept) {
      back.kept = false;
      back.ownPops += 1;
      history.back();
    }
  },

  // The page's safe-area insets in CSS pixels (left, right, bottom, top) into four doubles.
  skyraidSafeInsets: function (out) {
    const insets = Module.safeInsets ? Module.safeInsets() : [0, 0, 0, 0];
    for (let i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = insets[i] || 0;
  },

  skyraidTextEntry: function (shown, left, top, width, height) {
    if (Module.showTextEntry) Module.showTextEntry(shown !== 0, left, top, width, height);
  },

  // The options screen's switch. Outside a tap's moment a browser refuses, and one may have no
  // fullscreen at all: the switch is then told what the page is.
  skyraidFullscreen: function (wanted) {
    const page = document.documentElement;
    let change;
    if (wanted && !document.fullscreenElement) {
      change = page.requestFullscreen ? page.requestFullscreen({navigationUI: 'hide'}) : Promise.reject();
    } else if (!wanted && document.fullscreenElement) {
      change = document.exitFullscreen();
    } else {
      return;
    }
    change.catch(function () { _skyraidFullscreenRefused(document.fullscreenElement ? 1 : 0); });
  },

  skyraidVibrate: function (milliseconds) {
    if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate(milliseconds);
  },
});
