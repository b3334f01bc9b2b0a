// The game's sound output, on the browser's audio thread. The page sends blocks of interleaved
// stereo samples; this plays them in order from a short queue, and asks the page for more through
// its port once half the blocks it keeps are played, two or more at once so that the page's main
// thread wakes for them only every few tens of milliseconds. The ask carries how the output is
// doing: the frames played, those played silent for want of a block, and the loudest sample
// since the last ask.
'use strict';

class KickoffOutput extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const { blocksAhead } = options.processorOptions;
    this.blocksAhead = blocksAhead;
    this.queue = [];
    this.offset = 0;   // frames of the first block already played
    this.pending = 0;  // blocks asked for and not come yet
    this.fed = false;  // a block has come
    this.played = 0;
    this.starved = 0;
    this.loudest = 0;
    this.port.onmessage = (event) => {
      this.queue.push(event.data);
      this.fed = true;
      this.pending = Math.max(0, this.pending - 1);
    };
    this.ask();
  }

  ask() {
    const held = this.queue.length + this.pending;
    if (held > this.blocksAhead / 2) return;
    const blocks = this.blocksAhead - held;
    this.pending += blocks;
    this.port.postMessage({
      blocks, played: this.played, starved: this.starved, loudest: this.loudest,
    });
    this.loudest = 0;
  }

  process(inputs, outputs) {
    const left = outputs[0][0];
    const right = outputs[0][1] || left;
    const frames = left.length;
    let i = 0;
    while (i < frames && this.queue.length > 0) {
      const block = this.queue[0];
      const count = Math.min(frames - i, block.length / 2 - this.offset);
      for (let k = 0; k < count; ++k, ++i) {
        const l = block[2 * (this.offset + k)];
        const r = block[2 * (this.offset + k) + 1];
        left[i] = l;
        right[i] = r;
        this.loudest = Math.max(this.loudest, Math.abs(l), Math.abs(r));
      }
      this.offset += count;
      if (this.offset * 2 >= block.length) {
        this.queue.shift();
        this.offset = 0;
      }
    }
    // Silence for want of a block: counted once the first blocks have come.
    if (i < frames && this.fed) this.starved += frames - i;
    for (; i < frames; ++i) left[i] = right[i] = 0;
    this.played += frames;
    this.ask();
    return true;
  }
}

registerProcessor('kickoff-output', KickoffOutput);
