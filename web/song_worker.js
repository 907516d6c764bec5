// Renders the playing song ahead of time, off the page's thread, with libopenmpt (chiptune3's
// WebAssembly build) at the library's own defaults, as the desktop plays it; the song repeats for
// ever. The page asks for one stretch of frames at a time and gets both channels back.
//   in:  {play: id, bytes: ArrayBuffer, rate}   a new song replaces the one loaded
//        {render: id, frames}                   the next `frames` of song `id`
//        {stop: true}                           drops the song
//   out: {chunk: id, left, right}               Float32Arrays, fewer frames than asked at an end
//        {failed: id}                           the song could not be read or rendered
import libopenmptReady from './chiptune3/libopenmpt.worklet.js';

const repeatForever = -1;
const library = libopenmptReady();
let song = null;  // {id, module, rate}

function drop(openmpt) {
  if (song === null) return;
  openmpt._openmpt_module_destroy(song.module);
  song = null;
}

function load(openmpt, id, bytes, rate) {
  const file = new Uint8Array(bytes);
  const at = openmpt._malloc(file.byteLength);
  openmpt.HEAPU8.set(file, at);
  const module = openmpt._openmpt_module_create_from_memory(at, file.byteLength, 0, 0, 0);
  openmpt._free(at);
  if (module === 0) {
    postMessage({ failed: id });
    return;
  }
  openmpt._openmpt_module_set_repeat_count(module, repeatForever);
  song = { id, module, rate };
}

function render(openmpt, id, frames) {
  if (song === null || song.id !== id) return;
  const left = openmpt._malloc(frames * 4);
  const right = openmpt._malloc(frames * 4);
  const got = openmpt._openmpt_module_read_float_stereo(song.module, song.rate, frames, left, right);
  const copy = (at) => openmpt.HEAPF32.slice(at / 4, at / 4 + got);
  const chunk = { chunk: id, left: copy(left), right: copy(right) };
  openmpt._free(left);
  openmpt._free(right);
  if (got === 0) {
    postMessage({ failed: id });
    return;
  }
  postMessage(chunk, [chunk.left.buffer, chunk.right.buffer]);
}

// Messages are taken in order, each once the library is ready.
let queue = Promise.resolve();
onmessage = ({ data }) => {
  queue = queue.then(() => library).then((openmpt) => {
    if (data.play !== undefined) {
      drop(openmpt);
      load(openmpt, data.play, data.bytes, data.rate);
    } else if (data.render !== undefined) {
      render(openmpt, data.render, data.frames);
    } else if (data.stop) {
      drop(openmpt);
    }
  }, () => {
    if (data.play !== undefined) postMessage({ failed: data.play });
  });
};
