// The page of KUBOLUX in a browser: loading the data packages and the program with a progress
// bar, the window as a stage of HTML controls over the areas' canvases, scaled to the browser
// window, input queued for the program's waits, sound through Web Audio, the German messages of a
// page that cannot start, and `window.kubolux`, the hook that tests drive the page by.
//
// Sections: texts; the test hook; loading; the stage; controls; input; the program's waits;
// sound; speech; offline; the record of results.
'use strict';

(function () {
  // ---- Texts -------------------------------------------------------------------------------

  const texts = {
    missing: (name) =>
      'Die Daten des Spiels fehlen: „' + name + '“ ist auf dem Server nicht zu finden. Bitte ' +
      'den ganzen Ordner des Spiels (build-web) auf den Server legen.',
    broken: (name) =>
      'Die Daten des Spiels sind beschädigt: „' + name + '“ ist nicht vollständig. Bitte den ' +
      'Ordner des Spiels (build-web) noch einmal ganz auf den Server legen.',
    notStarted: (name) =>
      'KUBOLUX konnte nicht starten: „' + name + '“ fehlt oder ist beschädigt. Bitte den ' +
      'Ordner des Spiels (build-web) noch einmal ganz auf den Server legen.',
    fileUrl:
      'KUBOLUX muss von einem Webserver kommen; als Datei geöffnet lädt der Browser seine ' +
      'Daten nicht. Bitte „scripts/web --serve“ benutzen oder den Ordner auf einen Webserver legen.',
    stopped: 'KUBOLUX ist mit einem Fehler stehen geblieben. Bitte die Seite neu laden.',
    loading: 'KUBOLUX wird geladen …',
    storage:
      '\n Dieser Browser speichert nichts: die Einstellungen gelten nur, bis die Seite ' +
      'geschlossen wird.',
    ended: 'KUBOLUX ist beendet.',
    restart: 'Neu starten',
  };

  // Two parameters of the address serve the tests (tests/web/): "seed=N" stops the program's
  // clock at second N, so that its random source starts the same in every run, and
  // "test=contract" runs the toolkit's contract suite instead of the game, without its data.
  const parameters = new URLSearchParams(location.search);
  const fixedClock = /^\d{1,10}$/.test(parameters.get('seed') || '') ? Number(parameters.get('seed'))
                                                                    : -1;
  const contract = parameters.get('test') === 'contract';
  const firstPackage = contract ? null : 'kubolux-data';
  const videoPackage = 'kubolux-videos';
  const program = contract ? 'tests/kubolux_contract' : 'kubolux';

  // ---- The test hook -----------------------------------------------------------------------

  // What a test reads of the page and how it drives it; nothing of the game needs it.
  const hook = {
    // 'loading', 'starting', 'ready' (the main screen waits for input), 'ended' or 'error'.
    state: 'loading',
    // What the program waits for now: 'events', 'sleeping' (input is dropped), 'line' or null
    // while it runs; and how many waits for events began, so a test can tell a new one.
    waiting: null,
    eventWaits: 0,
    busyMs: 0, // how long the program has run between its waits, for the measurements
    error: null, // the German message shown, when the page could not start
    readyAtMs: null, // performance.now() when the main screen first waited for input
    videosLoaded: false,
    sounds: [], // every WAV file asked for: {path, found, played, atMs}
    plays: [], // every clip handed to a channel: {channel, frames, channels, rate, heard, atMs}
    console: [], // the program's console lines
    parts: { count: 0, pixels: 0 }, // the changed parts of the canvases sent to the page
    storage: { available: true, syncs: 0, pending: false },
    // Every text the program gave to be spoken: {text, number, atMs, frames (once made)}; and
    // the voice: 'none' (not loaded), 'loading', 'ready' or 'failed'.
    speech: [],
    voice: 'none',
    // The service worker: the version key of the files this page came from (null when it came
    // from the network) and of the worker that keeps them now; whether a new version waits.
    offline: { pageVersion: null, version: null, waiting: false },
    terminal: (name) => terminalText(name === undefined ? 'term' : name),
    // RGBA bytes of a rectangle of the window at its own size (1:1), as the areas hold them.
    pixels: (x, y, width, height) => windowPixels(x, y, width, height),
    // The rectangle of a control or area in page coordinates, to click or tap it.
    controlRect: (name) => rectOnPage(controlElements.get(name)),
    element: (name) => controlElements.get(name) || null,
    windowToPage: (x, y) => windowToPage(x, y),
    close: () => queueInput({ kind: 'X' }),
    idle: () => waiter !== null && waiter.timeoutMs < 0,
  };
  window.kubolux = hook;

  // ---- Loading -----------------------------------------------------------------------------

  const loader = document.getElementById('loader');
  const loaderText = document.getElementById('loader-text');
  const progress = document.getElementById('progress');
  const preloaded = new Map(); // data file name -> its bytes

  function showMessage(text) {
    if (hook.state === 'error') return;
    hook.state = 'error';
    hook.error = text;
    const box = document.getElementById('message');
    box.textContent = text;
    box.hidden = false;
    loader.hidden = true;
  }

  // Fetches a file, reporting its bytes as they come; rejects with the German message.
  async function fetchWithProgress(name, onProgress) {
    let response;
    try {
      response = await fetch(name, { cache: 'no-cache' });
    } catch (error) {
      throw new Error(texts.missing(name));
    }
    if (!response.ok) throw new Error(texts.missing(name));
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !onProgress) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const chunks = [];
    let loaded = 0;
    for (;;) {
      let part;
      try {
        part = await reader.read();
      } catch (error) {
        throw new Error(texts.broken(name));
      }
      if (part.done) break;
      chunks.push(part.value);
      loaded += part.value.length;
      onProgress(loaded, total);
    }
    const bytes = new Uint8Array(loaded);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  function loadScript(name) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = name;
      script.onload = resolve;
      script.onerror = () => reject(new Error(texts.missing(name)));
      document.body.appendChild(script);
    });
  }

  // A package's loader asks for its data with the size it was made with: bytes of another size
  // are a broken or cut file.
  let brokenPackage = null;
  function preloadedPackage(name, size) {
    const bytes = preloaded.get(name);
    preloaded.delete(name);
    if (!bytes) return null;
    if (bytes.length !== size) {
      brokenPackage = name;
      return new ArrayBuffer(size);
    }
    return bytes.buffer;
  }

  async function loadPackage(name, onProgress) {
    const data = name + '.data';
    preloaded.set(data, await fetchWithProgress(data, onProgress));
    brokenPackage = null;
    await loadScript(name + '.js');
    if (brokenPackage !== null) throw new Error(texts.broken(brokenPackage));
  }

  async function loadVideosInBackground() {
    try {
      await loadPackage(videoPackage, null);
      hook.videosLoaded = true;
    } catch (error) {
      consoleLine('videos not loaded: ' + error.message);
    }
    registerWorkerOnceLoaded();
  }

  function consoleLine(text) {
    const line = text.replace(/\n$/, '');
    hook.console.push(line);
    console.log(line);
  }

  function abort(what) {
    const text = String(what);
    if (hook.state === 'loading' || hook.state === 'starting') {
      const wasm = /wasm/i.test(text);
      showMessage(texts.notStarted(wasm ? program + '.wasm' : program + '.js'));
    } else if (hook.state !== 'ended') {
      showMessage(texts.stopped);
    }
  }

  window.Module = {
    kuboluxPage: null, // set below, for storage.js
    getPreloadedPackage: preloadedPackage,
    print: consoleLine,
    printErr: consoleLine,
    onAbort: abort,
    onRuntimeInitialized: () => {
      hook.state = 'starting';
      // A test may change the unpacked data files before the program starts (broken ones).
      if (typeof window.kuboluxBeforeMain === 'function') window.kuboluxBeforeMain(Module.FS);
      if (!contract) loadVideosInBackground();
    },
  };

  async function start() {
    // index.html has told a browser without WebAssembly already.
    if (window.kuboluxUnsupported) {
      hook.state = 'error';
      hook.error = document.getElementById('message').textContent;
      return;
    }
    if (location.protocol === 'file:') {
      showMessage(texts.fileUrl);
      return;
    }
    loaderText.textContent = texts.loading;
    try {
      if (await takeWaitingVersion()) return;
      if (firstPackage !== null)
        await loadPackage(firstPackage, (loaded, total) => {
          if (total > 0) progress.value = Math.min(1, loaded / total);
        });
      progress.value = 1;
      await resultsLockAsked;
      await loadScript(program + '.js');
    } catch (error) {
      showMessage(error.message);
    }
  }

  window.addEventListener('error', (event) => {
    if (hook.state === 'loading' || hook.state === 'starting')
      showMessage(texts.notStarted(program + '.js'));
    else if (event.error && hook.state === 'ready') abort(event.error);
  });

  // ---- The stage ---------------------------------------------------------------------------

  const holder = document.getElementById('holder');
  const stage = document.getElementById('stage');
  const screen = document.getElementById('screen'); // holds the areas' canvases
  let layout = { width: 800, height: 600 };
  let scale = 1; // CSS pixels of the page per window pixel
  const areas = new Map(); // handle -> {x, y, width, height, canvas, context}
  const controlElements = new Map(); // control name -> its element
  const terminals = new Map(); // name -> {element, text, lines, scrollback}
  const updowns = new Map(); // name -> {input, min, max, value}
  const combos = new Map(); // name -> {input, list, items}

  function cssColour(rgb) {
    return '#' + (rgb & 0xffffff).toString(16).padStart(6, '0');
  }

  // The window scaled to the browser window, aspect kept, centred. The areas' canvases are
  // scaled with the stage by the browser, which draws them on the screen as it composes the
  // page: a whole number of the screen's pixels for a pixel of the window keeps every pixel
  // sharp, other factors are smoothed.
  function fitStage() {
    const free = { width: holder.clientWidth, height: holder.clientHeight };
    scale = Math.min(free.width / layout.width, free.height / layout.height);
    if (!(scale > 0)) scale = 1;
    const factor = scale * (window.devicePixelRatio || 1);
    stage.style.transform = 'scale(' + scale + ')';
    stage.style.left = Math.floor((free.width - layout.width * scale) / 2) + 'px';
    stage.style.top = Math.floor((free.height - layout.height * scale) / 2) + 'px';
    screen.style.imageRendering =
      Math.abs(factor - Math.round(factor)) < 1e-6 ? 'pixelated' : 'auto';
  }

  function windowPixels(x, y, width, height) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    context.fillStyle = cssColour(layout.background || 0);
    context.fillRect(0, 0, width, height);
    for (const area of areas.values()) context.drawImage(area.canvas, area.x - x, area.y - y);
    return Array.from(context.getImageData(0, 0, width, height).data);
  }

  function windowToPage(x, y) {
    const box = stage.getBoundingClientRect();
    return { x: box.left + x * scale, y: box.top + y * scale };
  }

  function rectOnPage(element) {
    if (!element) return null;
    const box = element.getBoundingClientRect();
    return { x: box.left, y: box.top, width: box.width, height: box.height };
  }

  function pageToWindow(event) {
    const box = stage.getBoundingClientRect();
    return {
      x: Math.floor((event.clientX - box.left) / scale),
      y: Math.floor((event.clientY - box.top) / scale),
    };
  }

  // ---- Controls ----------------------------------------------------------------------------

  const ControlKind = { text: 0, button: 1, updown: 2, terminal: 3, combo: 4 };
  // The control bar's font, small enough that static text fits the width the markup gives it.
  const controlFontPixels = 11;
  const smallestTextFontPixels = 7;

  function place(element, control) {
    element.style.left = control.x + 'px';
    element.style.top = control.y + 'px';
    element.style.width = control.width + 'px';
    element.style.height = control.height + 'px';
    stage.appendChild(element);
    if (control.name) controlElements.set(control.name, element);
  }

  function fitText(element, width) {
    for (let pixels = controlFontPixels; pixels > smallestTextFontPixels; --pixels) {
      element.style.fontSize = pixels + 'px';
      if (element.scrollWidth <= width) return;
    }
    element.style.fontSize = smallestTextFontPixels + 'px';
  }

  // A terminal font "WxH" names a character cell of Liberation Mono about 6/5 of its pixel size.
  function terminalFontPixels(description) {
    const match = /x(\d+)/.exec(description || '');
    const cell = match ? Number(match[1]) : 24;
    return cell >= 8 && cell <= 96 ? Math.floor((cell * 5) / 6) : 20;
  }

  function addText(control) {
    const element = document.createElement('div');
    element.className = 'text';
    element.textContent = control.label;
    place(element, control);
    fitText(element, control.width);
  }

  function addButton(control) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'button';
    button.textContent = control.label;
    button.addEventListener('pointerdown', (event) => {
      event.stopPropagation();
      unlockAudio();
    });
    button.addEventListener('click', () => {
      unlockAudio();
      // The keys go back to the window, so that the game's boards answer to them again.
      button.blur();
      queueInput({ kind: 'B', name: control.name });
    });
    place(button, control);
  }

  // An edit field, named by the static text before it; a press on it is no click on the window.
  function addField(type, className, control) {
    const input = document.createElement('input');
    input.type = type;
    input.className = className;
    input.setAttribute('aria-label', labelBefore(control));
    input.addEventListener('pointerdown', (event) => event.stopPropagation());
    return input;
  }

  function addUpdown(control) {
    const input = addField('number', 'updown', control);
    input.inputMode = 'numeric';
    input.min = control.min;
    input.max = control.max;
    input.step = 1;
    input.value = control.start;
    const updown = { input, min: control.min, max: control.max, value: control.start };
    // The value is the last whole number typed within the range; the field shows it on leaving.
    input.addEventListener('input', () => {
      const typed = Number(input.value);
      if (input.value !== '' && Number.isInteger(typed))
        updown.value = Math.min(updown.max, Math.max(updown.min, typed));
    });
    input.addEventListener('blur', () => { input.value = updown.value; });
    updowns.set(control.name, updown);
    place(input, control);
  }

  function addCombo(control) {
    const input = addField('text', 'combo', control);
    input.autocomplete = 'off';
    const list = document.createElement('datalist');
    list.id = 'items-' + control.name;
    input.setAttribute('list', list.id);
    document.body.appendChild(list);
    combos.set(control.name, { input, list, items: [] });
    place(input, control);
  }

  function addTerminal(control) {
    const element = document.createElement('div');
    element.className = 'terminal';
    element.setAttribute('role', 'log');
    element.setAttribute('aria-live', 'polite');
    const pixels = terminalFontPixels(control.font);
    const lineHeight = Math.round(pixels * 1.15);
    element.style.fontSize = pixels + 'px';
    element.style.lineHeight = lineHeight + 'px';
    const text = document.createElement('div');
    text.className = 'terminal-text';
    element.appendChild(text);
    // Typing a line goes through a field of its own, so that a tablet shows its keyboard.
    const line = document.createElement('input');
    line.type = 'text';
    line.className = 'line';
    line.autocomplete = 'off';
    line.autocapitalize = 'off';
    line.spellcheck = false;
    line.tabIndex = -1;
    line.setAttribute('aria-label', 'Antwort');
    line.addEventListener('input', () => {
      for (const character of line.value) {
        const code = character.codePointAt(0);
        if (code >= 0x20 && code <= 0xff) queueInput({ kind: 'K', key: code });
      }
      line.value = '';
    });
    element.appendChild(line);
    element.addEventListener('pointerdown', (event) => {
      event.stopPropagation();
      unlockAudio();
      const at = pageToWindow(event);
      queueInput({ kind: 'C', name: control.name, x: at.x, y: at.y });
      if (lineTerminal === control.name) {
        event.preventDefault();
        line.focus();
      }
    });
    const lines = Math.max(control.lines, 1);
    const terminal = {
      element, text, line, content: '',
      scrollback: control.scrollback > 0 ? control.scrollback : 1000,
    };
    terminals.set(control.name, terminal);
    place(element, Object.assign({}, control, { height: lines * lineHeight + 8 }));
  }

  // The static text right before an up-down control or a combo box is its label.
  let lastText = '';
  function labelBefore(control) {
    return (control.label || lastText).replace(/[:\s]+$/, '').trim();
  }

  function terminalText(name) {
    const terminal = terminals.get(name);
    return terminal ? terminal.content : '';
  }

  // The text at once; the scroll to its end, which has the browser lay out the page first, once
  // a frame at most.
  function showTerminal(terminal) {
    terminal.text.textContent = terminal.content;
    if (terminal.scrollDue) return;
    terminal.scrollDue = true;
    requestAnimationFrame(() => {
      terminal.scrollDue = false;
      terminal.element.scrollTop = terminal.element.scrollHeight;
    });
  }

  // Keeps the terminal's last lines, as many as its scrollback.
  function trimTerminal(terminal) {
    let lines = 0;
    for (let at = terminal.content.length - 1; at >= 0; --at) {
      if (terminal.content.charCodeAt(at) === 10 && ++lines >= terminal.scrollback) {
        terminal.content = terminal.content.slice(at + 1);
        return;
      }
    }
  }

  // ---- Input -------------------------------------------------------------------------------

  const keys = {
    Escape: 27, Enter: 13, Backspace: 8,
    ArrowLeft: 0x110001, ArrowRight: 0x110002, ArrowUp: 0x110003, ArrowDown: 0x110004,
    F1: 0x110005,
  };

  // The program's code of a key: the named keys, a printable Latin-1 character its code; 0 for
  // every other key.
  function keyCode(event) {
    if (event.key in keys) return keys[event.key];
    if (event.key.length > 2 || event.ctrlKey || event.metaKey || event.altKey) return 0;
    const code = event.key.codePointAt(0);
    if (event.key.length !== String.fromCodePoint(code).length) return 0;
    if (code < 0x20 || (code >= 0x7f && code < 0xa0) || code > 0xff) return 0;
    return code;
  }

  const queue = [];
  let lineTerminal = null; // the terminal a line is read in
  const pointer = { x: 0, y: 0, moved: false };

  function queueInput(input) {
    queue.push(input);
    wake();
  }

  document.addEventListener('keydown', (event) => {
    unlockAudio();
    const code = keyCode(event);
    const target = event.target;
    if (event.key === 'F1') event.preventDefault();
    if (code === 0) return;
    // The bar of the record of results keeps its keys.
    if (target.closest && target.closest('#results')) return;
    const reading = lineTerminal !== null && target.classList && target.classList.contains('line');
    if (!reading) {
      // A spin box and a combo box keep their editing keys; a focused button takes Enter and
      // the space bar; Escape and Enter always go to the program.
      const editing = target.classList && (target.classList.contains('updown') ||
                                           target.classList.contains('combo'));
      if (editing && code !== 27 && code !== 13) return;
      if (target.tagName === 'BUTTON' && (code === 13 || code === 32)) return;
      if (editing) target.blur();
    }
    event.preventDefault();
    queueInput({ kind: 'K', key: code });
  }, true);

  stage.addEventListener('pointerdown', (event) => {
    unlockAudio();
    const at = pageToWindow(event);
    pointer.x = at.x;
    pointer.y = at.y;
    // A click on the window takes the keyboard from a control, unless a line is typed.
    if (lineTerminal === null) {
      if (document.activeElement && document.activeElement !== document.body)
        document.activeElement.blur();
    } else {
      event.preventDefault();
    }
    queueInput({ kind: 'C', name: '', x: at.x, y: at.y });
  });

  stage.addEventListener('pointermove', (event) => {
    const at = pageToWindow(event);
    if (at.x === pointer.x && at.y === pointer.y) return;
    pointer.x = at.x;
    pointer.y = at.y;
    pointer.moved = true;
    if (waiter !== null && waiter.moves) wake();
  });

  window.addEventListener('resize', fitStage);
  if (window.matchMedia)
    window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
      .addEventListener('change', fitStage);

  // ---- The program's waits -----------------------------------------------------------------

  let waiter = null; // {resolve, moves, timer, timeoutMs}
  let runningSince = null; // when the program last went on from a wait

  function wake() {
    if (waiter === null) return;
    const waiting = waiter;
    waiter = null;
    hook.waiting = null;
    runningSince = performance.now();
    clearTimeout(waiting.timer);
    waiting.resolve(1);
  }

  // ---- Sound -------------------------------------------------------------------------------

  let audio = null;
  const voices = [null, null]; // what plays on the feedback and the speech channel
  const fadeSeconds = 0.03; // a sound stopped before its end fades out (toolkit.h)
  const fadeUnderSpeechSeconds = 0.3;

  // Browsers let a page sound only after a tap or a key: the first one makes the audio.
  function unlockAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (audio === null) {
      try {
        audio = new Context();
      } catch (error) {
        return;
      }
    }
    if (audio.state === 'suspended') audio.resume();
  }

  function stopVoice(channel) {
    const voice = voices[channel];
    voices[channel] = null;
    if (voice === null) return;
    const now = audio.currentTime;
    voice.gain.gain.cancelScheduledValues(now);
    voice.gain.gain.setValueAtTime(voice.gain.gain.value, now);
    voice.gain.gain.linearRampToValueAtTime(0, now + fadeSeconds);
    voice.source.stop(now + fadeSeconds + 0.005);
  }

  // The feedback sound fades out from `inSeconds` on, for the speech that follows it.
  function fadeUnderSpeech(inSeconds) {
    const voice = voices[0];
    if (voice === null) return;
    const from = audio.currentTime + inSeconds;
    voice.gain.gain.setValueAtTime(1, from);
    voice.gain.gain.linearRampToValueAtTime(0, from + fadeUnderSpeechSeconds);
    voice.source.stop(from + fadeUnderSpeechSeconds + 0.005);
  }

  // Plays on the channel after delayMs; fadeFeedbackInMs of 0 or more fades the feedback sound
  // out from then on.
  function play(channel, samples, channels, rate, delayMs = 0, fadeFeedbackInMs = -1) {
    const heard = audio !== null && audio.state !== 'closed';
    if (samples !== null)
      hook.plays.push({ channel, frames: samples.length / channels, channels, rate, heard,
                        atMs: performance.now() });
    if (!heard) return;
    stopVoice(channel);
    if (samples === null || samples.length === 0) return;
    const frames = samples.length / channels;
    const buffer = audio.createBuffer(channels, frames, rate);
    for (let c = 0; c < channels; ++c) {
      const out = buffer.getChannelData(c);
      for (let i = 0; i < frames; ++i) out[i] = samples[i * channels + c] / 32768;
    }
    const source = audio.createBufferSource();
    source.buffer = buffer;
    const gain = audio.createGain();
    source.connect(gain).connect(audio.destination);
    const voice = { source, gain };
    source.onended = () => {
      if (voices[channel] === voice) voices[channel] = null;
    };
    voices[channel] = voice;
    if (fadeFeedbackInMs >= 0) fadeUnderSpeech(fadeFeedbackInMs / 1000);
    source.start(audio.currentTime + Math.max(0, delayMs) / 1000);
  }

  // ---- Speech ------------------------------------------------------------------------------

  // The German voice runs in a worker of its own (voice/voice.js), loaded with the first text,
  // so a visit without VORLESEN never starts it. What it makes of the current text is queued
  // for the program ("S"), which plays the samples on its speech channel; a newer text or a
  // stop makes what is still being made stale.
  const speech = { worker: null, number: 0, made: null, told: false };

  function tellSpeechProblem(problem) {
    if (speech.told) return;
    speech.told = true;
    consoleLine('speech not played: ' + problem);
  }

  // The current text is done: samples, or none (an empty array) when nothing was made.
  function speechMade(samples, rate) {
    speech.made = { number: speech.number, samples, rate };
    queueInput({ kind: 'S' });
  }

  function voiceFailed(problem) {
    if (hook.voice === 'failed') return;
    hook.voice = 'failed';
    if (speech.worker !== null) speech.worker.terminate();
    tellSpeechProblem(problem);
    speechMade(new Int16Array(0), 0);
  }

  function voiceAnswered(answer) {
    if (hook.voice === 'failed') return;
    if (answer.ready) {
      hook.voice = 'ready';
      return;
    }
    if (answer.number === undefined) {
      voiceFailed(answer.problem);
      return;
    }
    if (answer.number !== speech.number) return;
    if (answer.problem) {
      tellSpeechProblem(answer.problem);
      speechMade(new Int16Array(0), 0);
      return;
    }
    const asked = hook.speech.find((entry) => entry.number === answer.number);
    if (asked) asked.frames = answer.samples.length;
    speechMade(answer.samples, answer.rate);
  }

  function startVoice() {
    if (speech.worker !== null) return;
    hook.voice = 'loading';
    try {
      speech.worker = new Worker('voice/voice.js', { type: 'module' });
    } catch (error) {
      voiceFailed('the voice does not load (' + error.message + ')');
      return;
    }
    speech.worker.onmessage = (message) => voiceAnswered(message.data || {});
    speech.worker.onerror = (event) => {
      event.preventDefault();
      voiceFailed('the voice does not load (voice/voice.js is missing or broken)');
    };
  }

  // Whether the text is being made: not when the voice has failed.
  function speak(text) {
    speech.number += 1;
    speech.made = null;
    hook.speech.push({ text, number: speech.number, atMs: performance.now(), frames: null });
    startVoice();
    if (hook.voice === 'failed') return false;
    speech.worker.postMessage({ number: speech.number, text });
    return true;
  }

  function cancelSpeech() {
    speech.number += 1;
    speech.made = null;
  }

  // What was made of the current text, once: {samples, rate}; null when nothing is ready for
  // it (a stale "S").
  function takeSpeech() {
    const made = speech.made;
    speech.made = null;
    return made !== null && made.number === speech.number ? made : null;
  }

  // ---- Offline -----------------------------------------------------------------------------

  // The service worker (service-worker.js) keeps the files for visits without a network. It is
  // registered once the main screen can be used and the videos have come, so that its download
  // of every file holds up neither. A new version it found during an earlier visit waits: it is
  // taken at the start of a visit, before anything is loaded, by one reload.
  const serviceWorkers = !contract && window.isSecureContext && 'serviceWorker' in navigator
                           ? navigator.serviceWorker : null;

  // A worker's answer; nothing ({}) when it gives none within a moment.
  function askWorker(worker, question) {
    return new Promise((resolve) => {
      const answer = (event) => {
        if (event.source !== worker) return;
        serviceWorkers.removeEventListener('message', answer);
        clearTimeout(timer);
        resolve(event.data || {});
      };
      const timer = setTimeout(() => {
        serviceWorkers.removeEventListener('message', answer);
        resolve({});
      }, 3000);
      serviceWorkers.addEventListener('message', answer);
      worker.postMessage(question);
    });
  }

  // Resolves with false when the page goes on with the files it has; a new version being taken
  // reloads the page instead.
  async function takeWaitingVersion() {
    if (serviceWorkers === null || !serviceWorkers.controller) return false;
    const registration = await serviceWorkers.getRegistration().catch(() => null);
    hook.offline.pageVersion = (await askWorker(serviceWorkers.controller, 'version')).version;
    if (!registration || !registration.waiting) return false;
    serviceWorkers.addEventListener('controllerchange', () => location.reload());
    const answer = await askWorker(registration.waiting, 'take');
    hook.offline.waiting = !answer.taking;
    return answer.taking === true;
  }

  let loadedParts = 0;
  function registerWorkerOnceLoaded() {
    loadedParts += 1;
    if (loadedParts === 2) registerWorker();
  }

  async function registerWorker() {
    if (serviceWorkers === null) return;
    let registration;
    try {
      registration = await serviceWorkers.register('service-worker.js');
    } catch (error) {
      consoleLine('not kept for offline use: ' + error.message);
      return;
    }
    const noticeWaiting = () => {
      const worker = registration.installing;
      if (worker)
        worker.addEventListener('statechange', () => {
          hook.offline.waiting = registration.waiting !== null && serviceWorkers.controller !== null;
        });
    };
    registration.addEventListener('updatefound', noticeWaiting);
    noticeWaiting();
    const ready = await serviceWorkers.ready;
    hook.offline.version = (await askWorker(ready.active, 'version')).version;
  }

  // ---- The record of results ---------------------------------------------------------------

  // The program writes the results file (records/) in the browser's storage; this bar under the
  // stage downloads it ("Ergebnisse sichern", named as the desktop names the files of a class
  // folder, after the tablet) and adds the games of such a file to it ("Ergebnisse laden";
  // web/page_results.cpp). One tab or window of the site records at a time: the one that holds
  // the record's Web Lock, asked for before the program starts and held for the page's life
  // (records/web_writer_lock.cpp asks for it before the file is opened), or where there are no
  // Web Locks, the page that answers the others' questions. A reloaded page gets it once the
  // page before has let it go, which may take a moment. A browser with neither Web Locks nor
  // BroadcastChannel cannot tell its tabs apart, and records in each.
  const resultsTexts = {
    save: 'Ergebnisse sichern',
    load: 'Ergebnisse laden',
    tablet: 'Name des Tablets:',
    elsewhere:
      'KUBOLUX zeichnet schon in einem anderen Tab oder Fenster auf; hier wird gespielt, ohne ' +
      'aufzuzeichnen.',
    notRecorded: 'Hier werden keine Ergebnisse aufgezeichnet (das Textfeld sagt, warum).',
    saved: (name) => 'Die Ergebnisse sind als „' + name + '“ gesichert (im Ordner der Downloads).',
    unreadable: (name) => '„' + name + '“ ist nicht zu lesen; nichts geladen.',
  };
  const resultsLockName = 'kubolux-results';
  const resultsLockPatienceMs = 1500;
  const resultsLockMessagesMs = 1000;
  const tabletKey = 'kubolux-tablet';
  const loadFolder = '/tmp/kubolux-laden';
  // What the page records, as the test hook shows it (kubolux.results): the lock ('asking',
  // 'held', 'elsewhere', or 'none' where the page cannot tell tabs apart), the results file (""
  // where nothing is recorded), the tablet's name, and what the bar says last.
  const results = { lock: 'asking', file: '', tablet: '', message: '', refused: false };
  hook.results = results;

  function takeResultsLock() {
    if (contract) {
      results.lock = 'none';
      return Promise.resolve();
    }
    if (!navigator.locks || !navigator.locks.request) return takeResultsLockByMessages();
    return new Promise((resolve) => {
      const patience = new AbortController();
      const timer = setTimeout(() => patience.abort(), resultsLockPatienceMs);
      navigator.locks.request(resultsLockName, { signal: patience.signal }, () => {
        clearTimeout(timer);
        results.lock = 'held';
        resolve();
        return new Promise(() => {});
      }).catch(() => {
        results.lock = 'elsewhere';
        resolve();
      });
    });
  }

  // Where there are no Web Locks (a page not served over HTTPS or from this machine), the pages
  // of the site ask each other on a BroadcastChannel: a page that records answers every page
  // that asks; one that hears no answer for a moment records. Of two pages that ask at once the
  // one that asked first records.
  function takeResultsLockByMessages() {
    if (typeof BroadcastChannel !== 'function') {
      results.lock = 'none';
      return Promise.resolve();
    }
    const channel = new BroadcastChannel(resultsLockName);
    const asked = { at: Date.now(), id: Math.random() };
    const before = (other) => other.at < asked.at || (other.at === asked.at && other.id < asked.id);
    return new Promise((resolve) => {
      const decide = (lock) => {
        if (results.lock !== 'asking') return;
        clearTimeout(timer);
        results.lock = lock;
        if (lock === 'elsewhere') channel.close();
        resolve();
      };
      channel.onmessage = (event) => {
        const message = event.data || {};
        if (message.holds) decide('elsewhere');
        else if (message.asks && results.lock === 'held') channel.postMessage({ holds: true });
        else if (message.asks && results.lock === 'asking') {
          // Of two pages asking at once the one that asked first records: the later one is told.
          if (before(message.asks)) decide('elsewhere');
          else channel.postMessage({ asks: asked });
        }
      };
      const timer = setTimeout(() => decide('held'), resultsLockMessagesMs);
      channel.postMessage({ asks: asked });
    });
  }
  const resultsLockAsked = takeResultsLock();

  // Calls a function of the program (web/page_results.cpp) with texts; the text it gives back.
  // Not through ccall, which hands back a promise of the program's own wait while it waits.
  function callProgram(name, ...texts) {
    const pointers = texts.map((text) => {
      const size = Module.lengthBytesUTF8(text) + 1;
      const pointer = Module._malloc(size);
      Module.stringToUTF8(text, pointer, size);
      return pointer;
    });
    try {
      return Module.UTF8ToString(Module['_' + name](...pointers));
    } finally {
      for (const pointer of pointers) Module._free(pointer);
    }
  }

  function holdsResultsLock() {
    return results.lock === 'held' || results.lock === 'none';
  }

  // The tablet's name, kept by the page; a new one until a teacher names it.
  function takeTabletName() {
    let kept = null;
    try {
      kept = localStorage.getItem(tabletKey);
    } catch (error) {
      // A browser that keeps nothing names the tablet anew on each visit.
    }
    if (kept) results.tablet = kept;
    else keepTabletName('tablet-' + Math.random().toString(36).slice(2, 6));
    return results.tablet;
  }

  function keepTabletName(name) {
    results.tablet = name;
    try {
      localStorage.setItem(tabletKey, name);
    } catch (error) {
      // As above.
    }
  }

  function tellResults(text, refused) {
    results.message = text;
    results.refused = refused;
    const line = document.getElementById('results-message');
    line.textContent = text;
    line.title = text;
    line.classList.toggle('refused', refused);
  }

  function saveResults() {
    let bytes;
    try {
      bytes = Module.FS.readFile(results.file);
    } catch (error) {
      tellResults(resultsTexts.notRecorded, true);
      return;
    }
    const name = callProgram('kubolux_results_download_name', results.tablet);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/vnd.sqlite3' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    tellResults(resultsTexts.saved(name), false);
  }

  async function loadResults(file) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      tellResults(resultsTexts.unreadable(file.name), true);
      return;
    }
    const FS = Module.FS;
    const path = loadFolder + '/loaded.sqlite';
    try {
      FS.mkdir(loadFolder);
    } catch (error) {
      // There from a file loaded before.
    }
    FS.writeFile(path, bytes);
    const answer = callProgram('kubolux_load_results', path, file.name);
    for (const name of FS.readdir(loadFolder))
      if (name !== '.' && name !== '..') FS.unlink(loadFolder + '/' + name);
    tellResults(answer.slice(1), answer[0] !== '+');
  }

  // Once the main screen stands: the bar, with what this page records.
  function showResultsBar() {
    const bar = document.getElementById('results');
    if (contract || !bar.hidden) return;
    results.file = callProgram('kubolux_results_file');
    const save = document.getElementById('results-save');
    const load = document.getElementById('results-load');
    const chooser = document.getElementById('results-file');
    const tablet = document.getElementById('results-tablet');
    save.textContent = resultsTexts.save;
    load.textContent = resultsTexts.load;
    document.getElementById('results-tablet-label').textContent = resultsTexts.tablet;
    tablet.value = takeTabletName();
    tablet.addEventListener('change', () => {
      const name = tablet.value.trim();
      if (name) keepTabletName(name);
      tablet.value = results.tablet;
    });
    save.addEventListener('click', saveResults);
    load.addEventListener('click', () => chooser.click());
    chooser.addEventListener('change', () => {
      const file = chooser.files[0];
      chooser.value = '';
      if (file) loadResults(file);
    });
    if (results.file === '') {
      save.disabled = true;
      load.disabled = true;
      tellResults(results.lock === 'elsewhere' ? resultsTexts.elsewhere
                                               : resultsTexts.notRecorded, true);
    }
    bar.hidden = false;
    document.body.classList.add('with-results');
    fitStage();
  }

  // ---- What the program calls (toolkit/web_toolkit.cpp) ------------------------------------

  let storageTold = false;
  function tellStorage() {
    if (storageTold || hook.storage.available || !terminals.has('term')) return;
    storageTold = true;
    page.print('term', texts.storage);
  }

  const page = {
    storage: hook.storage,
    fixedClock: () => fixedClock,
    screenWidth: () => window.screen.width,
    screenHeight: () => window.screen.height,
    openWindow(title, width, height, background) {
      // A window opened again (a test opens one for each case) starts without the controls,
      // areas and input of the one before.
      for (const element of Array.from(stage.children)) if (element !== screen) element.remove();
      screen.replaceChildren();
      areas.clear();
      controlElements.clear();
      terminals.clear();
      updowns.clear();
      for (const combo of combos.values()) combo.list.remove();
      combos.clear();
      queue.length = 0;
      lineTerminal = null;
      Object.assign(pointer, { x: -1, y: -1, moved: false });
      layout = { width, height, background };
      document.title = title;
      stage.style.width = width + 'px';
      stage.style.height = height + 'px';
      stage.style.background = cssColour(background);
      document.body.style.background = cssColour(background);
      screen.style.width = width + 'px';
      screen.style.height = height + 'px';
      loader.hidden = true;
      stage.hidden = false;
      fitStage();
    },
    setTitle(title) { document.title = title; },
    addControl(control) {
      switch (control.kind) {
        case ControlKind.text:
          lastText = control.label;
          addText(control);
          return;
        case ControlKind.button: addButton(control); break;
        case ControlKind.updown: addUpdown(control); break;
        case ControlKind.combo: addCombo(control); break;
        case ControlKind.terminal: addTerminal(control); tellStorage(); break;
      }
      lastText = '';
    },
    placeArea(handle, x, y, width, height, background) {
      const canvas = document.createElement('canvas');
      canvas.className = 'area';
      canvas.width = Math.max(1, width);
      canvas.height = Math.max(1, height);
      Object.assign(canvas.style, { left: x + 'px', top: y + 'px', width: width + 'px',
                                    height: height + 'px' });
      const context = canvas.getContext('2d', { alpha: false });
      context.fillStyle = cssColour(background);
      context.fillRect(0, 0, width, height);
      // An area placed again takes the place of the one before, as it does in the window.
      const before = areas.get(handle);
      if (before) before.canvas.replaceWith(canvas);
      else screen.appendChild(canvas);
      areas.set(handle, { x, y, width, height, canvas, context });
    },
    // A part of an area from `rgba`, the whole area's pixels in the program's memory: the
    // browser copies the part alone from there.
    putPixels(handle, rgba, x, y, width, height) {
      const area = areas.get(handle);
      if (!area || width <= 0 || height <= 0 || rgba.length !== area.width * area.height * 4)
        return;
      area.context.putImageData(new ImageData(rgba, area.width, area.height), 0, 0, x, y, width,
                                height);
      hook.parts.count += 1;
      hook.parts.pixels += width * height;
    },
    updownValue(name) {
      const updown = updowns.get(name);
      return updown ? updown.value : 0;
    },
    setUpdownValue(name, value) {
      const updown = updowns.get(name);
      if (!updown) return;
      updown.value = Math.min(updown.max, Math.max(updown.min, value));
      updown.input.value = updown.value;
    },
    comboText(name) {
      const combo = combos.get(name);
      return combo ? combo.input.value : '';
    },
    setComboText(name, text) {
      const combo = combos.get(name);
      if (combo) combo.input.value = text;
    },
    setComboItems(name, items) {
      const combo = combos.get(name);
      if (!combo) return;
      combo.items = items;
      combo.list.replaceChildren(...items.map((item) => {
        const option = document.createElement('option');
        option.value = item;
        return option;
      }));
    },
    print(name, text) {
      const terminal = terminals.get(name);
      if (!terminal) return;
      terminal.content += text;
      trimTerminal(terminal);
      showTerminal(terminal);
    },
    removeLastCharacter(name) {
      const terminal = terminals.get(name);
      if (!terminal || terminal.content === '') return;
      terminal.content = Array.from(terminal.content).slice(0, -1).join('');
      showTerminal(terminal);
    },
    beginLine(name) {
      const terminal = terminals.get(name);
      if (!terminal) return;
      lineTerminal = name;
      terminal.element.classList.add('reading');
      terminal.line.focus({ preventScroll: true });
    },
    endLine() {
      const terminal = terminals.get(lineTerminal);
      lineTerminal = null;
      if (!terminal) return;
      terminal.element.classList.remove('reading');
      terminal.line.blur();
    },
    // Resolves at once when input is queued (or the pointer moved, when moves count), else when
    // input comes or the timeout (milliseconds; negative: none) is over.
    // listening: 0 events, 1 sleeping, 2 line (as the program's Listening).
    waitForInput(timeoutMs, moves, listening) {
      if (timeoutMs < 0 && hook.state === 'starting' && stage.hidden === false) {
        hook.state = 'ready';
        hook.readyAtMs = performance.now();
        registerWorkerOnceLoaded();
        showResultsBar();
      }
      const now = performance.now();
      if (runningSince !== null) hook.busyMs += now - runningSince;
      runningSince = now;
      if (queue.length > 0 || (moves && pointer.moved)) return Promise.resolve(1);
      runningSince = null;
      const waiting = ['events', 'sleeping', 'line'][listening] || null;
      if (waiting === 'events' && hook.waiting !== 'events') hook.eventWaits += 1;
      hook.waiting = waiting;
      return new Promise((resolve) => {
        waiter = { resolve, moves, timer: null, timeoutMs };
        if (timeoutMs >= 0) waiter.timer = setTimeout(wake, timeoutMs);
      });
    },
    takeInput() {
      return queue.length > 0 ? queue.shift() : null;
    },
    takeMove() {
      const move = { moved: pointer.moved, x: pointer.x, y: pointer.y };
      pointer.moved = false;
      return move;
    },
    play(channel, samples, channels, rate, delayMs, fadeFeedbackInMs) {
      play(channel, samples, channels, rate, delayMs, fadeFeedbackInMs);
    },
    speak,
    cancelSpeech,
    takeSpeech,
    soundAsked(path, found, played) {
      hook.sounds.push({ path, found, played, atMs: performance.now() });
    },
    consoleLine,
    storageUnavailable(reason) {
      hook.storage.available = false;
      consoleLine('settings not kept: ' + reason);
      tellStorage();
    },
    holdsResultsLock,
    programEnded() {
      hook.state = 'ended';
      stopVoice(0);
      stopVoice(1);
      stage.hidden = true;
      const box = document.getElementById('ended');
      box.hidden = false;
      document.getElementById('restart').focus();
    },
  };
  window.KuboluxPage = page;
  window.Module.kuboluxPage = page;

  document.getElementById('ended-text').textContent = texts.ended;
  document.getElementById('restart').textContent = texts.restart;
  document.getElementById('restart').addEventListener('click', () => location.reload());
  start();
})();
