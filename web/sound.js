// The page's sound: the six effects through Web Audio, decoded at load, one sounding at a time, and
// the songs, rendered ahead by a worker (see song_stream.js), in the same audio context. Browsers let
// a page sound only after a gesture: the first key, click or touch starts it.
import { SongStream } from './song_stream.js';

export const effectNames = ['Ballhit1', 'Ballhit2', 'Ballhit3', 'Miss', 'Score1', 'Score2'];

export class Sound {
  constructor() {
    this.context = new AudioContext();
    this.effects = new Map();  // name -> AudioBuffer; a missing or unreadable file is silent
    this.playing = null;       // the effect sounding now
    this.songGain = 1;
    this.pendingSong = null;   // a song to play once the music has started
    this.songs = null;         // the SongStream, once the music has started
    this.listeners = [];
  }

  // Whether the browser lets the page sound yet.
  get started() { return this.context.state === 'running'; }

  // Called with true once the sound has started.
  onStarted(listener) { this.listeners.push(listener); }

  // A key, click or touch: the browser now lets the context run.
  gesture() {
    if (this.started) return;
    this.context.resume().then(() => {
      for (const listener of this.listeners) listener(true);
    }, () => {});
  }

  // Reads and decodes the wave files from `folder`; an effect that fails stays silent. The promise
  // is kept as effectsLoaded.
  loadEffects(folder) {
    this.effectsLoaded = Promise.all(effectNames.map(async (name) => {
      try {
        const response = await fetch(`${folder}${name}.wav`);
        if (!response.ok) return;
        this.effects.set(name, await this.context.decodeAudioData(await response.arrayBuffer()));
      } catch {
        // Silent, as a missing wave file is on the desktop.
      }
    }));
    return this.effectsLoaded;
  }

  // Starts the effect at once, cutting off the one sounding.
  playEffect(name) {
    const buffer = this.effects.get(name);
    if (buffer === undefined || !this.started) return;
    if (this.playing !== null) {
      this.playing.onended = null;
      this.playing.stop();
    }
    const source = new AudioBufferSourceNode(this.context, { buffer });
    source.connect(this.context.destination);
    source.onended = () => { if (this.playing === source) this.playing = null; };
    source.start();
    this.playing = source;
  }

  // The songs' player, whose worker loads libopenmpt in the background; a song asked for before
  // waits for it.
  startMusic() {
    this.songs = new SongStream(this.context);
    this.songs.gain.gain.value = this.songGain;
    if (this.pendingSong !== null) this.songs.play(this.pendingSong);
    this.pendingSong = null;
  }

  playSong(moduleBytes) {
    if (this.songs === null) {
      this.pendingSong = moduleBytes;
      return;
    }
    this.songs.play(moduleBytes);
  }

  stopSong() {
    this.pendingSong = null;
    this.songs?.stop();
  }

  setSongGain(gain) {
    this.songGain = gain;
    if (this.songs !== null) this.songs.gain.gain.value = gain;
  }
}
