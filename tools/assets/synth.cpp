// Rendering notes, glides and noise into float samples, and levelling the result.
#include "tools/assets/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kubolux::assets {

namespace {

// Builds sounds by adding notes, filtered noise and ready-made samples into one growing mono
// buffer, then turns it into a levelled copy. Each add method converts its start time to a sample
// index, grows the buffer once through sample_at, and adds to what is there, so sounds may overlap
// and come in any order. Notes take their overtones and loudness curve from a Timbre, and pitches
// can come from the note helpers at the end. Trimming, scaling and fading wait until finish,
// because they depend on the whole mix.
constexpr double two_pi = 2.0 * std::numbers::pi;

// The envelope's level at time t of a note held for `length` seconds.
double envelope_level(const Envelope& envelope, double t, double length) {
    auto held_level = [&](double time) {
        if (time < envelope.attack)
            return time / envelope.attack;
        const double after = time - envelope.attack;
        if (envelope.decay <= 0.0)
            return envelope.sustain;
        // Exponential approach to the sustain level, nearly there after `decay`.
        return envelope.sustain +
               (1.0 - envelope.sustain) * std::exp(-4.0 * after / envelope.decay);
    };
    // The release fades linearly from the level reached at `length`, so a note shorter than its
    // attack falls from that partial level without a jump.
    if (t < length)
        return held_level(t);
    const double released = t - length;
    if (released >= envelope.release)
        return 0.0;
    return held_level(length) * (1.0 - released / envelope.release);
}

} // namespace

Timbre bell_timbre() {
    Timbre timbre;
    timbre.harmonics = {1.0, 0.45, 0.3, 0.12, 0.08};
    timbre.envelope = {0.004, 0.5, 0.0, 0.15};
    timbre.brightness_decay = 2.5;
    return timbre;
}

// The fourth harmonic is strong only at the strike: with a decay of 5, add_note scales it by
// exp(-5 * 3 * 0.1), about 0.22, after 0.1 seconds.
Timbre marimba_timbre() {
    Timbre timbre;
    timbre.harmonics = {1.0, 0.1, 0.05, 0.35};
    timbre.envelope = {0.003, 0.35, 0.0, 0.08};
    timbre.brightness_decay = 5.0;
    return timbre;
}

// The vibrato depth is a fraction of the pitch, so 0.004 swings a 440 Hz note by about 1.8 Hz
// either way.
Timbre flute_timbre() {
    Timbre timbre;
    timbre.harmonics = {1.0, 0.2, 0.07, 0.03};
    timbre.envelope = {0.05, 0.15, 0.75, 0.18};
    timbre.vibrato_rate = 5.0;
    timbre.vibrato_depth = 0.004;
    return timbre;
}

Timbre brass_timbre() {
    Timbre timbre;
    timbre.harmonics = {1.0, 0.75, 0.55, 0.4, 0.28, 0.18, 0.1, 0.06};
    timbre.envelope = {0.03, 0.12, 0.7, 0.1};
    timbre.brightness_decay = 0.3;
    timbre.vibrato_rate = 5.5;
    timbre.vibrato_depth = 0.003;
    return timbre;
}

Timbre bass_timbre() {
    Timbre timbre;
    timbre.harmonics = {1.0, 0.35, 0.1};
    timbre.envelope = {0.01, 0.4, 0.3, 0.12};
    timbre.brightness_decay = 1.0;
    return timbre;
}

std::uint64_t RandomSequence::next() {
    // splitmix64
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits fill a double's precision exactly, giving a unit value from 0 up to but not
// including 1.
double RandomSequence::uniform(double low, double high) {
    const double unit = static_cast<double>(next() >> 11) / 9007199254740992.0; // 2^53
    return low + (high - low) * unit;
}

// Growing may move the buffer, so a returned reference holds only until the next growth. New
// samples start at zero, ready to be added to.
float& SoundTrack::sample_at(std::size_t index) {
    if (index >= samples_.size())
        samples_.resize(index + 1, 0.0f);
    return samples_[index];
}

void SoundTrack::add_note(double start, double length, double frequency, double loudness,
                          const Timbre& timbre, double end_frequency) {
    const double total = length + timbre.envelope.release;
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * rate_);
    const auto count = static_cast<std::size_t>(total * rate_);
    const double nyquist_margin = rate_ * 0.45;
    // The glide is even in musical pitch, not in hertz: from 220 to 440 Hz the halfway point is
    // about 311 Hz. An end frequency of zero or less keeps the pitch steady.
    const double glide = end_frequency > 0.0 ? std::log(end_frequency / frequency) : 0.0;
    sample_at(first + count); // grow once
    double phase = 0.0;       // in cycles of the fundamental
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double level = envelope_level(timbre.envelope, t, length);
        const double glide_share = std::min(t / length, 1.0);
        const double vibrato =
            1.0 + timbre.vibrato_depth * std::sin(two_pi * timbre.vibrato_rate * t);
        const double current = frequency * std::exp(glide * glide_share) * vibrato;
        // Summing the phase step by step keeps the wave continuous while the frequency changes.
        // Dropping whole cycles is harmless because each harmonic is a whole multiple of the
        // fundamental.
        phase += current / rate_;
        phase -= std::floor(phase);
        double value = 0.0;
        for (std::size_t h = 0; h < timbre.harmonics.size(); ++h) {
            const double number = static_cast<double>(h + 1);
            // Harmonics too close to half the sample rate would fold back as false tones.
            // Frequencies rise with h, so the first one too high ends the loop.
            if (current * number > nyquist_margin)
                break;
            // Higher harmonics fade faster, while the fundamental has a factor of 1 and follows
            // the envelope alone.
            const double dulling = std::exp(-timbre.brightness_decay * (number - 1.0) * t);
            value += timbre.harmonics[h] * dulling * std::sin(two_pi * phase * number);
        }
        samples_[first + i] += static_cast<float>(loudness * level * value);
    }
}

