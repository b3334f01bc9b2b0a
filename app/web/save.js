// The save folder on the browser's persistent storage.
//
// The game keeps its save file (SQLite) in /save, a file system held in memory and copied to and
// from IndexedDB. Before the game starts, the copy in IndexedDB is read back into /save. After a
// frame whose commit changed the save, the game calls saveSoon(): the folder is copied to
// IndexedDB at once. Commits that arrive while a copy is being written are gathered into the
// next copy, which starts as soon as that one is stored. When the page is hidden or left
// (another app, a closed tab, a reload) it is copied at once too. Each copy is one IndexedDB
// transaction: the stored save is always the whole folder of one moment, never half of one.
//
// What a killed tab or browser can lose: only the commits whose copy had not reached IndexedDB
// yet, that is those of the last few milliseconds a copy takes to write. A tab that is hidden
// first (switching apps, closing it, the system reclaiming it in the background) loses nothing.

var kickoffSave = {
  writing: false,  // a copy is being written
  dirty: false,    // the save changed since the last copy began
  urgent: false,   // the page is being hidden or left: copy as soon as possible
  // Whether the stored save has been read back. Until then nothing is copied, since a copy of
  // the still empty folder would replace the stored save; when it could not be read, the game
  // plays on without saving rather than overwrite what may still be there.
  ready: false,
  onCopied: [],    // called once a copy that began after the call is stored
};

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('kickoff-save');
  FS.syncfs(true, function (error) {
    if (error) console.warn('kickoff: the saved game could not be read back; not saving', error);
    kickoffSave.ready = !error;
    removeRunDependency('kickoff-save');
  });
});

function kickoffCopy() {
  if (!kickoffSave.ready) {
    var refused = kickoffSave.onCopied;
    kickoffSave.onCopied = [];
    refused.forEach(function (done) { done(new Error('the save was not read back')); });
    return;
  }
  kickoffSave.writing = true;
  kickoffSave.dirty = false;
  kickoffSave.urgent = false;
  var waiting = kickoffSave.onCopied;
  kickoffSave.onCopied = [];
  FS.syncfs(false, function (error) {
    kickoffSave.writing = false;
    if (error) console.warn('kickoff: the game could not be saved in the browser', error);
    waiting.forEach(function (done) { done(error); });
    if (kickoffSave.urgent || kickoffSave.dirty) kickoffCopy();
  });
}

// A commit changed the save: copy it now, or right after the copy being written.
Module['saveSoon'] = function () {
  kickoffSave.dirty = true;
  if (!kickoffSave.writing) kickoffCopy();
};

// Copy now; `done` (optional) hears when what the folder holds now is stored.
Module['saveNow'] = function (done) {
  if (done) kickoffSave.onCopied.push(done);
  kickoffSave.urgent = true;
  if (!kickoffSave.writing) kickoffCopy();
};

// Whether a copy is waiting or being written.
Module['savePending'] = function () {
  return kickoffSave.ready && (kickoffSave.writing || kickoffSave.dirty);
};

document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module['saveNow']();
});
window.addEventListener('pagehide', function () {
  Module['saveNow']();
});
