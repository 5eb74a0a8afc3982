// The browser build's figures, by hand (not a test): node bench/web/measure.mjs, after
// scripts/web --data build-test/bin --tests and the test binary's run (for the reference game),
// with tests/web's node modules installed (npm ci in tests/web). Serves build-web/ gzip-compressed
// on 127.0.0.1 and measures in headless Chromium:
//   - the bytes a first visit loads before the main screen can be used, as sent (compressed),
//   - the time from the page's request to a usable main screen (median of several visits),
//   - the program's busy time (between its waits) in a whole game of three tasks and a third of
//     it, a task cycle, to set against bench_game's whole_game_over_data (median of ten games;
//     with --against DIR, a build folder of another version, their games are played in turn,
//     so that the machine's load weighs on both alike),
//   - the processor time of an idle page over ten seconds.
import { launch, openPage, serve, until } from '../../tests/web/browser.mjs';
import { playQuietGame } from './quiet_game.mjs';

const against = process.argv.indexOf('--against');
const otherFolder = against > 0 ? process.argv[against + 1] : null;
const visits = Number(against === 2 ? 5 : process.argv[2] || 5);
const games = 10;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const megabytes = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

const server = await serve(undefined, { gzip: true });
const browser = await launch();

// First visits, each with an empty cache and storage.
const readyTimes = [], firstBytes = [];
let parts = null;
for (let n = 0; n < visits; ++n) {
  server.sent.clear();
  const page = await openPage(browser, server.url);
  await until(page, () => kubolux.state === 'ready');
  readyTimes.push(await page.evaluate(() => kubolux.readyAtMs));
  // What had come by then: all but the videos, which load in the background.
  const sent = [...server.sent].filter(([path]) => !path.startsWith('/kubolux-videos'));
  firstBytes.push(sent.reduce((sum, [, bytes]) => sum + bytes, 0));
  if (n === 0) {
    await until(page, () => kubolux.videosLoaded, undefined, 60000);
    parts = [...server.sent].sort((a, b) => b[1] - a[1]);
  }
  await page.context().close();
}
console.log(`first visit, before the main screen can be used: ${megabytes(median(firstBytes))} sent`);
for (const [path, bytes] of parts) console.log(`  ${path}: ${megabytes(bytes)}`);
console.log(`request to a usable main screen: median ${median(readyTimes).toFixed(0)} ms ` +
            `(of ${readyTimes.map((t) => t.toFixed(0)).join(', ')})`);

// The game of three tasks by clicks: the program's busy time, of the other build and of this
// one, in turn; this build's game comes last, and its page is the idle page below.
{
  const builds = otherFolder ? [{ server: await serve(otherFolder, { gzip: true }), name: otherFolder }] : [];
  builds.push({ server, name: 'build-web' });
  for (const build of builds) build.busy = [];
  let page = null, pixels = 0;
  for (let n = 0; n < games; ++n) {
    for (const build of builds) {
      if (page) await page.context().close();
      ({ page } = await playQuietGame(browser, build.server, {
        startWhen: () => {
          window.kuboluxAtStart = { busy: kubolux.busyMs, pixels: kubolux.parts.pixels };
          return true;
        },
      }));
      const game = await page.evaluate(() => ({ busy: kubolux.busyMs - kuboluxAtStart.busy,
                                                pixels: kubolux.parts.pixels - kuboluxAtStart.pixels }));
      build.busy.push(game.busy);
      pixels = game.pixels;
    }
  }
  for (const build of builds)
    console.log(`${build.name}, a whole game of 3 tasks, START to its end: program busy ` +
                `${median(build.busy).toFixed(1)} ms (median of ${games}), ` +
                `${(median(build.busy) / 3).toFixed(1)} ms a task`);
  console.log(`${(pixels / 1e6).toFixed(1)} million pixels sent to the page in a game`);
  if (otherFolder) await builds[0].server.close();
  // Idle: the main screen waits for input; the renderer's main-thread time over ten seconds.
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const metric = async (name) =>
    (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const before = { task: await metric('TaskDuration'), script: await metric('ScriptDuration') };
  await page.waitForTimeout(10000);
  const after = { task: await metric('TaskDuration'), script: await metric('ScriptDuration') };
  console.log(`idle page over 10 s: ${((after.task - before.task) * 1000).toFixed(1)} ms of ` +
              `main-thread tasks, ${((after.script - before.script) * 1000).toFixed(1)} ms of script`);
}

await browser.close();
await server.close();
