// Where the browser build's time in a game goes, by hand (not a test), after what
// bench/web/measure.mjs needs: plays the game of three tasks by clicks with Chromium's sampling
// profiler on, from START to its end, and prints the program's time split into its steps
// (decoding pictures, the file system, the changed parts of the canvases, ...). The program's
// own functions have names where it was linked with them:
//   emcmake cmake -B build-web-wasm -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs && scripts/web ...
//   node bench/web/profile.mjs [N] [functions | inclusive | stacks [DEPTH]]
// The second argument adds the N functions of most time of their own, of most time in them and
// below (the program's), or the N most frequent stacks of DEPTH frames (6 by default).
import { launch, serve, until } from '../../tests/web/browser.mjs';
import { playQuietGame } from './quiet_game.mjs';

const shown = Number(process.argv[2] || 20);
const listing = process.argv[3] || null;
const depth = Number(process.argv[4]) || 6;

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

// Each sample as its stack of function names, innermost first, and the time it stands for
// (to the next sample); the browser's idle time left out.
const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
const parentOf = new Map();
for (const node of profile.nodes) for (const child of node.children || []) parentOf.set(child, node.id);
const samples = [];
for (let i = 0; i < profile.samples.length; ++i) {
  const names = [];
  for (let id = profile.samples[i]; id !== undefined; id = parentOf.get(id))
    names.push(nodes.get(id).callFrame.functionName || '(anonymous)');
  if (names[0] === '(idle)' || names[0] === '(program)') continue;
  samples.push({ names, ms: (profile.timeDeltas[i + 1] || 0) / 1000, node: nodes.get(profile.samples[i]) });
}
const ms = (value) => `${value.toFixed(1).padStart(8)} ms`;
const largest = (map, count) => [...map].sort((a, b) => b[1] - a[1]).slice(0, count);
const add = (map, key, value) => map.set(key, (map.get(key) || 0) + value);

// The program's time (samples under its main function, which Asyncify's rewind calls again
// after each wait), each sample going to the step its innermost named frame belongs to.
// Asyncify's checks inside the program's own functions cannot be told apart from them.
const steps = [
  ['decoding pictures', /stbi|PictureDecoder|JpegSegments|load_pixmap/],
  ['reading WAV files', /WavFile|load_sound/],
  ['the file system', /syscall|InputFile|fd_read|doStat|lookupPath/],
  ['putImageData', /^(putImageData|drawImage)$/],
  ['putPixels (script)', /^putPixels$/],
  ['finding and copying the changed parts', /push_area|push_shown_areas/],
  ['sound to Web Audio', /^play$|play_on/],
  ['the terminal', /showTerminal|print|trimTerminal/],
  ['drawing in the canvases', /Canvas::|draw_|fill_rect|copy_pixmap|PlaneStore/],
];
const asyncify = /^(doRewind|handleSleep|handleAsync|maybeStopUnwind|allocateData|whenDone|ret\.<computed>|js-to-wasm::|wasm-to-js|asyncify_.*)$/;
const byStep = new Map();
const rest = new Map();
let programMs = 0;
for (const sample of samples) {
  if (!sample.names.some((name) => name === '__original_main' || name === 'doRewind')) continue;
  programMs += sample.ms;
  let step = 'the rest of the program';
  if (asyncify.test(sample.names[0])) {
    step = 'Asyncify and the calls between script and WebAssembly';
  } else {
    for (const name of sample.names) {
      const found = steps.find(([, pattern]) => pattern.test(name));
      if (found) {
        step = found[0];
        break;
      }
    }
  }
  add(byStep, step, sample.ms);
  if (step === 'the rest of the program') add(rest, sample.names[0], sample.ms);
}
console.log(`the program's time, START to the end: ${programMs.toFixed(1)} ms`);
for (const [step, time] of largest(byStep, steps.length + 2)) console.log(`${ms(time)}  ${step}`);
console.log('the rest of the program, by function:');
for (const [name, time] of largest(rest, 8)) console.log(`${ms(time)}    ${name.slice(0, 100)}`);

if (listing === 'functions') {
  const self = new Map();
  for (const sample of samples)
    add(self, `${sample.names[0]} ${sample.node.callFrame.url.split('/').pop()}`, sample.ms);
  console.log('\nfunctions by their own time:');
  for (const [name, time] of largest(self, shown)) console.log(`${ms(time)}  ${name.slice(0, 150)}`);
}
if (listing === 'inclusive') {
  const inclusive = new Map();
  for (const sample of samples)
    for (const name of new Set(sample.names))
      if (name.startsWith('kubolux::')) add(inclusive, name, sample.ms);
  console.log("\nthe program's functions by the time in them and below:");
  for (const [name, time] of largest(inclusive, shown)) console.log(`${ms(time)}  ${name.slice(0, 150)}`);
}
if (listing === 'stacks') {
  const stacks = new Map();
  for (const sample of samples) add(stacks, sample.names.slice(0, depth).join(' < '), sample.ms);
  console.log('\nthe most frequent stacks:');
  for (const [stack, time] of largest(stacks, shown)) console.log(`${ms(time)}  ${stack.slice(0, 300)}`);
}
