// What the browser tests and the measurements share: build-web/ served on 127.0.0.1 on a free
// port (gzip-compressed on request, as a web server sends it), and Debian's Chromium headless,
// driven by playwright-core, that downloads nothing.
import { chromium } from 'playwright-core';
import { after, before } from 'node:test';
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { delimiter, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createGzip } from 'node:zlib';

export const repository = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const webFolder = process.env.KUBOLUX_WEB_FOLDER || join(repository, 'build-web');
export const nativeBuild = process.env.KUBOLUX_NATIVE_BUILD || join(repository, 'build-test');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
};

// Serves a folder on 127.0.0.1; `gzip` compresses what the client accepts compressed. Counts
// the bytes sent per path. `override` may answer a path itself (a broken file, say).
export async function serve(folder = webFolder, { gzip = false, override = null } = {}) {
  const sent = new Map();
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const own = override && override(path);
    if (own) {
      response.writeHead(own.status || 200, { 'Content-Type': own.type || 'application/octet-stream' });
      response.end(own.body);
      return;
    }
    const file = normalize(join(folder, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(folder + sep) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-cache' };
    let body = createReadStream(file);
    if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      headers['Content-Encoding'] = 'gzip';
      body = body.pipe(createGzip({ level: 6 }));
    } else {
      headers['Content-Length'] = statSync(file).size;
    }
    response.writeHead(200, headers);
    body.on('data', (chunk) => sent.set(path, (sent.get(path) || 0) + chunk.length));
    body.pipe(response);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    sent,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  };
}

// Chromium as the user has it: on PATH or named by KUBOLUX_CHROMIUM.
function chromiumPath() {
  if (process.env.KUBOLUX_CHROMIUM) return process.env.KUBOLUX_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(folder, name);
      if (existsSync(path)) return path;
    }
  }
  return '/usr/bin/chromium';
}

// Headless Chromium without its calls home, which a closed network refuses.
export function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--mute-audio'],
  });
}

// A context of its own (a fresh storage) at the game's screen size, in the time zone given.
export function newContext(browser, { timezoneId } = {}) {
  return browser.newContext({
    viewport: { width: 1400, height: 1000 }, screen: { width: 1920, height: 1080 }, timezoneId,
  });
}

// A page of its own at the game's screen size, its console kept; in `context` when given (a
// second tab beside another page, the same storage), else in a new one, in `timezoneId`.
// `beforeMain(FS, argument)` runs in the page before the program starts.
export async function openPage(browser, url, { beforeMain = null, argument, context = null,
                                               timezoneId } = {}) {
  if (context === null) context = await newContext(browser, { timezoneId });
  const page = await context.newPage();
  if (beforeMain)
    await page.addInitScript(([source, argument]) => {
      const run = new Function('return ' + source)();
      window.kuboluxBeforeMain = (FS) => run(FS, argument);
    }, [beforeMain.toString(), argument]);
  page.lines = [];
  page.on('console', (message) => page.lines.push(message.text()));
  page.on('pageerror', (error) => page.lines.push('page error: ' + error.message));
  await page.goto(url);
  return page;
}

// Waits until the page's hook says so (a function of window.kubolux), or fails with what it
// shows.
export async function until(page, test, argument, timeout = 30000) {
  try {
    await page.waitForFunction(test, argument, { timeout, polling: 20 });
  } catch (error) {
    const state = await page.evaluate(() => window.kubolux &&
      { state: kubolux.state, error: kubolux.error, waiting: kubolux.waiting,
        terminal: kubolux.terminal(), console: kubolux.console.slice(-10) });
    throw new Error(`${error.message}\npage: ${JSON.stringify(state, null, 1)}`);
  }
}

// The server and the browser of one test file, started before its tests and ended after them:
// their fields are set once the tests run.
export function serverAndBrowser() {
  const shared = { server: null, browser: null };
  before(async () => {
    shared.server = await serve();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}
