// The speech helper: started with its standard input and output on one end of a socket pair,
// asked one text at a time, ended and started again when it fails; the one helper of the
// process behind its lock; and the worker thread in front of it.
#include "toolkit/speech_synthesis.h"

#include "toolkit/speech_protocol.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

extern char** environ;

namespace kubolux {

namespace {

namespace protocol = speech_protocol;

// How often a synthesis that waits for the helper asks whether it is cancelled, and how long the
// helper has to answer a cancel (it looks for one after each piece of sound).
constexpr int cancel_poll_ms = 20;
constexpr auto cancel_answer_wait = std::chrono::seconds(2);
// How long an ending helper has to go by itself before it is killed.
constexpr int ending_wait_ms = 500;

std::string ending_of(int status) {
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) +
               ")";
    if (WIFEXITED(status))
        return "status " + std::to_string(WEXITSTATUS(status));
    return "an unknown ending";
}

} // namespace

std::filesystem::path speech_helper_path() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path() : self.parent_path()) / speech_helper_name;
}

SpeechProcess::SpeechProcess(std::filesystem::path helper) : helper_(std::move(helper)) {}

SpeechProcess::~SpeechProcess() { end(false); }

std::string SpeechProcess::start() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return std::string("no socket for the speech helper: ") + std::strerror(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    // The helper starts with no signal blocked and its own signals' default handling.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t process = 0;
    char name[] = "kubolux-speech";
    char* arguments[] = {name, nullptr};
    const int failure =
        ::posix_spawn(&process, helper_.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (failure != 0) {
        ::close(ends[0]);
        return "the speech helper \"" + helper_.string() + "\" does not start: " +
               std::strerror(failure);
    }
    process_ = process;
    socket_ = ends[0];
    return "";
}

// Ends the helper, which goes by itself at the end of its input, or is killed (at once, or when
// it does not go soon); how it ended.
std::string SpeechProcess::end(bool kill) {
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
    if (process_ == 0)
        return "";
    if (kill)
        ::kill(process_, SIGKILL);
    int status = 0;
    pid_t ended = 0;
    for (int waited = 0; (ended = ::waitpid(process_, &status, WNOHANG)) == 0; waited += 10) {
        if (waited == ending_wait_ms)
            ::kill(process_, SIGKILL);
        ::usleep(10000);
    }
    process_ = 0;
    return ended < 0 ? "" : ending_of(status);
}

SpeechSynthesis SpeechProcess::synthesise(std::string_view text,
                                          const std::function<bool()>& cancelled) {
    const std::string request(text);
    if (request.size() > protocol::longest_text)
        return {std::nullopt, "the text is too long to be spoken"};
    // A helper that ended while it waited is started again for this text at once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (socket_ < 0)
            if (std::string problem = start(); !problem.empty())
                return {std::nullopt, problem};
        if (protocol::send_text(socket_, protocol::text_message, request))
            return take_answer(cancelled);
        end(false);
    }
    return {std::nullopt, "the speech helper ends as soon as it starts"};
}

SpeechSynthesis SpeechProcess::take_answer(const std::function<bool()>& cancelled) {
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> cancel_sent;
    bool gone = false;
    while (!gone) {
        if (!cancel_sent && cancelled && cancelled()) {
            gone = !protocol::send_number(socket_, protocol::cancel_message);
            cancel_sent = Clock::now();
        }
        pollfd waiting{socket_, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, cancel_poll_ms);
        if (ready > 0 || (ready < 0 && errno != EINTR))
            break;
        if (cancel_sent && Clock::now() - *cancel_sent > cancel_answer_wait) {
            end(true);
            return {};
        }
    }
    char kind = 0;
    if (!gone && protocol::receive_number(socket_, kind)) {
        if (kind == protocol::nothing_answer)
            return {};
        std::string problem;
        if (kind == protocol::problem_answer && protocol::receive_text(socket_, problem))
            return {std::nullopt, problem};
        std::int32_t rate = 0;
        std::uint32_t count = 0;
        if (kind == protocol::clip_answer && protocol::receive_number(socket_, rate) &&
            protocol::receive_number(socket_, count) && rate >= lowest_sample_rate &&
            rate <= highest_sample_rate && count <= largest_clip_samples) {
            std::vector<std::int16_t> samples(count);
            if (protocol::receive_all(socket_, samples.data(), count * sizeof samples[0])) {
                if (cancel_sent)
                    return {};
                return {SoundClip{rate, 1, std::move(samples)}, ""};
            }
        }
    }
    // The helper died on the text (espeak-ng crashes on broken data) or answered nonsense.
    const std::string ending = end(true);
    return {std::nullopt, "the voice ended" + (ending.empty() ? "" : " with " + ending) +
                              " while it spoke; the text is not read aloud"};
}

SpeechSynthesis synthesise_speech(std::string_view text, const std::function<bool()>& cancelled) {
    static std::mutex mutex;
    static SpeechProcess process(speech_helper_path());
    const std::lock_guard lock(mutex);
    return process.synthesise(text, cancelled);
}

SpeechWorker::SpeechWorker(Deliver deliver)
    : deliver_(std::move(deliver)), thread_(&SpeechWorker::run, this) {}

SpeechWorker::~SpeechWorker() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::uint64_t SpeechWorker::speak(std::string text) {
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(mutex_);
        text_ = std::move(text);
        has_text_ = true;
        number = ++wanted_;
    }
    wake_.notify_all();
    return number;
}

void SpeechWorker::cancel() {
    const std::lock_guard lock(mutex_);
    has_text_ = false;
    ++wanted_;
}

std::uint64_t SpeechWorker::current() const {
    const std::lock_guard lock(mutex_);
    return wanted_;
}

void SpeechWorker::run() {
    while (true) {
        std::string text;
        std::uint64_t number = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || has_text_; });
            if (ending_)
                return;
            text = std::move(text_);
            has_text_ = false;
            number = wanted_;
        }
        const auto outdated = [this, number] {
            const std::lock_guard lock(mutex_);
            return ending_ || wanted_ != number;
        };
        SpeechSynthesis synthesis = synthesise_speech(text, outdated);
        if (!outdated())
            deliver_(number, std::move(synthesis));
    }
}

} // namespace kubolux
