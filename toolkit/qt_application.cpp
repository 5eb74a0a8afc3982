// The Qt application behind the game's entry.
#include "toolkit/qt_application.h"

#include <QApplication>
#include <QString>

namespace kubolux {

// QApplication keeps using argc and argv by reference, so both must outlive this object.
QtApplication::QtApplication(int& argc, char** argv, std::string_view name)
    : application_(std::make_unique<QApplication>(argc, argv)) {
    QApplication::setApplicationName(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

// Defaulted here because the header only forward-declares QApplication, and unique_ptr needs the
// complete type to delete it.
QtApplication::~QtApplication() = default;

std::filesystem::path QtApplication::executable_folder() const {
    return QApplication::applicationDirPath().toStdString();
}

} // namespace kubolux
