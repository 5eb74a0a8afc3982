// Where the browser build's time in a game goes, by hand (not a test): node bench/web/profile.mjs,
// after what bench/web/measure.mjs needs. Plays the game of three tasks by clicks with Chromium's
// sampling profiler on, from START to its end, and prints the functions that took the most time
// of their own (JavaScript and WebAssembly; the program's functions have their names where it
// was linked with --profiling-funcs).
import { launch, serve, until } from '../../tests/web/browser.mjs';
import { playQuietGame } from './quiet_game.mjs';

const shown = Number(process.argv[2] || 30);
const server = await serve();
const browser = await launch();
// The profiler starts once the main screen waits for START: playGame's page is taken as its
// context opens it, and START waits for the page's flag that the profiler runs.
let session = null;
const newContext = browser.newContext.bind(browser);
browser.newContext = async (options) => {
  const context = await newContext(options);
  context.on('page', async (page) => {
    await until(page, () => kubolux.state === 'ready' && kubolux.videosLoaded, undefined, 60000);
    session = await context.newCDPSession(page);
    await session.send('Profiler.enable');
    await session.send('Profiler.setSamplingInterval', { interval: 100 });
    await session.send('Profiler.start');
    await page.evaluate(() => { window.kuboluxProfiling = true; });
  });
  return context;
};
const { page } = await playQuietGame(browser, server,
                                     { startWhen: () => window.kuboluxProfiling === true });
const { profile } = await session.send('Profiler.stop');
await page.context().close();
await browser.close();
await server.close();

// Self time per function: each sample counts for the time to the next one.
const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
const self = new Map();
let total = 0;
for (let i = 0; i < profile.samples.length; ++i) {
  const node = nodes.get(profile.samples[i]);
  const ms = (profile.timeDeltas[i + 1] || 0) / 1000;
  const frame = node.callFrame;
  if (frame.functionName === '(idle)' || frame.functionName === '(program)') continue;
  const name = `${frame.functionName || '(anonymous)'} ${frame.url.split('/').pop()}`;
  self.set(name, (self.get(name) || 0) + ms);
  total += ms;
}
console.log(`busy samples, START to the end: ${total.toFixed(1)} ms`);
for (const [name, ms] of [...self].sort((a, b) => b[1] - a[1]).slice(0, shown))
  console.log(`${ms.toFixed(1).padStart(8)} ms  ${name}`);

// The program's time (samples under its main function), split into steps by the innermost
// frame of the stack that names one.
const steps = [
  ['decoding pictures', /stbi|PictureDecoder|JpegSegments|decode_bmp|load_pixmap/],
  ['reading WAV files', /wav|WavFile|load_sound/i],
  ['the file system', /syscall|InputFile|fd_read|doStat|lookupPath/],
  ['putImageData and the screen canvas', /^(putImageData|drawImage|compose)$/],
  ['putPixels (JavaScript)', /^putPixels$/],
  ['finding and copying the changed parts', /push_area|push_shown_areas/],
  ['sound to Web Audio', /^play$|play_on/],
  ['the terminal', /showTerminal|print|trimTerminal/],
  ['drawing in the canvases', /Canvas::|draw_|fill_rect|blit|copy_pixmap|PlaneStore/],
];
const parentOf = new Map();
for (const node of profile.nodes) for (const child of node.children || []) parentOf.set(child, node.id);
const byStep = new Map();
let programMs = 0;
const rest = new Map();
for (let i = 0; i < profile.samples.length; ++i) {
  const ms = (profile.timeDeltas[i + 1] || 0) / 1000;
  const names = [];
  for (let id = profile.samples[i]; id !== undefined; id = parentOf.get(id))
    names.push(nodes.get(id).callFrame.functionName);
  if (!names.some((name) => name === '__original_main' || name === 'doRewind')) continue;
  programMs += ms;
  // Asyncify's own script, where the sample fell in it (its checks inside the program's
  // functions cannot be told apart from them).
  let step = 'the rest of the program';
  if (/^(doRewind|handleSleep|handleAsync|maybeStopUnwind|allocateData|whenDone|ret\.<computed>|instrumentWasmExports|js-to-wasm::|wasm-to-js)$/.test(names[0]) || /^asyncify_/.test(names[0]))
    step = 'Asyncify and the calls between script and WebAssembly';
  else for (const name of names) {
    const found = steps.find(([, pattern]) => pattern.test(name));
    if (found) { step = found[0]; break; }
  }
  byStep.set(step, (byStep.get(step) || 0) + ms);
  if (step === 'the rest of the program') rest.set(names[0], (rest.get(names[0]) || 0) + ms);
}
console.log(`\nthe program's samples: ${programMs.toFixed(1)} ms`);
for (const [step, ms] of [...byStep].sort((a, b) => b[1] - a[1]))
  console.log(`${ms.toFixed(1).padStart(8)} ms  ${step}`);
console.log('the rest, by function:');
for (const [name, ms] of [...rest].sort((a, b) => b[1] - a[1]).slice(0, 12))
  console.log(`${ms.toFixed(1).padStart(8)} ms    ${name.slice(0, 100)}`);

// With an argument "inclusive": the program's functions by the time spent in them and below.
if (process.argv[3] === 'inclusive') {
  const inclusive = new Map();
  for (let i = 0; i < profile.samples.length; ++i) {
    const seen = new Set();
    for (let id = profile.samples[i]; id !== undefined; id = parentOf.get(id))
      seen.add(nodes.get(id).callFrame.functionName);
    for (const name of seen)
      inclusive.set(name, (inclusive.get(name) || 0) + (profile.timeDeltas[i + 1] || 0) / 1000);
  }
  for (const [name, ms] of [...inclusive].filter(([name]) => name.startsWith('kubolux::'))
         .sort((a, b) => b[1] - a[1]).slice(0, shown))
    console.log(`${ms.toFixed(1).padStart(8)} ms  ${name.slice(0, 150)}`);
}

// With an argument "stacks": the callers of the functions that took the most time.
if (process.argv[3] === 'stacks') {
  const parent = new Map();
  for (const node of profile.nodes) for (const child of node.children || []) parent.set(child, node.id);
  const stacks = new Map();
  for (let i = 0; i < profile.samples.length; ++i) {
    let id = profile.samples[i];
    const names = [];
    while (id !== undefined && names.length < (Number(process.argv[4]) || 6)) {
      const frame = nodes.get(id).callFrame;
      names.push(frame.functionName || '(anonymous)');
      id = parent.get(id);
    }
    if (names[0] === '(idle)' || names[0] === '(program)') continue;
    const key = names.join(' < ');
    stacks.set(key, (stacks.get(key) || 0) + (profile.timeDeltas[i + 1] || 0) / 1000);
  }
  for (const [key, ms] of [...stacks].sort((a, b) => b[1] - a[1]).slice(0, shown))
    console.log(`${ms.toFixed(1).padStart(8)} ms  ${key.slice(0, 300)}`);
}
