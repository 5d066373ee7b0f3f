#include "core/WholeFile.h"

#include "core/Errors.h"

#include <QFile>
#include <QSaveFile>

QByteArray ReadWholeFile(const QString& AFilename)
{
    QFile File(AFilename);
    if (!File.open(QIODevice::ReadOnly))
        throw EError(QStringLiteral("Cannot open %1: %2").arg(AFilename, File.errorString()));
    QByteArray Data = File.readAll();
    if (File.error() != QFileDevice::NoError)
        throw EError(QStringLiteral("Cannot read %1: %2").arg(AFilename, File.errorString()));
    return Data;
}

void WriteWholeFile(const QString& AFilename, const QByteArray& AData)
{
    QSaveFile File(AFilename);
    WriteWholeFile(File, AData);
}

void WriteWholeFile(QSaveFile& AFile, const QByteArray& AData)
{
    auto Fail = [&AFile](const QString& AReason) {
        // Drops the unfinished copy now rather than when the save file goes.
        AFile.cancelWriting();
        throw EError(QStringLiteral("%1 could not be saved: %2").arg(AFile.fileName(), AReason));
    };
    // Never write into the old file itself, not even where a rename is impossible.
    AFile.setDirectWriteFallback(false);
    if (!AFile.open(QIODevice::WriteOnly))
        Fail(AFile.errorString());
    const qint64 Written = AFile.write(AData);
    if (Written != AData.size())
        Fail(AFile.error() != QFileDevice::NoError
                 ? AFile.errorString()
                 : QStringLiteral("only %1 of %2 bytes could be written").arg(Written).arg(AData.size()));
    // Flushes, syncs the copy to disk and renames it over the old file.
    if (!AFile.commit())
        Fail(AFile.errorString());
}
