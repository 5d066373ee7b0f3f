#include "core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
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
