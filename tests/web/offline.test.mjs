// KUBOLUX offline and as an app: after a first visit the page, opened again with the network
// switched off (the DevTools protocol's offline mode) and its server gone, plays a whole game
// from the service worker's cache as the scripted twin did; Chromium finds the page installable
// with its manifest; and a new version of the files on the server is fetched during a game but
// taken only at the next visit.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launch, newContext, openPage, serve, until, webFolder } from './browser.mjs';
import { clickControl, fillControl, playGame } from './play.mjs';

let browser = null;
before(async () => { browser = await launch(); });
after(() => browser?.close());

const builtVersion = /version: '([0-9a-f]{16})'/.exec(
  readFileSync(join(webFolder, 'service-worker.js'), 'utf8'))[1];

// A first visit, until the service worker keeps every file.
async function firstVisit(context, server) {
  const page = await openPage(browser, server.url, { context });
  await until(page, () => kubolux.state === 'ready' && kubolux.offline.version !== null,
              undefined, 60000);
  return page;
}

describe('offline and installable', { concurrency: true }, () => {
  test('opened again without a network, the page plays a game', { timeout: 120000 }, async () => {
    const server = await serve();
    const context = await newContext(browser);
    const first = await firstVisit(context, server);
    assert.equal(await first.evaluate(() => kubolux.offline.version), builtVersion);

    // Installable: the manifest's German name, its icons, a worker that answers offline.
    const devtools = await context.newCDPSession(first);
    const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== 'in-incognito'), []);
    const { url, errors, data } = await devtools.send('Page.getAppManifest');
    assert.equal(url, server.url + 'manifest.webmanifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'KUBOLUX');
    assert.equal(manifest.lang, 'de');
    await first.close();

    await server.close();
    await context.setOffline(true);
    const { page } = await playGame(browser, server, 'clicks', { context });
    assert.equal(await page.evaluate(() => kubolux.offline.pageVersion), builtVersion);
    assert.ok(await page.evaluate(() => kubolux.videosLoaded));
    await context.close();
  });

  test('a new version is taken at the next visit, not during a game', { timeout: 120000 },
       async () => {
    // The server's second version: another page, and a worker with another version key.
    let second = false;
    const newVersion = builtVersion.replace(/^.{4}/, 'beef');
    const worker = readFileSync(join(webFolder, 'service-worker.js'), 'utf8');
    const index = readFileSync(join(webFolder, 'index.html'), 'utf8');
    const server = await serve(webFolder, {
      override: (path) => {
        if (!second) return null;
        if (path === '/service-worker.js')
          return { type: 'text/javascript', body: worker.replace(builtVersion, newVersion) };
        if (path === '/' || path === '/index.html')
          return { type: 'text/html', body: index.replace('<head>', '<head><!-- the second -->') };
        return null;
      },
    });
    const context = await newContext(browser);
    const page = await firstVisit(context, server);
    await page.reload();
    await until(page, () => kubolux.state === 'ready' && kubolux.offline.pageVersion !== null);

    // A game begins; meanwhile the server has the new version, which the browser fetches.
    await fillControl(page, 'udStufe', 1);
    await fillControl(page, 'udAnzahlAufgaben', 3);
    const waits = await page.evaluate(() => kubolux.eventWaits);
    await clickControl(page, 'btStart');
    await until(page, (before) => kubolux.waiting === 'events' && kubolux.eventWaits > before &&
                                  kubolux.terminal().includes('= ??'), waits);
    second = true;
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await until(page, () => kubolux.offline.waiting, undefined, 60000);

    // The game goes on with the old version.
    const answered = await page.evaluate(() => kubolux.eventWaits);
    await page.keyboard.press('Enter');
    await until(page, (before) => kubolux.waiting === 'events' && kubolux.eventWaits > before,
                answered);
    const version = () => new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('message', (event) => resolve(event.data.version),
                                               { once: true });
      navigator.serviceWorker.controller.postMessage('version');
    });
    assert.equal(await page.evaluate(version), builtVersion);
    const shown = () => document.documentElement.outerHTML.includes('the second');
    assert.equal(await page.evaluate(shown), false);

    // The next visit takes it, and the old version's cache is gone.
    await page.reload();
    await until(page, (key) => kubolux.state === 'ready' && kubolux.offline.pageVersion === key,
                newVersion, 60000);
    assert.equal(await page.evaluate(version), newVersion);
    assert.ok(await page.evaluate(shown));
    assert.deepEqual(await page.evaluate(() => caches.keys()), ['kubolux-files-' + newVersion]);
    await context.close();
    await server.close();
  });
});
