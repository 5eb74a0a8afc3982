// The Qt application that the Qt toolkit runs in, made by the game's entry without a Qt header.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

class QApplication;

namespace kubolux {

// One per program, made first in main() and kept until its end: a QtToolkit needs it for all of
// its own life.
class QtApplication {
  public:
    // argc and argv as main() got them; Qt takes out the options that are its own.
    QtApplication(int& argc, char** argv, std::string_view name);
    ~QtApplication();
    QtApplication(const QtApplication&) = delete;
    QtApplication& operator=(const QtApplication&) = delete;

    // The folder of the running executable.
    std::filesystem::path executable_folder() const;

  private:
    std::unique_ptr<QApplication> application_;
};

} // namespace kubolux
