// Before the game starts: the data folder on IndexedDB, loaded first; and its flush, one at a
// time, after each turn of background work and whenever the page is hidden or left.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('curveway-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Stored data could not be read: ' + error);
    removeRunDependency('curveway-data');
  });
});

(function () {
  var flushing = false;
  var again = false;
  var waiting = [];
  function flush() {
    if (flushing) {
      again = true;
      return;
    }
    flushing = true;
    FS.syncfs(false, function (error) {
      flushing = false;
      if (error) console.warn('Data could not be stored: ' + error);
      if (again) {
        again = false;
        flush();
        return;
      }
      var done = waiting;
      waiting = [];
      done.forEach(function (resolve) { resolve(); });
    });
  }
  Module.curvewayFlushStorage = flush;
  // Resolves once everything written so far is in IndexedDB.
  Module.curvewayStored = function () {
    return new Promise(function (resolve) {
      if (!flushing) {
        resolve();
        return;
      }
      waiting.push(resolve);
    });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
})();
