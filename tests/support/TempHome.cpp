#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

TTempHome::TTempHome()
    : FOldHome(qgetenv("HOME"))
    , FOldRuntime(qgetenv("XDG_RUNTIME_DIR"))
{
    if (!FDir.isValid())
        throw std::runtime_error("cannot create a temporary home folder");
    qputenv("HOME", FDir.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
    // The single-instance socket lives in the runtime folder; a private one keeps a
    // running copy of the program out of the test.
    const QString Runtime = FDir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(Runtime);
    QFile::setPermissions(Runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", Runtime.toUtf8());
}

TTempHome::~TTempHome()
{
    qputenv("HOME", FOldHome);
    qputenv("XDG_RUNTIME_DIR", FOldRuntime);
}

void TTempHome::WriteConfig(const QByteArray& AText) const
{
    QDir().mkpath(DocumentsPath());
    QFile File(ConfigFilename());
    if (!File.open(QIODevice::WriteOnly) || File.write(AText) != AText.size())
        throw std::runtime_error("cannot write the test result file");
}

QByteArray TTempHome::ReadConfig() const
{
    QFile File(ConfigFilename());
    if (!File.open(QIODevice::ReadOnly))
        return {};
    return File.readAll();
}
