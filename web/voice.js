// The page's German voice for VORLESEN: a module worker (voice/voice.js in build-web/) that
// speaks each text the page sends with espeak-ng compiled for the browser (voice/espeak-ng.js,
// made by web/voice_package.mjs), the voice and its parameters of the desktop's speech helper,
// and answers with 16-bit mono samples. The page loads it with the first text to be spoken.
//
// In: {number, text}. Out: {ready: true, rate} once, then {number, samples (Int16Array), rate}
// for each text, or {problem} when the voice cannot be loaded.
import loadEspeak from './espeak-ng.js';

// As toolkit/speech_synthesis.h: a little slower and higher than espeak-ng's default.
const wordsPerMinute = 140;
const pitch = 60;
// As the program's largest clip (toolkit/wav_file.h): a longer text is cut there.
const largestSamples = 16 << 20;

let voice = null;
let rate = 0;

// The voice's data, fetched here rather than by espeak-ng's loader, which waits for ever on a
// file that is missing; bytes of another size than it was packed with are a broken file.
async function voiceData() {
  let response;
  try {
    response = await fetch(new URL('espeak-ng.data', import.meta.url));
  } catch (error) {
    throw new Error('voice/espeak-ng.data does not load');
  }
  if (!response.ok) throw new Error('voice/espeak-ng.data is missing');
  return response.arrayBuffer();
}

const loading = (async () => {
  const data = await voiceData();
  let broken = false;
  const espeak = await loadEspeak({
    getPreloadedPackage: (name, size) => {
      broken = data.byteLength !== size;
      return broken ? new ArrayBuffer(size) : data;
    },
  });
  if (broken) throw new Error('voice/espeak-ng.data is broken');
  voice = new espeak.eSpeakNGWorker();
  voice.set_voice('de');
  voice.set_rate(wordsPerMinute);
  voice.set_pitch(pitch);
  rate = voice.get_samplerate();
  postMessage({ ready: true, rate });
})().catch((error) => {
  postMessage({ problem: String((error && error.message) || error) });
});

function synthesise(text) {
  const pieces = [];
  let count = 0;
  voice.synthesize(text, (samples) => {
    if (count + samples.length > largestSamples) return 1; // stops the synthesis
    pieces.push(samples);
    count += samples.length;
    return 0;
  });
  const samples = new Int16Array(count);
  let at = 0;
  for (const piece of pieces) {
    samples.set(piece, at);
    at += piece.length;
  }
  return samples;
}

// Texts that came while the voice loaded, but the last, are stale for the page.
let latest = -Infinity;
onmessage = async (message) => {
  const { number, text } = message.data || {};
  if (typeof text !== 'string') return;
  latest = number;
  await loading;
  if (voice === null || number !== latest) return;
  let samples;
  try {
    samples = synthesise(text);
  } catch (error) {
    postMessage({ number, problem: 'espeak-ng failed on the text (' + String(error) + ')' });
    return;
  }
  postMessage({ number, samples, rate }, [samples.buffer]);
};
