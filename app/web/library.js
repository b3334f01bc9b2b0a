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
  // The sound output. An AudioWorklet (audio-output.js) plays the game's blocks off the main
  // thread, keeping at most four (85 ms), and asks for the next ones through its port once it
  // holds only two: the game mixes each block when asked, so the sound goes on while the frame
  // loop rests. A browser without AudioWorklet (or a page not served securely, where it is
  // missing) gets the older script node.
  // Module.audio tells the page and its tests how the output is doing: what plays it, the frames
  // played, those played silent for want of a block, and the loudest sample so far and in the
  // last block or two played.
  kickoff_audio_open: function (rate, blockFrames) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    var context;
    try {
      context = new Context({ sampleRate: rate, latencyHint: 'interactive' });
    } catch (error) {
      console.warn('kickoff: no sound (' + error + ')');
      return;
    }
    var audio = Module['audio'] = {
      context: context, output: 'opening', played: 0, starved: 0, loudest: 0, recent: 0, node: null,
    };
    function nextBlock() {
      var at = Module['_kickoff_audio_fill']();
      if (!at) return new Float32Array(2 * blockFrames);
      return HEAPF32.slice(at >> 2, (at >> 2) + 2 * blockFrames);
    }
    if (context.audioWorklet && typeof AudioWorkletNode === 'function') {
      context.audioWorklet.addModule('audio-output.js').then(function () {
        if (Module['audio'] !== audio) return;
        var node = new AudioWorkletNode(context, 'kickoff-output', {
          numberOfInputs: 0, outputChannelCount: [2],
          processorOptions: { blockFrames: blockFrames, blocksAhead: 4 },
        });
        node.port.onmessage = function (event) {
          var asked = event.data;
          audio.played = asked.played;
          audio.starved = asked.starved;
          audio.loudest = Math.max(audio.loudest, asked.loudest);
          audio.recent = asked.loudest;
          for (var i = 0; i < asked.blocks; ++i) {
            var block = nextBlock();
            node.port.postMessage(block, [block.buffer]);
          }
        };
        node.connect(context.destination);
        audio.node = node;
        audio.output = 'worklet';
      }).catch(function (error) {
        console.warn('kickoff: no sound (' + error + ')');
        audio.output = 'none';
      });
      return;
    }
    var script = context.createScriptProcessor(blockFrames, 0, 2);
    script.onaudioprocess = function (event) {
      var block = nextBlock();
      var left = event.outputBuffer.getChannelData(0);
      var right = event.outputBuffer.getChannelData(1);
      var recent = 0;
      for (var i = 0; i < blockFrames; ++i) {
        left[i] = block[2 * i];
        right[i] = block[2 * i + 1];
        recent = Math.max(recent, Math.abs(block[2 * i]), Math.abs(block[2 * i + 1]));
      }
      audio.loudest = Math.max(audio.loudest, recent);
      audio.recent = recent;
      audio.played += blockFrames;
    };
    script.connect(context.destination);
    audio.node = script;
    audio.output = 'script';
  },
  kickoff_audio_close: function () {
    var audio = Module['audio'];
    if (!audio) return;
    Module['audio'] = null;
    if (audio.node) audio.node.disconnect();
    audio.context.close().catch(function () {});
  },
  kickoff_ended: function () {
    Module['saveNow']();
    if (Module['onEnded']) Module['onEnded']();
  },
});
