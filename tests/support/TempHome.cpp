#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

TTempHome::TTempHome()
    : FOldHome(qgetenv("HOME"))
{
    if (!FDir.isValid())
        throw std::runtime_error("cannot create a temporary home folder");
    qputenv("HOME", FDir.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
}

TTempHome::~TTempHome()
{
    qputenv("HOME", FOldHome);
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
