// What the page adds around the game (run before it starts): the save's copy in
// IndexedDB, one tab per save, sound that starts with a touch, and whether the phone is
// held upright. web_main.cpp asks for these through Module.pulpora.
Module.pulpora = (function () {
  'use strict';
  // The database earlier builds wrote (Emscripten's IDBFS layout), so their saves load.
  var DB_NAME = '/save', DB_VERSION = 21, STORE = 'FILE_DATA', DIR = '/save';
  var TIMEOUT_MS = 8000;  // a storage request that has not answered by then failed

  var save = {
    ready: false,      // the lock is decided and the copy read (or found unreadable)
    writer: false,     // this tab writes the save; another tab holds it otherwise
    files: {},         // path -> entry, as read from IndexedDB
    failure: '',       // why copies fail now; empty while they work
    loadFailed: false, // the copy could not be read at the start
    busy: false, again: false, copies: 0,
    takeover: false,   // the other tab closed: the copy was read again for this one
  };
  var db = null;

  function reason(e) {
    if (!e) return 'the browser gave no reason';
    if (e.name === 'QuotaExceededError') return "the browser's storage for this page is full";
    if (e.name === 'SecurityError' || e.name === 'InvalidAccessError') return 'the browser does not allow this page to store data';
    return String(e.message || e.name || e);
  }
  // `cb` runs once: with the answer, or with a failure when none came in time.
  function once(cb) {
    var done = false;
    var timer = setTimeout(function () { finish('the browser storage did not answer'); }, TIMEOUT_MS);
    function finish(err, value) {
      if (done) return;
      done = true;
      clearTimeout(timer);
      if (err) db = null;  // open it again next time
      cb(err, value);
    }
    return finish;
  }
  function openDb(cb) {
    if (db) return cb(null, db);
    var idb = typeof indexedDB !== 'undefined' ? indexedDB : null;
    if (!idb) return cb('this browser offers the page no storage');
    var req;
    try {
      req = idb.open(DB_NAME, DB_VERSION);
    } catch (e) {
      return cb(reason(e));
    }
    req.onupgradeneeded = function () {
      var store = req.result.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE)
                                                             : req.result.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onsuccess = function () {
      db = req.result;
      db.onversionchange = function () { db.close(); db = null; };
      db.onclose = function () { db = null; };
      cb(null, db);
    };
    req.onerror = function (e) { e.preventDefault(); cb(reason(req.error)); };
    req.onblocked = function () { cb('the browser storage is held by an older page'); };
  }
  // Runs `work(store, fail)` in one transaction; `cb(err)` once it is committed or failed.
  // `fail(e)` gives up the transaction with the reason `e`.
  function transact(mode, work, cb) {
    var finish = once(cb), why = '';
    openDb(function (err, d) {
      if (err) return finish(err);
      try {
        var tx = d.transaction([STORE], mode);
        var fail = function (e) {
          why = why || reason(e);
          try { tx.abort(); } catch (x) { finish(why); }
        };
        tx.oncomplete = function () { finish(null); };
        tx.onerror = function (e) { e.preventDefault(); finish(why || reason(tx.error || e.target.error)); };
        tx.onabort = function () { finish(why || reason(tx.error)); };
        work(tx.objectStore(STORE), fail);
      } catch (e) {
        finish(reason(e));
      }
    });
  }
  function readAll(cb) {
    var files = {};
    transact('readonly', function (store) {
      var req = store.openCursor();
      req.onsuccess = function () {
        var c = req.result;
        if (!c) return;
        files[c.key] = c.value;
        c.continue();
      };
    }, function (err) { cb(err, files); });
  }
  // The save's files as they are in memory now, whole.
  function localFiles() {
    var out = {};
    FS.readdir(DIR).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var p = DIR + '/' + name, st = FS.stat(p);
      if (FS.isFile(st.mode)) out[p] = { timestamp: st.mtime, mode: st.mode, contents: FS.readFile(p) };
    });
    return out;
  }
  function writeAll(cb) {
    var files;
    try {
      files = localFiles();
    } catch (e) {
      return cb(reason(e));
    }
    transact('readwrite', function (store, fail) {
      var keys = store.getAllKeys();
      keys.onsuccess = function () {
        try {
          keys.result.forEach(function (k) { if (!(k in files)) store.delete(k); });
          Object.keys(files).forEach(function (k) { store.put(files[k], k); });
        } catch (e) {
          fail(e);
        }
      };
    }, cb);
  }
  function hasSave(files) {
    return Object.keys(files).some(function (k) { return k.indexOf(DIR + '/') === 0; });
  }

  function load(done) {
    readAll(function (err, files) {
      if (err) {
        save.loadFailed = true;
        save.failure = err;
        console.info('pulpora: the save could not be read: ' + err);
      }
      save.files = err ? {} : files;
      done();
    });
  }
  // One tab at a time holds the save; the others wait for it and take over when it closes.
  function takeLock(cb) {
    var locks = typeof navigator !== 'undefined' && navigator.locks;
    if (!locks) return cb(true);  // nothing tells tabs apart here: the tab saves
    var answered = false;
    function answer(writer) { if (!answered) { answered = true; cb(writer); } }
    var forever = function () { return new Promise(function () {}); };
    locks.request('pulpora-save', { ifAvailable: true }, function (lock) {
      if (lock) {
        answer(true);
        return forever();
      }
      answer(false);
      locks.request('pulpora-save', function () {
        load(function () { save.takeover = true; });
        return forever();
      }).catch(function () {});
      return null;
    }).catch(function (e) {
      console.info('pulpora: no tab lock (' + reason(e) + '); this tab saves');
      answer(true);
    });
  }
  takeLock(function (writer) {
    save.writer = writer;
    load(function () { save.ready = true; });
  });

  // --- sound: browsers start it only within a touch or a key, so every one tries until it runs
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  function unlock() {
    var c = audioContext();
    if (!c || document.hidden || c.state === 'running') return;
    c.resume().catch(function () {});
    try {  // some browsers also want a sound started within the touch
      var src = c.createBufferSource();
      src.buffer = c.createBuffer(1, 1, c.sampleRate);
      src.connect(c.destination);
      src.start(0);
    } catch (e) { /* resume is what counts */ }
  }
  ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (t) {
    document.addEventListener(t, unlock, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', function () {
    var c = audioContext();
    if (!c) return;
    if (document.hidden) {
      if (c.state === 'running') c.suspend().catch(function () {});
    } else {
      unlock();
    }
  });

  var upright = window.matchMedia ? window.matchMedia('(orientation: portrait)') : null;

  return {
    save: save,
    // Writes the files read from IndexedDB under `dir` (the save's own folder, or another
    // for a tab that only reads).
    restore: function (dir) {
      FS.mkdirTree(dir);
      Object.keys(save.files).forEach(function (k) {
        var e = save.files[k];
        if (k.indexOf(DIR + '/') !== 0 || !e || !FS.isFile(e.mode)) return;
        var p = dir + k.slice(DIR.length);
        FS.writeFile(p, e.contents);
        FS.utime(p, +e.timestamp, +e.timestamp);
      });
    },
    // Copies the save to IndexedDB, one copy at a time: changes made meanwhile follow.
    flush: function () {
      // After a failed first read the copy in IndexedDB may hold a game this tab never
      // loaded: only retry() may decide to write over it.
      if (!save.writer || save.loadFailed) return;
      if (save.busy) {
        save.again = true;
        return;
      }
      save.busy = true;
      var run = function () {
        save.again = false;
        writeAll(function (err) {
          if (err) {
            if (!save.failure) console.info('pulpora: the save could not be copied: ' + err);
            save.failure = err;
          } else {
            save.failure = '';
            save.copies++;
          }
          if (save.again && !err) return run();
          save.busy = false;
        });
      };
      run();
    },
    // Tries again what failed: the first read, then the copy.
    retry: function () {
      if (!save.writer || save.busy) return;
      if (!save.loadFailed) return this.flush();
      save.busy = true;
      var self = this;
      readAll(function (err, files) {
        save.busy = false;
        if (err) {
          save.failure = err;
        } else if (hasSave(files)) {
          // Copying now would replace a game this tab never loaded.
          save.failure = 'a saved game could not be read at the start; reload the page to play it';
        } else {
          save.loadFailed = false;
          self.flush();
        }
      });
    },
    upright: function () { return !!(upright && upright.matches); },
  };
})();
