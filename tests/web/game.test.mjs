// Whole 3-task games in the page, one played by clicks and one by keys, each against the
// scripted twin's game of the same seed (test_web_reference.cpp in the native test binary):
// the terminal's text, the board's pixels, the sounds asked for; the settings after a reload;
// and a screenshot of the page during the game, kept as build-web/kubolux-page.png.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { serverAndBrowser, until } from './browser.mjs';
import { windowPicture } from './pictures.mjs';
import { clickControl, playGame } from './play.mjs';

const readAloudSwitch = { x: 680, y: 41, width: 40, height: 25 };

const shared = serverAndBrowser();

// A game the page played as the twin did, every sound found and played: each was handed to
// Web Audio after the START press had switched the sound on.
async function playWholeGame(name, options) {
  const { page, reference, details } = await playGame(shared.browser, shared.server, name, options);
  const sounds = await page.evaluate(() => kubolux.sounds);
  assert.ok(sounds.every((sound) => sound.found && sound.played), JSON.stringify(sounds));
  const plays = await page.evaluate(() => kubolux.plays);
  assert.equal(plays.filter((play) => play.channel === 0).length, reference.sounds.length);
  assert.ok(plays.every((play) => play.heard && play.frames > 0), JSON.stringify(plays));
  console.log(details.join('\n'));
  return page;
}

describe('a whole game of three tasks in the page', { concurrency: true }, () => {
  test('played by clicks, with the settings kept after a reload', { timeout: 90000 }, async () => {
    const page = await playWholeGame('clicks', { screenshotAtStep: 1 });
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
    await playWholeGame('keys');
  });
});
