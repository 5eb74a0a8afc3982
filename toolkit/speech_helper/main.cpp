// kubolux-speech: the game's voice in a process of its own. It speaks each text the game sends
// on its standard input with espeak-ng's German voice and answers on its standard output
// (toolkit/speech_protocol.h). espeak-ng crashes on broken data; then this process ends, and
// the game starts it again for the next text.
#include "toolkit/speech_protocol.h"
#include "toolkit/speech_synthesis.h"
#include "toolkit/wav_file.h"

#include <espeak-ng/speak_lib.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using namespace kubolux;
namespace protocol = kubolux::speech_protocol;

constexpr int input = 0;
constexpr int output = 1;

// The synthesis that runs now, for espeak-ng's callback.
struct Synthesis {
    std::vector<std::int16_t> samples;
    bool cancelled = false;
};
Synthesis* running = nullptr;

// Whether the game sent a cancel meanwhile; anything else it sends waits for the next request.
bool cancel_arrived() {
    pollfd waiting{input, POLLIN, 0};
    if (::poll(&waiting, 1, 0) <= 0)
        return false;
    char kind = 0;
    if (::recv(input, &kind, 1, MSG_PEEK) != 1)
        return true; // the game is gone
    if (kind != protocol::cancel_message)
        return false;
    ::recv(input, &kind, 1, 0);
    return true;
}

// Called by espeak-ng with each piece of sound; returning 1 stops the synthesis.
int collect_samples(short* sound, int count, espeak_EVENT*) {
    if (running == nullptr)
        return 1;
    if (sound != nullptr && count > 0) {
        if (running->samples.size() + static_cast<std::size_t>(count) > largest_clip_samples)
            return 1;
        running->samples.insert(running->samples.end(), sound, sound + count);
    }
    if (cancel_arrived()) {
        running->cancelled = true;
        return 1;
    }
    return 0;
}

// The German voice, loaded once: the sample rate, or 0 with the problem.
int load_voice(std::string& problem) {
    // Without its data espeak-ng would end the process; it is told not to.
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        problem = "espeak-ng does not start (is espeak-ng-data installed?)";
        return 0;
    }
    espeak_SetSynthCallback(collect_samples);
    if (espeak_SetVoiceByName("de") != EE_OK) {
        problem = "espeak-ng has no German voice (is espeak-ng-data installed?)";
        return 0;
    }
    espeak_SetParameter(espeakRATE, speech_words_per_minute, 0);
    espeak_SetParameter(espeakPITCH, speech_pitch, 0);
    return rate;
}

bool answer(const std::string& text, int rate, const std::string& problem) {
    if (rate == 0)
        return protocol::send_text(output, protocol::problem_answer, problem);
    Synthesis synthesis;
    running = &synthesis;
    const espeak_ERROR error = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                            espeakCHARS_UTF8, nullptr, nullptr);
    running = nullptr;
    if (synthesis.cancelled)
        return protocol::send_number(output, protocol::nothing_answer);
    if (error != EE_OK)
        return protocol::send_text(output, protocol::problem_answer,
                                   "espeak-ng could not speak the text");
    // Text without words gives espeak-ng's few samples of silence.
    constexpr int audible = 328; // 1 % of full scale
    if (std::none_of(synthesis.samples.begin(), synthesis.samples.end(),
                     [](std::int16_t sample) { return std::abs(sample) >= audible; }))
        return protocol::send_number(output, protocol::nothing_answer);
    const auto& samples = synthesis.samples;
    return protocol::send_number(output, protocol::clip_answer) &&
           protocol::send_number(output, static_cast<std::int32_t>(rate)) &&
           protocol::send_number(output, static_cast<std::uint32_t>(samples.size())) &&
           protocol::send_all(output, samples.data(), samples.size() * sizeof samples[0]);
}

} // namespace

int main() {
    std::string problem;
    int rate = -1; // the voice is loaded for the first text
    while (true) {
        char kind = 0;
        if (!protocol::receive_number(input, kind))
            return 0; // the game is gone
        if (kind == protocol::cancel_message)
            continue; // it came after its text was answered
        std::string text;
        if (kind != protocol::text_message || !protocol::receive_text(input, text))
            return 1;
        if (rate < 0)
            rate = load_voice(problem);
        if (!answer(text, rate, problem))
            return 0;
    }
}
