// Runs inside the module before the program starts: the save folder /save lives in IndexedDB.
// It is read in before main() and written back whenever the program asks (after each frame
// that rewrote the preferences file) and when the page is hidden.  One copy runs at a time; a
// request during a copy is served by one more copy after it.
Module.preRun = [].concat(Module.preRun || [], function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('save');
  FS.syncfs(true, function (error) {
    if (error) console.error('brickrun: cannot read the save from IndexedDB: ' + error);
    removeRunDependency('save');
  });
});

(function () {
  var copying = false;
  var again = false;
  function copy() {
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.error('brickrun: cannot write the save to IndexedDB: ' + error);
      else console.log('brickrun: save written to IndexedDB');
      if (Module.onSaveWritten) Module.onSaveWritten(error);
      if (again) {
        again = false;
        copy();
      }
    });
  }
  Module.brickrunSyncSave = function () {
    if (copying) again = true;
    else copy();
  };
  // Browsers start audio only after a touch, a click or a key: the first one resumes SDL's.
  ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, function resume() {
      var audio = Module.SDL2 && Module.SDL2.audioContext;
      if (audio && audio.state === 'suspended') audio.resume();
    }, { capture: true });
  });
  // Every write is copied already; a page going away copies once more in case one is running.
  document.addEventListener('visibilitychange', function () {
    if (document.hidden && runtimeInitialized) Module.brickrunSyncSave();
  });
  Module.brickrunFailed = Module.brickrunFailed || function (message) {
    console.error('brickrun: ' + message);
  };
})();
