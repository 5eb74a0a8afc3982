// The game of three tasks by clicks as the browser test plays it, for the measurements: without
// reading the boards back, since the test's copies of the window load the page's garbage
// collector while the program runs.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { playGame, readReference, referenceFolder } from '../../tests/web/play.mjs';

export function playQuietGame(browser, server, options) {
  const reference = readReference('clicks');
  for (const step of reference.steps) step.board = null;
  reference.endBoard = null;
  writeFileSync(join(referenceFolder, 'clicks-unread.json'), JSON.stringify(reference));
  return playGame(browser, server, 'clicks-unread', options);
}
