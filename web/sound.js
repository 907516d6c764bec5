// The page's sound: the six effects through Web Audio, decoded at load, one sounding at a time;
// the songs through chiptune3 (libopenmpt in an AudioWorklet) in a context of their own that asks for
// long buffers (a song needs no quick start, and the audio thread wakes less often), while the effects
// keep the default's short latency. Browsers let a page sound only after a gesture: the first key,
// click or touch starts it.
import { ChiptuneJsPlayer } from './chiptune3/chiptune3.js';

export const effectNames = ['Ballhit1', 'Ballhit2', 'Ballhit3', 'Miss', 'Score1', 'Score2'];

export class Sound {
  constructor() {
    this.context = new AudioContext();
    this.songContext = new AudioContext({ latencyHint: 'playback' });
    this.effects = new Map();  // name -> AudioBuffer; a missing or unreadable file is silent
    this.playing = null;       // the effect sounding now
    this.songGain = 1;
    this.pendingSong = null;   // a song to play once the player is ready
    this.player = null;
    this.playerReady = false;
    this.listeners = [];
  }

  // Whether the browser lets the page sound yet.
  get started() { return this.context.state === 'running'; }

  // Called with true once the sound has started.
  onStarted(listener) { this.listeners.push(listener); }

  // A key, click or touch: the browser now lets the context run.
  gesture() {
    if (this.started) return;
    this.songContext.resume().catch(() => {});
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

  // The module player, whose worklet loads in the background; songs asked for meanwhile wait.
  async startMusic() {
    await this.songContext.audioWorklet.addModule('song_worklet.js').catch(() => {});
    this.player = new ChiptuneJsPlayer({ context: this.songContext, repeatCount: -1 });
    this.player.onInitialized(() => {
      this.player.gain.connect(this.songContext.destination);
      this.player.setVol(this.songGain);
      this.playerReady = true;
      if (this.pendingSong !== null) this.playSong(this.pendingSong);
      this.pendingSong = null;
    });
    this.player.onError(() => {});  // a song that does not play leaves the music silent
  }

  playSong(moduleBytes) {
    if (!this.playerReady) {
      this.pendingSong = moduleBytes;
      return;
    }
    this.player.play(moduleBytes);
  }

  stopSong() {
    this.pendingSong = null;
    if (this.playerReady) this.player.stop();
  }

  setSongGain(gain) {
    this.songGain = gain;
    if (this.playerReady) this.player.setVol(gain);
  }
}
