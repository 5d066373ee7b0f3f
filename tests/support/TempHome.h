#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <vector>

// A private home folder for one test: the Documents folder (and so the result file) and
// the runtime folder live inside it. The variables it changes come back as they were when
// it goes, an unset one unset again.
class TTempHome
{
public:
    TTempHome();
    ~TTempHome();

    TTempHome(const TTempHome&) = delete;
    TTempHome& operator=(const TTempHome&) = delete;

    QString Path() const { return FDir.path(); }
    QString DocumentsPath() const { return FDir.path() + QStringLiteral("/Documents"); }
    QString ConfigFilename() const { return DocumentsPath() + QStringLiteral("/QOVA-tool.config"); }

    // Writes AText as the result file (creating Documents).
    void WriteConfig(const QByteArray& AText) const;
    QByteArray ReadConfig() const;

private:
    struct TSavedVariable {
        const char* Name;
        std::optional<QByteArray> Value; // empty when it was not set
    };
    void Set(const char* AName, const std::optional<QByteArray>& AValue);

    QTemporaryDir FDir;
    std::vector<TSavedVariable> FSaved;
};
