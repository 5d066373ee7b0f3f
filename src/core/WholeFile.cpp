#include "core/WholeFile.h"

#include "core/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <filesystem>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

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

namespace {

// Empty when the data of the open file reached the disk, else the reason.
QString SyncToDisk(int AHandle)
{
#ifdef Q_OS_WIN
    if (FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(AHandle))))
        return {};
    return qt_error_string(int(GetLastError()));
#else
    if (fsync(AHandle) == 0)
        return {};
    return qt_error_string(errno);
#endif
}

// Empty when the folder's entries (a rename in it) reached the disk, else the reason.
QString SyncFolder([[maybe_unused]] const QString& AFolder)
{
#ifdef Q_OS_WIN
    return {}; // the rename is written through by the system
#else
    const int Handle = open(QFile::encodeName(AFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Handle < 0)
        return qt_error_string(errno);
    QString Reason = SyncToDisk(Handle);
    close(Handle);
    return Reason;
#endif
}

// A copy of its own beside the file, created here and now so that nothing else writes it.
bool OpenNewCopy(QFile& ACopy, const QFileInfo& ATarget)
{
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        ACopy.setFileName(ATarget.dir().filePath(QStringLiteral(".%1.%2.new")
                                                     .arg(ATarget.fileName())
                                                     .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'))));
        if (ACopy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        if (!ACopy.exists())
            return false; // not a name taken: the folder refuses
    }
    return false;
}

} // namespace

void WriteWholeFile(const QString& AFilename, const QByteArray& AData)
{
    const QFileInfo Target(AFilename);
    QFile Copy;
    auto Fail = [&](const QString& AReason) {
        if (Copy.isOpen())
            Copy.close();
        if (!Copy.fileName().isEmpty())
            Copy.remove();
        throw EError(QStringLiteral("%1 could not be saved: %2").arg(AFilename, AReason));
    };
    if (!OpenNewCopy(Copy, Target)) {
        const QString Reason = Copy.errorString();
        Copy.setFileName(QString()); // nothing of ours to remove
        Fail(Reason);
    }
    // The new file keeps who may read and write the old one.
    if (Target.isFile() && !Copy.setPermissions(Target.permissions()))
        Fail(Copy.errorString());
    // Unbuffered: a disk that is full fails the write itself, not a later flush. A short
    // write is followed by one more, which gives the system's reason.
    for (qint64 Written = 0; Written < AData.size();) {
        const qint64 Step = Copy.write(AData.constData() + Written, AData.size() - Written);
        if (Step <= 0)
            Fail(Copy.errorString());
        Written += Step;
    }
    // A file system that allocates late reports a full disk only here.
    if (const QString Reason = SyncToDisk(Copy.handle()); !Reason.isEmpty())
        Fail(Reason);
    Copy.close();
    if (Copy.error() != QFileDevice::NoError)
        Fail(Copy.errorString());
    std::error_code Error;
    std::filesystem::rename(Copy.fileName().toStdU16String(), AFilename.toStdU16String(), Error);
    if (Error)
        Fail(QString::fromLocal8Bit(Error.message()));
    // The new file is in place; a folder that cannot be synced may still lose the rename.
    if (const QString Reason = SyncFolder(Target.absolutePath()); !Reason.isEmpty())
        throw EError(QStringLiteral("%1 could not be saved: %2").arg(AFilename, Reason));
}
