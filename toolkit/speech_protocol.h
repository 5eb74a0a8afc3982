// What the program and its speech helper (kubolux-speech) say to each other over the socket that
// is the helper's standard input and output. The program sends a text to speak, and a cancel
// while the helper speaks; the helper answers each text once: with a clip, with the problem
// that keeps it from speaking, or with nothing (a text without sound, a cancel). Numbers are in
// the byte order of the machine, which both share.
//
//   text:    'S', u32 byte count, the UTF-8 bytes
//   cancel:  'C'
//   clip:    'K', i32 sample rate, u32 sample count, the 16-bit mono samples
//   problem: 'P', u32 byte count, the text
//   nothing: 'N'
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace kubolux::speech_protocol {

inline constexpr char text_message = 'S';
inline constexpr char cancel_message = 'C';
inline constexpr char clip_answer = 'K';
inline constexpr char problem_answer = 'P';
inline constexpr char nothing_answer = 'N';
// The longest text and problem taken, in bytes.
inline constexpr std::uint32_t longest_text = 1 << 20;

// Every byte or none; false once the other side is gone. Never raises SIGPIPE.
inline bool send_all(int socket, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = ::send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Exactly `size` bytes; false at the end of the stream or on an error.
inline bool receive_all(int socket, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::recv(socket, bytes, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

template <typename Number> bool send_number(int socket, Number number) {
    return send_all(socket, &number, sizeof number);
}

template <typename Number> bool receive_number(int socket, Number& number) {
    return receive_all(socket, &number, sizeof number);
}

// A kind byte followed by a counted text.
inline bool send_text(int socket, char kind, const std::string& text) {
    return send_number(socket, kind) &&
           send_number(socket, static_cast<std::uint32_t>(text.size())) &&
           send_all(socket, text.data(), text.size());
}

// The counted text after its kind byte; false when it is longer than longest_text.
inline bool receive_text(int socket, std::string& text) {
    std::uint32_t size = 0;
    if (!receive_number(socket, size) || size > longest_text)
        return false;
    text.resize(size);
    return receive_all(socket, text.data(), size);
}

} // namespace kubolux::speech_protocol
