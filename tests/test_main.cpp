// Test entry: a Qt application on the offscreen platform, so fonts, pictures and the Qt window
// work without a display.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) // gcc
#define KUBOLUX_ADDRESS_SANITIZER 1
#elif defined(__has_feature) // clang
#if __has_feature(address_sanitizer)
#define KUBOLUX_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(KUBOLUX_ADDRESS_SANITIZER)
// LeakSanitizer miscomputes the dynamic thread-local block of libjpeg-turbo (dlopen'ed with
// Qt's JPEG plugin) on this glibc and crashes at exit ("Tracer caught signal 11"), in whichever
// test binary happens to lay it out badly. Without following __tls_get_addr it still finds every
// leak of the program, which keeps nothing in dynamic thread-local storage. Options given in
// ASAN_OPTIONS come on top of these.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
