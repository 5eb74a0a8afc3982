// The toolkit's contract suite (tests/toolkit/test_toolkit_contract.cpp), built with Emscripten
// over the web backend, run in a real page: each case must pass there as it does on the desktop.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, serverAndBrowser, until } from './browser.mjs';

const shared = serverAndBrowser();

test('the contract suite passes over the web backend in the page', { timeout: 120000 }, async () => {
  const page = await openPage(shared.browser, shared.server.url + '?test=contract');
  await until(page, () => kubolux.console.some((line) => /^\[==========\] .* ran\./.test(line)) ||
                          kubolux.state === 'error', undefined, 110000);
  // GoogleTest's summary has begun; its lines follow at once.
  await page.waitForTimeout(200);
  const lines = await page.evaluate(() => kubolux.console);
  const failed = lines.filter((line) => line.startsWith('[  FAILED  ]'));
  const passed = lines.find((line) => line.startsWith('[  PASSED  ]'));
  assert.deepEqual(failed, [], lines.join('\n'));
  assert.match(passed || '', /^\[  PASSED  \] \d+ tests?\.$/, lines.join('\n'));
  // Both backends ran: the twin's cases and the web backend's.
  assert.ok(lines.some((line) => /ToolkitContract\/1\..* \(\d+ ms\)$/.test(line)), lines.join('\n'));
});
