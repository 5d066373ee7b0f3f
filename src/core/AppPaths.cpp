/*
 * Finds the program and document folders, and makes file names that can be written. Characters
 * that file systems refuse become dashes, and numbered suffixes avoid files that already exist.
 */
#include "core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ExecutableFolder()
{
    return QCoreApplication::applicationDirPath() + u'/';
}

QString DocumentsFolder()
{
    const QString Folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!Folder.isEmpty())
        QDir().mkpath(Folder);
    return Folder;
}

QString FileNameSafe(const QString& AText)
{
    QString Name;
    Name.reserve(AText.size());
    for (const QChar C : AText)
        Name += C.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(C) ? u'-' : C;
    // Windows drops trailing dots and blanks; a leading dot hides the file.
    while (!Name.isEmpty() && (Name.back() == u'.' || Name.back().isSpace()))
        Name.chop(1);
    while (!Name.isEmpty() && (Name.front() == u'.' || Name.front().isSpace()))
        Name.remove(0, 1);
    return Name.isEmpty() ? QStringLiteral("Document") : Name;
}

QString FreeFilename(const QString& AFolder, const QString& ABaseName, const QString& AExtension)
{
    QString Filename = AFolder + u'/' + ABaseName + AExtension;
    // Tries 2, 3 and so on until a name is free: with "report.pdf" and "report (2).pdf" present,
    // the result is "report (3).pdf".
    for (int Number = 2; QFileInfo::exists(Filename); ++Number)
        Filename = AFolder + u'/' + ABaseName + QStringLiteral(" (%1)").arg(Number) + AExtension;
    return Filename;
}
