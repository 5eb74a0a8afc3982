// The record of results in the page: a game recorded stays after a reload, "Ergebnisse sichern"
// downloads the file that the native kubolux-report reads, "Ergebnisse laden" adds its games
// on a new tablet and refuses broken, foreign and newer files, and of two tabs only the first
// records while the second says so.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';
import { nativeBuild, openPage, serverAndBrowser, until } from './browser.mjs';
import { clickControl, playGameOn, readReference } from './play.mjs';

const shared = serverAndBrowser();
const folder = mkdtempSync(join(tmpdir(), 'kubolux-records-'));
after(() => rmSync(folder, { recursive: true, force: true }));

// The reference games' clock stands at 2027-01-15T08:00:00Z, in Berlin an hour later.
const timezoneId = 'Europe/Berlin';
const seed = readReference('keys').seed;
const reportHeader = 'Name;Datum;Level;Stufe;Aufgaben;vorgesehen;richtig;falsch;übersprungen;' +
                     'Note;Sekunden;Ende';
// The reference game: level 1, difficulty 1, three tasks, the second answered wrong; a game of
// three tasks shows no grade.
const referenceRow = 'ohne Namen;2027-01-15T09:00:00+01:00;1;1;3;3;2;1;0;;0;fertig';
const notRecorded = '\n Die Ergebnisse werden nicht aufgezeichnet: „/kubolux/data/results.sqlite“ ' +
                    'wird schon von einem anderen KUBOLUX beschrieben.';

async function openTablet(options = {}) {
  const page = await openPage(shared.browser, shared.server.url + '?seed=' + seed,
                              { timezoneId, ...options });
  await until(page, () => kubolux.state === 'ready');
  return page;
}

// Every write of the page has reached the browser's storage.
async function stored(page) {
  await until(page, () => !kubolux.storage.pending);
}

// "Ergebnisse sichern": the downloaded file's path and name, in a folder `into` of the test's.
async function saveResults(page, into) {
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.click('#results-save')]);
  const name = await download.suggestedFilename();
  const path = join(folder, into, name);
  mkdirSync(join(folder, into), { recursive: true });
  await download.saveAs(path);
  return { path, name };
}

// "Ergebnisse laden" of a file as the user picks it; what the bar then says.
async function loadResults(page, path) {
  await page.evaluate(() => { kubolux.results.message = ''; });
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
                                       page.click('#results-load')]);
  await chooser.setFiles(path);
  try {
    await until(page, () => kubolux.results.message !== '', undefined, 5000);
  } catch (error) {
    throw new Error(error.message + '\n' + page.lines.join('\n'));
  }
  const { message, refused } = await page.evaluate(() => kubolux.results);
  return { message, refused };
}

// The games' rows of the report's CSV (its first part).
function reportRows(path) {
  const csv = execFileSync(join(nativeBuild, 'bin', 'kubolux-report'), ['--csv', '-', path],
                           { encoding: 'utf8' });
  const [header, ...rows] = csv.split('\n\n')[0].trimEnd().split('\n');
  assert.equal(header, reportHeader);
  return rows;
}

