#pragma once

#include <QString>
#include <QTemporaryDir>

// A private home folder for one test: the Documents folder (and so the result file) and
// the runtime folder live inside it. The previous HOME comes back when it goes.
class TTempHome
{
public:
    TTempHome();
    ~TTempHome();

    QString Path() const { return FDir.path(); }
    QString DocumentsPath() const { return FDir.path() + QStringLiteral("/Documents"); }
    QString ConfigFilename() const { return DocumentsPath() + QStringLiteral("/QOVA-tool.config"); }

    // Writes AText as the result file (creating Documents).
    void WriteConfig(const QByteArray& AText) const;
    QByteArray ReadConfig() const;

private:
    QTemporaryDir FDir;
    QByteArray FOldHome;
    QByteArray FOldRuntime;
};
