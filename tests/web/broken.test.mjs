// Broken pictures and sounds in the data the page unpacked (cases of the broken-asset tables):
// the game by clicks plays through as the twin's did over the same broken file, with the same
// refusals on the console, and the pictures that could be shown are.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { serverAndBrowser } from './browser.mjs';
import { playGame, readReference, referenceFolder } from './play.mjs';

const cases = JSON.parse(readFileSync(join(referenceFolder, 'broken.json'), 'utf8'));

const shared = serverAndBrowser();

// Runs in the page: the broken bytes replace the file the data packages unpacked, as soon as it
// is there (the videos' package, with the start pictures, comes after the program has started).
function putBrokenFile(FS, { path, base64 }) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  const put = () => {
    if (!FS.analyzePath('/data/' + path).exists) return false;
    FS.writeFile('/data/' + path, bytes);
    window.kuboluxBrokenFilePut = true;
    return true;
  };
  if (!put()) {
    const timer = setInterval(() => put() && clearInterval(timer), 5);
  }
}

describe('broken files in the data give the desktop\'s refusals', { concurrency: 4 }, () => {
  for (const name of cases) {
    const reference = readReference(name);
    test(reference.case, { timeout: 90000 }, async () => {
      const base64 = readFileSync(join(referenceFolder, reference.bytes)).toString('base64');
      const { page } = await playGame(shared.browser, shared.server, name, {
        beforeMain: putBrokenFile, argument: { path: reference.path, base64 },
        startWhen: () => window.kuboluxBrokenFilePut === true && kubolux.videosLoaded,
      });
      const lines = await page.evaluate(() => kubolux.console);
      // The page's own lines (what the browser build does not do yet) aside.
      const refusals = lines.filter((line) => / not played: /.test(line) &&
                                              !line.startsWith('speech not played'));
      assert.deepEqual(refusals, reference.console.map((line) => line.replace(/\n$/, '')));
      await page.context().close();
    });
  }
});
