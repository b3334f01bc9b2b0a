// The JavaScript side of Page.h: what the game asks of its page. The handlers live on Module,
// set by save.js and by the page (index.html).
mergeInto(LibraryManager.library, {
  // SDL2's browser audio calls these runtime functions; Emscripten's own SDL2 port adds them to
  // the build, and a build with an SDL2 of its own must ask for them.
  kickoff_first_frame__deps: ['$autoResumeAudioContext', '$dynCall'],
  kickoff_open_url: function (url) {
    Module['openLink'](UTF8ToString(url));
  },
  kickoff_saved: function () {
    Module['saveSoon']();
  },
  kickoff_first_frame: function () {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },
  kickoff_edit_started: function (text, selectAll) {
    Module['editStarted'](UTF8ToString(text), selectAll !== 0);
  },
  kickoff_edit_ended: function () {
    Module['editEnded']();
  },
  kickoff_ended: function () {
    Module['saveNow']();
    if (Module['onEnded']) Module['onEnded']();
  },
});
