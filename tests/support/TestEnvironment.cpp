#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <stdexcept>

namespace {

// What would change the size of text and widgets: the user's scaling, font DPI and style.
const char* const QtLookVariables[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
    "QT_ENABLE_HIGHDPI_SCALING", "QT_USE_PHYSICAL_DPI", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_STYLE_OVERRIDE",
    "QT_QPA_PLATFORMTHEME"};

// What tells Qt (and the tools it calls) which desktop runs and where to reach it.
const char* const DesktopVariables[] = {"DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
    "GNOME_DESKTOP_SESSION_ID", "SESSION_MANAGER"};

} // namespace

TTestEnvironment::TTestEnvironment()
{
    if (!FHome.isValid())
        throw std::runtime_error("cannot create a home folder for the tests");

    qputenv("FONTCONFIG_FILE", QOVA_TEST_FONTS_CONF);
    qunsetenv("FONTCONFIG_PATH");
    qunsetenv("FONTCONFIG_SYSROOT");

    // C.UTF-8 is the one locale every Debian has; a test that needs another sets it itself.
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
    qputenv("TZ", "UTC");

    // Widgets run without a display, unless the developer asks for one to watch them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) {
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
    }
    for (const char* Name : QtLookVariables)
        qunsetenv(Name);

    for (const QString& Name : QProcessEnvironment::systemEnvironment().keys())
        if (Name.startsWith(QStringLiteral("XDG_")))
            qunsetenv(Name.toLocal8Bit().constData());
    for (const char* Name : DesktopVariables)
        qunsetenv(Name);
    qputenv("HOME", QFile::encodeName(FHome.path()));
    // Empty at the start and gone at the end, whatever an earlier run left in the system's.
    const QString Temporary = FHome.filePath(QStringLiteral("tmp"));
    // Qt ignores a runtime folder that others may read.
    const QString Runtime = FHome.filePath(QStringLiteral("runtime"));
    if (!QDir().mkpath(Temporary) || !QDir().mkpath(Runtime) ||
        !QFile::setPermissions(Runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw std::runtime_error("cannot create the folders of the test environment");
    qputenv("TMPDIR", QFile::encodeName(Temporary));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Runtime));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(Runtime) + "/no-bus");
}
