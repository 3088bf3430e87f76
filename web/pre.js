// Runs before the game starts. One tab at a time holds the saves: the page
// takes a lock on them first, and a second tab says the game is open
// elsewhere and does not start. Then the saves' folder is the browser's
// IndexedDB (Emscripten's IDBFS), read in before main() so that the game
// finds what an earlier visit saved.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  addRunDependency('one tab');
  Module['runnerHoldSaves'](function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('saves');
    FS.syncfs(true, function (error) {
      if (error) console.error('runner: the saves could not be read: ' + error);
      removeRunDependency('saves');
    });
    removeRunDependency('one tab');
  });
});

// Calls `start` once this tab holds the saves, for as long as it is open.
// Where another tab holds them the game never starts here: two tabs would
// each copy their own saves over the other's. Web Locks exist only in a
// secure context (https, localhost); elsewhere a broadcast asks whether
// another tab of the game answers.
Module['runnerHoldSaves'] = function (start) {
  var elsewhere = function () {
    Module['showStatus']('The game is open in another tab.');
    Module['runnerElsewhere'] = true;  // and nothing else is said
  };
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('runner-saves', { ifAvailable: true }, function (lock) {
      if (!lock) { elsewhere(); return; }
      start();
      return new Promise(function () {});  // held until the tab closes
    });
    return;
  }
  if (typeof BroadcastChannel === 'undefined') { start(); return; }
  var channel = new BroadcastChannel('runner-saves');
  var answered = false;
  channel.onmessage = function (message) {
    if (message.data === 'here') answered = true;
    else if (message.data === 'anyone' && Module['runnerStarted']) channel.postMessage('here');
  };
  channel.postMessage('anyone');
  setTimeout(function () {
    if (answered) { elsewhere(); return; }
    Module['runnerStarted'] = true;
    start();
  }, 300);
};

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

// The tilt, from the browser's deviceorientation events, which the game
// reads once a frame (engine/platform/browser_tilt.cpp): state 0 while
// waiting, 1 with readings (beta, gamma, a serial that grows with each),
// 2 when there is none, with why: 1 no sensor, 2 refused, 3 not a secure
// page. A browser without a sensor sends no event, or one with no angles.
(function () {
  var tilt = Module['runnerTilt'] = { state: 0, why: 0, beta: 0, gamma: 0, serial: 0 };
  var kWaitMs = 2000;  // sensors answer within a few frames where they exist
  var missing = function (why) {
    if (tilt.state === 1) return;
    tilt.state = 2;
    tilt.why = why;
  };
  var onOrientation = function (e) {
    if (e.beta === null || e.gamma === null || e.beta === undefined || e.gamma === undefined) {
      missing(1);
      return;
    }
    tilt.beta = e.beta;
    tilt.gamma = e.gamma;
    tilt.serial++;
    tilt.state = 1;
  };
  var listen = function () {
    window.addEventListener('deviceorientation', onOrientation);
    setTimeout(function () { if (tilt.state === 0) missing(1); }, kWaitMs);
  };
  if (!window.isSecureContext) { missing(3); return; }
  if (typeof DeviceOrientationEvent === 'undefined') { missing(1); return; }
  if (typeof DeviceOrientationEvent.requestPermission !== 'function') { listen(); return; }
  // Safari asks the player, and only from a tap: the first one asks.
  Module['runnerAskTilt'] = function () {
    Module['runnerAskTilt'] = null;
    DeviceOrientationEvent.requestPermission().then(function (answer) {
      if (answer === 'granted') listen(); else missing(2);
    }, function () { missing(2); });
  };
})();

// Browsers keep sound locked until the player touches the page. The first
// touch, click or key resumes every sound context of the game's OpenAL,
// and asks for the tilt where that needs a tap. A touch that begins is not
// a gesture that unlocks sound; its end is, so both are heard. Kept for
// the whole visit: a phone may suspend the sound again (a call, the tab in
// the background).
(function () {
  var unlock = function () {
    if (Module['runnerAskTilt']) Module['runnerAskTilt']();
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (context && context.state === 'suspended') context.resume();
    }
  };
  ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (type) {
    window.addEventListener(type, unlock, true);
  });
  // For the page's checks: the state of each sound context ("running").
  Module['runnerSoundStates'] = function () {
    var states = [];
    if (typeof AL !== 'undefined' && AL.contexts)
      for (var id in AL.contexts) if (AL.contexts[id]) states.push(AL.contexts[id].audioCtx.state);
    return states;
  };
})();
