// The song playing on the page: the song worker renders it a second at a time, and each second is
// played as a buffer right after the one before, a few seconds ahead, through the music volume to
// the effects' own audio context. The page thus has one audio output, and nothing of ours wakes
// with every block of the audio thread.
const chunkSeconds = 1;
const chunksAhead = 3;
const startMargin = 0.05;  // s after now at which a song starts, or goes on after running dry

export class SongStream {
  constructor(context) {
    this.context = context;
    this.gain = new GainNode(context);
    this.gain.connect(context.destination);
    this.worker = new Worker(new URL('./song_worker.js', import.meta.url), { type: 'module' });
    this.worker.onmessage = ({ data }) => this.take(data);
    this.worker.onerror = () => this.stop();  // no worker, no music: the game plays on in silence
    this.lastId = 0;
    this.song = 0;          // the id of the song playing, 0 for none
    this.sources = new Set();  // its chunks that are scheduled and have not ended
    this.asked = 0;         // its chunks asked of the worker that have not come yet
    this.nextFrame = 0;     // the context's frame at which its next chunk starts
    this.startFrame = 0;    // the context's frame at which it started
  }

  // Plays the module file's bytes (an ArrayBuffer, handed over) from its start, for ever.
  play(bytes) {
    this.stop();
    this.song = ++this.lastId;
    this.worker.postMessage({ play: this.song, bytes, rate: this.context.sampleRate }, [bytes]);
    this.nextFrame = this.framesFromNow(startMargin);
    this.startFrame = this.nextFrame;
    this.fill();
  }

  stop() {
    if (this.song === 0) return;
    this.worker.postMessage({ stop: true });
    for (const source of this.sources) {
      source.onended = null;
      source.stop();
    }
    this.sources.clear();
    this.asked = 0;
    this.song = 0;
  }

  // How long the song has sounded, in seconds (0 before its first chunk has come).
  get secondsPlayed() {
    if (this.song === 0 || this.sources.size === 0) return 0;
    return Math.max(0, this.context.currentTime - this.startFrame / this.context.sampleRate);
  }

  framesFromNow(seconds) {
    return Math.ceil((this.context.currentTime + seconds) * this.context.sampleRate);
  }

  fill() {
    const frames = Math.round(chunkSeconds * this.context.sampleRate);
    while (this.sources.size + this.asked < chunksAhead) {
      this.worker.postMessage({ render: this.song, frames });
      this.asked += 1;
    }
  }

  take(data) {
    if (data.failed !== undefined && data.failed === this.song) this.stop();
    if (data.chunk === undefined || data.chunk !== this.song) return;
    this.asked -= 1;
    const { sampleRate } = this.context;
    const buffer = new AudioBuffer({ numberOfChannels: 2, length: data.left.length, sampleRate });
    buffer.copyToChannel(data.left, 0);
    buffer.copyToChannel(data.right, 1);
    const source = new AudioBufferSourceNode(this.context, { buffer });
    source.connect(this.gain);
    // A chunk that comes after its time (the page was held up for seconds) starts a moment from now.
    this.nextFrame = Math.max(this.nextFrame, this.framesFromNow(startMargin));
    source.start(this.nextFrame / sampleRate);
    this.nextFrame += buffer.length;
    source.onended = () => {
      this.sources.delete(source);
      this.fill();
    };
    this.sources.add(source);
  }
}
