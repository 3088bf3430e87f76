// Runs before the game starts: the saves' folder is the browser's IndexedDB
// (Emscripten's IDBFS), read in before main() so that the game finds what
// an earlier visit saved.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('runner: the saves could not be read: ' + error);
    removeRunDependency('saves');
  });
});

// After the game's store has committed (WebPlatform::savesWritten): the save
// folder goes to IndexedDB. One copy runs at a time; a commit during one
// asks for another after it, so the last commit always reaches IndexedDB.
(function () {
  var running = false, again = false;
  Module['runnerSaveToIndexedDb'] = function () {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (error) {
      if (error) console.error('runner: the saves could not be written to IndexedDB: ' + error);
      running = false;
      if (again) { again = false; Module['runnerSaveToIndexedDb'](); }
    });
  };
})();
