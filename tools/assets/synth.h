// A small additive synthesiser: notes made of a few harmonics under an ADSR envelope, glides,
// filtered noise, and the mixing and levelling of the finished sound.
#pragma once

#include <cstdint>
#include <vector>

namespace kubolux::assets {

// Times in seconds, sustain as a share of the peak.
struct Envelope {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
};

struct Timbre {
    // Loudness of harmonic 1, 2, 3, ... relative to each other.
    std::vector<double> harmonics{1.0};
    Envelope envelope;
    // Upper harmonics fade by exp(-brightness_decay * harmonic * t): bells and plucks get duller.
    double brightness_decay = 0.0;
    double vibrato_rate = 0.0;  // Hz
    double vibrato_depth = 0.0; // share of the frequency
};

// Timbres shared by all jingles.
Timbre bell_timbre();
Timbre marimba_timbre();
Timbre flute_timbre();
Timbre brass_timbre();
Timbre bass_timbre();

// A deterministic source of noise and variation; the same seed gives the same numbers.
class RandomSequence {
  public:
    explicit RandomSequence(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // Uniform in [low, high).
    double uniform(double low, double high);

  private:
    std::uint64_t state_;
};

class SoundTrack {
  public:
    explicit SoundTrack(int rate) : rate_(rate) {}

    int rate() const { return rate_; }
    double duration() const { return static_cast<double>(samples_.size()) / rate_; }
    const std::vector<float>& samples() const { return samples_; }

    // A note from `start` held for `length` seconds, then released; the pitch moves
    // exponentially from `frequency` to `end_frequency` over the held part (0: no glide).
    void add_note(double start, double length, double frequency, double loudness,
                  const Timbre& timbre, double end_frequency = 0.0);
    // Noise through a one-pole low-pass whose cut-off moves from `low_cut` to `high_cut` Hz,
    // under a triangle-shaped swell that peaks at `peak` (a share of the length).
    void add_noise(double start, double length, double low_cut, double high_cut, double loudness,
                   double peak, std::uint64_t seed);
    // Mixes other samples in from `start`.
    void add_samples(double start, const std::vector<float>& other, double loudness);

    // Cuts the silent tail, keeps the sound within `longest` seconds (fading out where it cuts),
    // softens the first and last few milliseconds and scales the peak to `peak` (< 1: no
    // clipping).
    std::vector<float> finish(double longest, double peak = 0.85) const;

  private:
    float& sample_at(std::size_t index);

    int rate_;
    std::vector<float> samples_;
};

// MIDI note number to Hz (69 = A4 = 440 Hz).
double note_frequency(double midi_note);
// A step of the major scale on `key` (a MIDI note): degree 1 is the key note, 8 the octave above,
// 0 and below go down.
double major_degree_note(int key, int degree);

} // namespace kubolux::assets