// The same seed gives the same noise. Both cut frequencies must be above zero, since the sweep
// between them uses their ratio.
void SoundTrack::add_noise(double start, double length, double low_cut, double high_cut,
                           double loudness, double peak, std::uint64_t seed) {
    RandomSequence random(seed);
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * rate_);
    const auto count = static_cast<std::size_t>(length * rate_);
    sample_at(first + count);
    double filtered = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double share = static_cast<double>(i) / static_cast<double>(count);
        // From 200 to 3200 Hz, the cut is at 800 Hz halfway through.
        const double cut = low_cut * std::pow(high_cut / low_cut, share);
        const double smoothing = 1.0 - std::exp(-two_pi * cut / rate_);
        // A one-pole low-pass filter: a higher cut moves `filtered` further towards each new
        // random value, which sounds brighter.
        filtered += smoothing * (random.uniform(-1.0, 1.0) - filtered);
        const double swell = share < peak ? share / peak : (1.0 - share) / (1.0 - peak);
        samples_[first + i] += static_cast<float>(loudness * swell * filtered);
    }
}

// The samples are added one for one, so they must already be at this track's rate.
void SoundTrack::add_samples(double start, const std::vector<float>& other, double loudness) {
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * rate_);
    sample_at(first + other.size());
    for (std::size_t i = 0; i < other.size(); ++i)
        samples_[first + i] += static_cast<float>(loudness * other[i]);
}

std::vector<float> SoundTrack::finish(double longest, double peak) const {
    constexpr float silence = 1e-4f;
    std::size_t end = samples_.size();
    while (end > 0 && std::fabs(samples_[end - 1]) < silence)
        --end;
    const auto limit = static_cast<std::size_t>(longest * rate_);
    const bool cut = end > limit;
    // Cutting comes before the peak search, so a loud sound beyond the limit cannot make the kept
    // part quieter.
    end = std::min(end, limit);
    std::vector<float> result(samples_.begin(), samples_.begin() + static_cast<long>(end));

    float loudest = 0.0f;
    for (const float sample : result)
        loudest = std::max(loudest, std::fabs(sample));
    // An all-zero or empty result skips the scaling, which would divide by zero.
    if (loudest > 0.0f) {
        const float scale = static_cast<float>(peak) / loudest;
        for (float& sample : result)
            sample *= scale;
    }
    // Short fades keep the speaker from clicking; a cut end gets a longer one.
    const std::size_t fade_in = std::min(result.size(), static_cast<std::size_t>(rate_ / 200));
    // At 8000 samples a second this is 1000 samples for a cut end and 80 for a natural one.
    const std::size_t fade_out =
        std::min(result.size(), static_cast<std::size_t>(cut ? rate_ / 8 : rate_ / 100));
    for (std::size_t i = 0; i < fade_in; ++i)
        result[i] *= static_cast<float>(i) / static_cast<float>(fade_in);
    for (std::size_t i = 0; i < fade_out; ++i)
        result[result.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade_out);
    return result;
}

double note_frequency(double midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69.0) / 12.0); }

double major_degree_note(int key, int degree) {
    static constexpr int steps[7] = {0, 2, 4, 5, 7, 9, 11};
    const int index = degree - 1;
    // Rounds down for negative indexes too, where plain division would round towards zero. Degree
    // 8 gives octave 1 and key + 12; degree 0 gives octave -1, step 6 and key - 1.
    const int octave = index >= 0 ? index / 7 : -((-index + 6) / 7);
    const int within = index - octave * 7;
    return key + 12 * octave + steps[within];
}

} // namespace kubolux::assets
