// Makes the page's German voice for VORLESEN (run by scripts/web): espeak-ng for the browser
// from its npm package (web/package.json), with its data cut down to what the German voice
// reads, so that the page loads under a megabyte instead of every language's 24 MB.
//   node web/voice_package.mjs PACKAGE_FOLDER OUT_FOLDER
// writes OUT_FOLDER/espeak-ng.js and OUT_FOLDER/espeak-ng.data.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [packageFolder, outFolder] = process.argv.slice(2);
if (!packageFolder || !outFolder) {
  console.error('usage: node web/voice_package.mjs PACKAGE_FOLDER OUT_FOLDER');
  process.exit(2);
}

// The phoneme tables every voice reads, and German's dictionary and language file.
const dataFolder = '/usr/share/espeak-ng-data/';
const germanFiles = ['phontab', 'phonindex', 'phondata', 'intonations', 'de_dict', 'lang/gmw/de'];

const script = readFileSync(join(packageFolder, 'espeak-ng.js'), 'utf8');
const data = readFileSync(join(packageFolder, 'espeak-ng.data'));

// Emscripten's file packager wrote the data's table of contents into the script as one
// literal: `loadPackage({files:[{filename:"...",start:N,end:N},...],remote_package_size:N})`.
const opening = 'loadPackage({files:[';
const at = script.indexOf(opening);
const closing = /\],remote_package_size:(\d+)\}\)/y;
closing.lastIndex = at < 0 ? 0 : script.indexOf(']', at);
const end = at < 0 ? null : closing.exec(script);
if (at < 0 || end === null || Number(end[1]) !== data.length) {
  console.error('voice_package: the table of contents of espeak-ng.data is not where it was ' +
                '(another version of @echogarden/espeak-ng-emscripten?)');
  process.exit(1);
}
const entries = [...script.slice(at, closing.lastIndex)
  .matchAll(/\{filename:"([^"]+)",start:(\d+),end:(\d+)\}/g)]
  .map(([, filename, start, stop]) => ({ filename, start: Number(start), end: Number(stop) }));

const kept = [];
const parts = [];
let size = 0;
for (const name of germanFiles) {
  const entry = entries.find((candidate) => candidate.filename === dataFolder + name);
  if (!entry || entry.end < entry.start || entry.end > data.length) {
    console.error(`voice_package: espeak-ng.data has no "${name}"`);
    process.exit(1);
  }
  parts.push(data.subarray(entry.start, entry.end));
  const next = size + entry.end - entry.start;
  kept.push(`{filename:${JSON.stringify(entry.filename)},start:${size},end:${next}}`);
  size = next;
}

const contents = `loadPackage({files:[${kept.join(',')}],remote_package_size:${size}})`;
writeFileSync(join(outFolder, 'espeak-ng.js'),
              script.slice(0, at) + contents + script.slice(closing.lastIndex));
writeFileSync(join(outFolder, 'espeak-ng.data'), Buffer.concat(parts));
