// The Qt application of a command-line tool: the offscreen platform, and Qt's own messages kept
// off the tool's standard error.
#pragma once

#include <QGuiApplication>

#include <clocale>
#include <cstdio>

namespace kubolux::tools {

namespace detail {

inline const char* tool_name = "kubolux";

// Qt's warnings and notes ("QStandardPaths: XDG_RUNTIME_DIR not set", a missing sound server,
// QPainter's complaints) are nothing the user of a tool can act on, so they are dropped. A fatal
// one ends the program, so it is printed first, under the tool's name.
inline void drop_qt_message(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s: %s\n", tool_name, qPrintable(message));
}

// Runs before the application is made: the handler catches the messages of its start-up too.
struct QuietOffscreenQt {
    explicit QuietOffscreenQt(const char* tool) {
        tool_name = tool;
        qInstallMessageHandler(drop_qt_message);
        // Whatever platform the session names: a tool never shows a window and needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

} // namespace detail

// A tool needs of Qt the fonts, the picture decoders and painting into memory, and so a
// QGuiApplication: Qt's font database refuses to work without one, and every toolkit, the
// scripted one too, makes its first font when it is made.
class ToolApplication : private detail::QuietOffscreenQt, public QGuiApplication {
  public:
    ToolApplication(const char* tool, int& argc, char** argv)
        : QuietOffscreenQt(tool), QGuiApplication(argc, argv) {
        // The application takes the user's locale; numbers are printed with a decimal point
        // whatever it is, as in the game's window.
        std::setlocale(LC_NUMERIC, "C");
    }
};

} // namespace kubolux::tools
