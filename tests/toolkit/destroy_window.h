// What the X window system tells a program whose window another program destroyed (xdotool
// windowclose does): a DestroyNotify event, and no close event.
#pragma once

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QWidget>

#include <array>
#include <cstdint>
#include <cstring>

namespace kubolux::testing {

// Hands the event to the application's native event filters, as Qt's X connection does.
inline void destroy_from_outside(const QWidget& window) {
    // An xcb_destroy_notify_event_t of 32 bytes: type 17, the window told and the window
    // destroyed at offsets 4 and 8.
    std::array<unsigned char, 32> event{};
    event[0] = 17;
    const auto id = static_cast<std::uint32_t>(window.internalWinId());
    std::memcpy(event.data() + 4, &id, sizeof id);
    std::memcpy(event.data() + 8, &id, sizeof id);
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent(
        QByteArrayLiteral("xcb_generic_event_t"), event.data(), &result);
}

} // namespace kubolux::testing
