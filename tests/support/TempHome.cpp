#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

TTempHome::TTempHome()
{
    if (!FDir.isValid())
        throw std::runtime_error("cannot create a temporary home folder");
    Set("HOME", FDir.path().toUtf8());
    Set("XDG_CONFIG_HOME", std::nullopt);
    Set("XDG_DOCUMENTS_DIR", std::nullopt);
    // The single-instance socket lives in the runtime folder; a private one keeps a
    // running copy of the program out of the test.
    const QString Runtime = FDir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(Runtime);
    QFile::setPermissions(Runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Set("XDG_RUNTIME_DIR", Runtime.toUtf8());
}

TTempHome::~TTempHome()
{
    // Newest first, so that a variable set twice ends as it was before the first.
    for (auto It = FSaved.rbegin(); It != FSaved.rend(); ++It) {
        if (It->Value)
            qputenv(It->Name, *It->Value);
        else
            qunsetenv(It->Name);
    }
}

void TTempHome::Set(const char* AName, const std::optional<QByteArray>& AValue)
{
    FSaved.push_back({AName, qEnvironmentVariableIsSet(AName) ? std::optional(qgetenv(AName)) : std::nullopt});
    if (AValue)
        qputenv(AName, *AValue);
    else
        qunsetenv(AName);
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
