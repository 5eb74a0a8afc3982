// The user's settings and the results file in the browser's storage: IndexedDB mounted at
// /kubolux through IDBFS, read before the program starts and written back after each file the
// program saves, and after each transaction of the results file, whose journal SQLite removes
// at its end. Where the browser keeps nothing (a private window, storage denied or full) the
// game plays all the same and the page says so once. Runs inside the program's module (emcc
// --pre-js).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  const root = '/kubolux';
  const page = Module['kuboluxPage'];
  // IndexedDB that never answers (some private windows) must not hold the start for long.
  const patienceMs = 4000;
  let available = true;
  let syncing = false;
  let again = false;
  let vanishedInARow = 0;

  function unavailable(reason) {
    if (!available) return;
    available = false;
    page.storageUnavailable(String(reason));
  }

  function sync() {
    if (!available) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    page.storage.pending = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      // A file that went while the sync ran (a journal, the temporary of a new file) fails it:
      // the next sync takes the files as they are then. Storage that fails is given up.
      if (error instanceof FS.ErrnoError && vanishedInARow < 3) {
        vanishedInARow += 1;
        again = true;
      } else if (error) {
        page.storage.pending = false;
        unavailable(error);
        return;
      } else {
        vanishedInARow = 0;
        page.storage.syncs += 1;
      }
      page.storage.pending = again;
      if (again) {
        again = false;
        sync();
      }
    });
  }

  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  // A page that does not hold the record's lock (page.js) never writes the results' folder
  // back: its copy is the one it found at its start, older than the one of the page that
  // records.
  const results = root + '/data';
  const ofResults = function (key) { return key === results || key.startsWith(results + '/'); };
  const reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function (source, target, callback) {
    if (source.type === 'local' && !page.holdsResultsLock())
      for (const set of [source, target])
        for (const key of Object.keys(set.entries)) if (ofResults(key)) delete set.entries[key];
    return reconcile.call(IDBFS, source, target, callback);
  };
  // Every save replaces its file by a rename; a removal counts too.
  const below = function (path) { return String(path).startsWith(root + '/'); };
  const rename = FS.rename;
  FS.rename = function (from, to) {
    const result = rename.apply(FS, arguments);
    if (below(to)) sync();
    return result;
  };
  const unlink = FS.unlink;
  FS.unlink = function (path) {
    const result = unlink.apply(FS, arguments);
    if (below(path)) sync();
    return result;
  };

  addRunDependency('kubolux-storage');
  let started = false;
  function start() {
    if (started) return;
    started = true;
    removeRunDependency('kubolux-storage');
  }
  const timeout = setTimeout(function () {
    unavailable('no answer from IndexedDB');
    start();
  }, patienceMs);
  try {
    FS.syncfs(true, function (error) {
      clearTimeout(timeout);
      if (error) unavailable(error);
      start();
    });
  } catch (error) {
    clearTimeout(timeout);
    unavailable(error);
    start();
  }
});