describe('the record of results in the page', { concurrency: true }, () => {
  test('a game recorded stays after a reload, its download is what kubolux-report reads, and ' +
       'a new tablet loads it', { timeout: 120000 }, async () => {
    const page = await openTablet();
    await playGameOn(page, 'keys', { boards: false });
    await page.fill('#results-tablet', 'Tablet 3');
    await page.locator('#results-tablet').blur();
    await stored(page);
    await page.reload();
    await until(page, () => kubolux.state === 'ready');
    assert.equal(await page.inputValue('#results-tablet'), 'Tablet 3');
    const saved = await saveResults(page, 'first');
    assert.equal(saved.name, 'results-Tablet_3-browser.sqlite');
    assert.deepEqual(reportRows(saved.path), [referenceRow]);
    // The tasks came along: the text report names the variant answered wrong.
    const text = execFileSync(join(nativeBuild, 'bin', 'kubolux-report'), [saved.path],
                              { encoding: 'utf8' });
    assert.match(text, /kubolux-tasks --codes 11\d\d\b/);

    // A new tablet (another browser's storage) takes the game once.
    const tablet = await openTablet();
    assert.deepEqual(await loadResults(tablet, saved.path),
                     { message: '1 Spiel aus „results-Tablet_3-browser.sqlite“ geladen.',
                       refused: false });
    assert.deepEqual(await loadResults(tablet, saved.path),
                     { message: 'Das Spiel aus „results-Tablet_3-browser.sqlite“ ist schon da.',
                       refused: false });
    const again = await saveResults(tablet, 'new-tablet');
    assert.deepEqual(reportRows(again.path), [referenceRow]);
    assert.equal(execFileSync(join(nativeBuild, 'bin', 'kubolux-report'), [again.path],
                              { encoding: 'utf8' }), text.replaceAll(saved.path, again.path));
    await page.context().close();
    await tablet.context().close();
  });

  test('a broken, foreign or newer file is refused on loading, and the record stays as it was; ' +
       'so is any file during a game',
       { timeout: 60000 }, async () => {
    const page = await openTablet();
    const own = await saveResults(page, 'refusals');
    const bytes = readFileSync(own.path);
    // The header's user_version (the format) at byte 60, its application_id at 68.
    const withWord = (at, value) => {
      const changed = Buffer.from(bytes);
      changed.writeUInt32BE(value, at);
      return changed;
    };
    const cases = [
      ['kaputt.sqlite', Buffer.from('Das ist keine Datenbank.\n'.repeat(100)),
       '„kaputt.sqlite“ ist beschädigt (sie hat nicht das Format einer Datenbank); nichts geladen.'],
      ['halb.sqlite', bytes.subarray(0, 100),
       '„halb.sqlite“ ist beschädigt (die Datenbank ist beschädigt); nichts geladen.'],
      ['neuer.sqlite', withWord(60, 2),
       '„neuer.sqlite“ hat ein neueres Format (2) als dieses KUBOLUX (1); nichts geladen.'],
      ['fremd.sqlite', withWord(68, 0x12345678),
       '„fremd.sqlite“ ist keine Ergebnisdatei von KUBOLUX; nichts geladen.'],
    ];
    for (const [name, content, expected] of cases) {
      const path = join(folder, name);
      writeFileSync(path, content);
      assert.deepEqual(await loadResults(page, path), { message: expected, refused: true }, name);
    }
    const empty = join(folder, 'leer.sqlite');
    writeFileSync(empty, '');
    assert.deepEqual(await loadResults(page, empty),
                     { message: '„leer.sqlite“ enthält keine Spiele.', refused: true });
    const after = await saveResults(page, 'refusals-after');
    assert.ok(readFileSync(after.path).equals(bytes));
    // Nor is a file loaded while a game runs: it would come between the game's tasks.
    await clickControl(page, 'btStart');
    await until(page, () => kubolux.waiting === 'events' && kubolux.terminal().includes('??'));
    assert.deepEqual(await loadResults(page, own.path),
                     { message: 'Ergebnisse werden zwischen zwei Spielen geladen: bitte erst das ' +
                                'Spiel zu Ende spielen.', refused: true });
    await page.context().close();
  });

  test('of two tabs the second records nothing and says so', { timeout: 120000 }, async () => {
    const first = await openTablet();
    const second = await openTablet({ context: first.context() });
    assert.equal(await first.evaluate(() => kubolux.results.lock), 'held');
    assert.equal(await second.evaluate(() => kubolux.results.lock), 'elsewhere');
    assert.ok((await second.evaluate(() => kubolux.terminal())).includes(notRecorded));
    assert.deepEqual(await second.evaluate(() => kubolux.results),
      { lock: 'elsewhere', file: '', tablet: await first.inputValue('#results-tablet'),
        message: 'KUBOLUX zeichnet schon in einem anderen Tab oder Fenster auf; hier wird ' +
                 'gespielt, ohne aufzuzeichnen.', refused: true });
    assert.equal(await second.isDisabled('#results-save'), true);
    assert.equal(await second.isDisabled('#results-load'), true);
    // The first tab records its game; the second plays one and saves its settings, but never
    // writes its older copy of the record over the first's.
    await playGameOn(first, 'keys', { boards: false });
    await stored(first);
    await playGameOn(second, 'clicks', { boards: false });
    await stored(second);
    const told = (await second.evaluate(() => kubolux.terminal())).split('Die Ergebnisse');
    assert.equal(told.length, 2, 'the second tab says it once');
    await second.close();
    await first.reload();
    await until(first, () => kubolux.state === 'ready' && kubolux.results.lock === 'held');
    assert.deepEqual(reportRows((await saveResults(first, 'two-tabs')).path), [referenceRow]);
    await first.context().close();
  });

  test('without Web Locks (a page not served over HTTPS) the tabs ask each other',
       { timeout: 60000 }, async () => {
    const context = await shared.browser.newContext({ timezoneId });
    await context.addInitScript(() =>
      Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }));
    const first = await openTablet({ context });
    const second = await openTablet({ context });
    const locks = async () => [await first.evaluate(() => kubolux.results.lock),
                               await second.evaluate(() => kubolux.results.lock)];
    assert.deepEqual(await locks(), ['held', 'elsewhere']);
    assert.ok((await second.evaluate(() => kubolux.terminal())).includes(notRecorded));
    // The first still answers after the second's reload, and a reloaded first takes it again.
    await second.reload();
    await until(second, () => kubolux.state === 'ready');
    assert.deepEqual(await locks(), ['held', 'elsewhere']);
    await second.close();
    await first.reload();
    await until(first, () => kubolux.state === 'ready');
    assert.equal(await first.evaluate(() => kubolux.results.lock), 'held');
    await context.close();
  });
});
