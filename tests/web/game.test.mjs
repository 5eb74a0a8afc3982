// Whole 3-task games in the page, one played by clicks and one by keys, each against the
// scripted twin's game of the same seed (test_web_reference.cpp in the native test binary):
// the terminal's text, the board's pixels, the sounds asked for; the settings after a reload;
// and a screenshot of the page during the game, kept as build-web/kubolux-page.png.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launch, nativeBuild, openPage, serve, until, webFolder } from './browser.mjs';
import { compare, readPpm, windowPicture, writePng } from './pictures.mjs';

const referenceFolder = join(nativeBuild, 'web-reference');
const board = { x: 10, y: 180, width: 1280, height: 720 }; // the main area in the window
const readAloudSwitch = { x: 680, y: 41, width: 40, height: 25 };

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const center = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });

async function clickControl(page, name) {
  const at = center(await page.evaluate((n) => kubolux.controlRect(n), name));
  await page.mouse.click(at.x, at.y);
}

async function fillControl(page, name, value) {
  const field = await page.evaluateHandle((n) => kubolux.element(n), name);
  await field.fill(String(value));
  await field.evaluate((element) => element.blur());
}

// The board the page shows against the twin's. The desktop decodes the pictures and draws the
// text through Qt, the browser through stb_image and stb_truetype: picture pixels may be off by
// the decoders' rounding (2 in a colour), and text is drawn by another rasteriser, so pixels
// further off must lie in regions no larger than a line of text, and be few in all. Everything
// else (the boxes, their frames, the figures) is equal.
const decoderRounding = 2;
function expectBoardLike(reference, shown, what, keepAs) {
  const { pixels, near, boxes } = compare(reference, shown, { tolerance: decoderRounding });
  const share = pixels / (reference.width * reference.height);
  const largest = boxes[0];
  const size = (box) => `${box.right - box.left}x${box.bottom - box.top} at ${box.left},${box.top}`;
  const detail = `${what}: ${near} pixels within ${decoderRounding}, ${pixels} further off in ` +
                 `${boxes.length} regions, the largest ${largest ? size(largest) : 'none'}`;
  if (share > 0.005 || (largest && (largest.right - largest.left > 400 ||
                                    largest.bottom - largest.top > 60))) {
    writePng(shown, keepAs + '-page.png');
    writePng(reference, keepAs + '-twin.png');
    assert.fail(detail + ` (pictures in ${keepAs}-*.png)`);
  }
  return detail;
}

// Plays the reference game in a fresh page; returns the page, still open.
async function playGame(name, { screenshotAtStep = null } = {}) {
  const reference = JSON.parse(readFileSync(join(referenceFolder, name + '.json'), 'utf8'));
  const page = await openPage(browser, server.url + '?seed=' + reference.seed);
  await until(page, () => kubolux.state === 'ready');
  await fillControl(page, 'udStufe', reference.level);
  await fillControl(page, 'udSchwierigkeit', reference.difficulty);
  await fillControl(page, 'udAnzahlAufgaben', reference.tasks);
  const before = (await page.evaluate(() => kubolux.terminal())).length;
  // The next wait for an answer: a new wait for events that shows the terminal the twin showed.
  const reach = async (terminal, waitsBefore) => {
    await until(page, ([length, text, waits]) =>
      kubolux.waiting === 'events' && kubolux.eventWaits > waits &&
      kubolux.terminal().slice(length) === text, [before, terminal, waitsBefore]);
  };
  let waits = await page.evaluate(() => kubolux.eventWaits);
  await clickControl(page, 'btStart');
  const details = [];
  for (const [index, step] of reference.steps.entries()) {
    await reach(step.terminal, waits);
    const shown = await windowPicture(page, board.x, board.y, board.width, board.height);
    details.push(expectBoardLike(readPpm(join(referenceFolder, step.board)), shown,
                                 `${name}, task ${index + 1}`, join(webFolder, `${name}-${index + 1}`)));
    if (screenshotAtStep === index) await page.screenshot({ path: join(webFolder, 'kubolux-page.png') });
    waits = await page.evaluate(() => kubolux.eventWaits);
    if (step.click) {
      const at = await page.evaluate(([x, y]) => kubolux.windowToPage(x, y), step.click);
      await page.mouse.click(at.x, at.y);
    } else {
      for (const key of step.keys) await page.keyboard.press(key);
    }
  }
  await reach(reference.endTerminal, waits);
  const shown = await windowPicture(page, board.x, board.y, board.width, board.height);
  details.push(expectBoardLike(readPpm(join(referenceFolder, name + '-board-end.ppm')), shown,
                               `${name}, the end`, join(webFolder, `${name}-end`)));
  const sounds = await page.evaluate(() => kubolux.sounds);
  assert.deepEqual(sounds.map((sound) => sound.path), reference.sounds);
  assert.ok(sounds.every((sound) => sound.found && sound.played), JSON.stringify(sounds));
  // Each was handed to Web Audio after the START press had switched the sound on.
  const plays = await page.evaluate(() => kubolux.plays);
  assert.equal(plays.filter((play) => play.channel === 0).length, reference.sounds.length);
  assert.ok(plays.every((play) => play.heard && play.frames > 0), JSON.stringify(plays));
  console.log(details.join('\n'));
  return page;
}

describe('a whole game of three tasks in the page', { concurrency: true }, () => {
  test('played by clicks, with the settings kept after a reload', { timeout: 90000 }, async () => {
    const page = await playGame('clicks', { screenshotAtStep: 1 });
    const switchOff = await windowPicture(page, readAloudSwitch.x, readAloudSwitch.y,
                                          readAloudSwitch.width, readAloudSwitch.height);
    // The child's name and VORLESEN are kept for the next visit.
    const name = await page.evaluateHandle(() => kubolux.element('cbName'));
    await name.fill('Mia');
    await name.evaluate((element) => element.blur());
    await clickControl(page, 'btvorlesen');
    await until(page, () => kubolux.waiting === 'events');
    const switchOn = await windowPicture(page, readAloudSwitch.x, readAloudSwitch.y,
                                         readAloudSwitch.width, readAloudSwitch.height);
    assert.notDeepEqual(switchOn.rgb, switchOff.rgb);
    // Closing ends the program, which keeps the name typed; then every save has reached storage.
    await page.evaluate(() => kubolux.close());
    await until(page, () => kubolux.state === 'ended' && kubolux.storage.syncs > 0 &&
                            !kubolux.storage.pending);
    await page.reload();
    await until(page, () => kubolux.state === 'ready');
    assert.equal(await page.evaluate(() => kubolux.element('cbName').value), 'Mia');
    const switchAfter = await windowPicture(page, readAloudSwitch.x, readAloudSwitch.y,
                                            readAloudSwitch.width, readAloudSwitch.height);
    assert.deepEqual(switchAfter.rgb, switchOn.rgb);
    assert.equal(await page.evaluate(() => kubolux.storage.available), true);
  });

  test('played by keys', { timeout: 90000 }, async () => {
    await playGame('keys');
  });
});
