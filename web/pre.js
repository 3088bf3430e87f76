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
