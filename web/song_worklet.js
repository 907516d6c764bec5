// Loaded into the audio worklet before the module player's processor: the player posts its place
// in the song after every block of 128 frames (375 times a second), which the main thread must take
// in although the page reads it only now and then; here only every 32nd of those is posted. The
// sound is untouched.
const placesSkipped = 32;
const register = globalThis.registerProcessor;
globalThis.registerProcessor = (name, Processor) => {
  class FewerPlaces extends Processor {
    constructor(...options) {
      super(...options);
      const post = this.port.postMessage.bind(this.port);
      let places = 0;
      this.port.postMessage = (message, ...transfer) => {
        if (message?.cmd === 'pos' && ++places % placesSkipped !== 1) return;
        post(message, ...transfer);
      };
    }
  }
  register(name, FewerPlaces);
};
