// Playing the reference games (test_web_reference.cpp) in a page, step by step as the scripted
// twin played them, comparing what the page shows with what the twin showed.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { nativeBuild, openPage, until, webFolder } from './browser.mjs';
import { compare, readPpm, windowPicture, writePng } from './pictures.mjs';

export const referenceFolder = join(nativeBuild, 'web-reference');
const board = { x: 10, y: 180, width: 1280, height: 720 }; // the main area in the window

export function readReference(name) {
  return JSON.parse(readFileSync(join(referenceFolder, name + '.json'), 'utf8'));
}

export const center = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });

export async function clickControl(page, name) {
  const at = center(await page.evaluate((n) => kubolux.controlRect(n), name));
  await page.mouse.click(at.x, at.y);
}

export async function fillControl(page, name, value) {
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

// Plays a reference game in a fresh page; returns the page, still open, and the comparisons'
// figures. `beforeMain` runs in the page before the program starts, with its file system;
// START waits for `startWhen` (a test in the page), where given; `beforeStart(page)` runs just
// before START is pressed, `atStep(page, index)` at each wait for an answer before it is given.
// Without `boards` the boards are not compared. The page opens in `context` when given;
// `pageOptions` go to openPage.
export async function playGame(browser, server, name,
                               { screenshotAtStep = null, beforeMain = null, argument,
                                 startWhen = null, beforeStart = null, atStep = null,
                                 boards = true, context = null, pageOptions = {} } = {}) {
  const reference = readReference(name);
  const page = await openPage(browser, server.url + '?seed=' + reference.seed,
                              { beforeMain, argument, context, ...pageOptions });
  const { details } = await playGameOn(page, name,
                                       { screenshotAtStep, startWhen, beforeStart, atStep, boards });
  return { page, reference, details };
}

// Plays a reference game in a page opened with its seed (as playGame does).
export async function playGameOn(page, name, { screenshotAtStep = null, startWhen = null,
                                               beforeStart = null, atStep = null,
                                               boards = true } = {}) {
  const reference = readReference(name);
  // The board's pictures come with the videos' package, which loads in the background: the
  // twin's game has them from its start.
  await until(page, () => kubolux.state === 'ready' && kubolux.videosLoaded, undefined, 60000);
  if (startWhen) await until(page, startWhen);
  await fillControl(page, 'udStufe', reference.level);
  await fillControl(page, 'udSchwierigkeit', reference.difficulty);
  await fillControl(page, 'udAnzahlAufgaben', reference.tasks);
  const before = (await page.evaluate(() => kubolux.terminal())).length;
  const soundsBefore = await page.evaluate(() => kubolux.sounds.length);
  // The next wait for an answer: a new wait for events that shows the terminal the twin showed.
  const reach = async (terminal, waitsBefore) => {
    await until(page, ([length, text, waits]) =>
      kubolux.waiting === 'events' && kubolux.eventWaits > waits &&
      kubolux.terminal().slice(length) === text, [before, terminal, waitsBefore]);
  };
  if (beforeStart) await beforeStart(page);
  let waits = await page.evaluate(() => kubolux.eventWaits);
  await clickControl(page, 'btStart');
  const details = [];
  for (const [index, step] of reference.steps.entries()) {
    await reach(step.terminal, waits);
    if (step.board && boards) {
      const shown = await windowPicture(page, board.x, board.y, board.width, board.height);
      details.push(expectBoardLike(readPpm(join(referenceFolder, step.board)), shown,
                                   `${name}, task ${index + 1}`, join(webFolder, `${name}-${index + 1}`)));
    }
    if (screenshotAtStep === index) await page.screenshot({ path: join(webFolder, 'kubolux-page.png') });
    if (atStep) await atStep(page, index);
    waits = await page.evaluate(() => kubolux.eventWaits);
    if (step.click) {
      const at = await page.evaluate(([x, y]) => kubolux.windowToPage(x, y), step.click);
      await page.mouse.click(at.x, at.y);
    } else {
      for (const key of step.keys) await page.keyboard.press(key);
    }
  }
  await reach(reference.endTerminal, waits);
  if (reference.endBoard && boards) {
    const shown = await windowPicture(page, board.x, board.y, board.width, board.height);
    details.push(expectBoardLike(readPpm(join(referenceFolder, reference.endBoard)), shown,
                                 `${name}, the end`, join(webFolder, `${name}-end`)));
  }
  const sounds = await page.evaluate((from) => kubolux.sounds.slice(from), soundsBefore);
  assert.deepEqual(sounds.map((sound) => sound.path), reference.sounds);
  return { details };
}

