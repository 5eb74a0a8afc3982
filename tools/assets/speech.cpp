// Running espeak-ng into a temporary WAV file and reading it back as float samples.
#include "tools/assets/speech.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

// The build names espeak-ng's path when it found the program; empty means no voice.
#ifndef KUBOLUX_ESPEAK_NG_PATH
#define KUBOLUX_ESPEAK_NG_PATH ""
#endif

namespace kubolux::assets {

namespace {

struct DecodedWav {
    int rate = 0;
    std::vector<float> samples;
};

std::uint32_t read_u32(const std::vector<unsigned char>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint16_t read_u16(const std::vector<unsigned char>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Reads 16-bit PCM mono; anything else gives no samples. espeak-ng may leave the data size
// unset when it streams, so the data chunk runs to the end of the file at most.
DecodedWav decode_wav(const std::vector<unsigned char>& bytes) {
    DecodedWav wav;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return wav;
    bool pcm_mono_16 = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = read_u32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
            pcm_mono_16 = read_u16(bytes, body) == 1 && read_u16(bytes, body + 2) == 1 &&
                          read_u16(bytes, body + 14) == 16;
            wav.rate = static_cast<int>(read_u32(bytes, body + 4));
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (!pcm_mono_16 || wav.rate <= 0)
                return {};
            const std::size_t end = std::min<std::size_t>(bytes.size(), body + size);
            for (std::size_t i = body; i + 1 < end; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(read_u16(bytes, i)) / 32768.0f);
            return wav;
        }
        at = body + size + (size & 1);
    }
    return {};
}

std::vector<float> resample(const std::vector<float>& samples, int from_rate, int to_rate) {
    if (from_rate == to_rate || samples.empty())
        return samples;
    const double step = static_cast<double>(from_rate) / to_rate;
    const auto count = static_cast<std::size_t>(samples.size() / step);
    std::vector<float> result(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double position = i * step;
        const auto left = static_cast<std::size_t>(position);
        const std::size_t right = std::min(left + 1, samples.size() - 1);
        const auto share = static_cast<float>(position - left);
        result[i] = samples[left] * (1.0f - share) + samples[right] * share;
    }
    return result;
}

// Cuts leading and trailing near-silence and scales the peak to 1.
std::vector<float> trim_and_level(std::vector<float> samples) {
    constexpr float quiet = 0.01f;
    auto loud = [&](float sample) { return std::fabs(sample) > quiet; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    if (first >= last)
        return {};
    std::vector<float> result(first, last);
    float peak = 0.0f;
    for (const float sample : result)
        peak = std::max(peak, std::fabs(sample));
    for (float& sample : result)
        sample /= peak;
    return result;
}

std::vector<float> speak(const QString& program, const QString& folder, const std::string& text,
                         int rate) {
    const QString file = folder + "/word.wav";
    QProcess process;
    // A slightly slow, slightly high voice is easier for children to follow.
    process.start(program, QStringList{"-v", "de", "-s", "140", "-p", "60", "-w", file,
                                       QString::fromStdString(text)});
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    std::ifstream input(file.toStdString(), std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(input),
                                           std::istreambuf_iterator<char>()};
    const DecodedWav wav = decode_wav(bytes);
    return trim_and_level(resample(wav.samples, wav.rate, rate));
}

} // namespace

SpeechBank::SpeechBank(const std::vector<std::string>& words, int rate) {
    const QString program = QStringLiteral(KUBOLUX_ESPEAK_NG_PATH);
    if (program.isEmpty())
        return;
    QTemporaryDir folder;
    if (!folder.isValid())
        return;
    for (const std::string& text : words) {
        std::vector<float> samples = speak(program, folder.path(), text, rate);
        // One failing word means the voice is unreliable: use none, so the output stays the
        // same set of sounds from run to run.
        if (samples.empty()) {
            words_.clear();
            return;
        }
        words_[text] = std::move(samples);
    }
}

const std::vector<float>& SpeechBank::word(const std::string& text) const {
    static const std::vector<float> silence;
    const auto found = words_.find(text);
    return found == words_.end() ? silence : found->second;
}

} // namespace kubolux::assets
