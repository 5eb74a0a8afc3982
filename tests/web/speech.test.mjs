// VORLESEN in the page: a game by keys with VORLESEN on, against the scripted twin's game of
// the same seed (test_web_reference.cpp, "spoken"): the page's German voice speaks the twin's
// texts, the question as its board appears and F1 again, and the program plays their samples
// on its speech channel; the page starts the voice only once there is something to speak. A page
// whose voice cannot be loaded says so once and plays on in silence.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { serve, serverAndBrowser, until, webFolder } from './browser.mjs';
import { clickControl, playGame } from './play.mjs';

const shared = serverAndBrowser();
let withoutVoice = null;
before(async () => {
  withoutVoice = await serve(webFolder, {
    override: (path) => path === '/voice/espeak-ng.data' ? { status: 404, body: '' } : null,
  });
});
after(() => withoutVoice?.close());

const speechPlays = () => kubolux.plays.filter((play) => play.channel === 1);

describe('VORLESEN in the page', { concurrency: true }, () => {
  test('speaks the twin\'s texts in the German voice, F1 the question again', { timeout: 90000 },
       async () => {
    const { page, reference } = await playGame(shared.browser, shared.server, 'spoken', {
      beforeStart: async (page) => {
        assert.equal(await page.evaluate(() => kubolux.voice), 'none');
        await clickControl(page, 'btvorlesen');
      },
      atStep: async (page, index) => {
        if (index !== 0) return;
        // The first question, spoken as its board appeared, is heard before it is answered.
        await until(page, `(${speechPlays})().length === 1`);
        await page.keyboard.press('F1');
        await until(page, `(${speechPlays})().length === 2`);
      },
    });
    const speech = await page.evaluate(() => kubolux.speech);
    const texts = speech.map((entry) => entry.text);
    assert.equal(texts[1], texts[0], 'F1 repeats the question');
    assert.deepEqual(texts.filter((_, index) => index !== 1), reference.spoken);
    assert.equal(await page.evaluate(() => kubolux.voice), 'ready');

    // The voice's samples of the question, both times, are what the program played: espeak-ng's
    // 16-bit mono at 22050 Hz, about two seconds of speech.
    const plays = await page.evaluate(speechPlays);
    assert.ok(plays.length >= 2 && plays.length <= speech.length, JSON.stringify(plays));
    assert.ok(plays.every((play) => play.channels === 1 && play.rate === 22050 && play.heard),
              JSON.stringify(plays));
    assert.equal(plays[0].frames, speech[0].frames);
    assert.equal(plays[1].frames, speech[1].frames);
    for (const made of speech.slice(0, 2))
      assert.ok(made.frames > 22050 && made.frames < 22050 * 5, String(made.frames));
    assert.ok(!page.lines.some((line) => / not played: /.test(line)), page.lines.join('\n'));
    await page.context().close();
  });

  test('without its voice the page says so once and plays on', { timeout: 90000 }, async () => {
    const { page } = await playGame(shared.browser, withoutVoice, 'spoken', {
      beforeStart: (page) => clickControl(page, 'btvorlesen'),
    });
    assert.equal(await page.evaluate(() => kubolux.voice), 'failed');
    assert.deepEqual(await page.evaluate(speechPlays), []);
    const told = page.lines.filter((line) => /^speech not played: /.test(line));
    assert.equal(told.length, 1, page.lines.join('\n'));
    await page.context().close();
  });
});
