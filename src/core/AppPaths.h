#pragma once

#include <QString>

// The folder of the running executable, with a trailing "/": templates and their
// rich-text files live there.
QString ExecutableFolder();

// The user's Documents folder without a trailing "/", created when it does not exist
// yet; empty when the desktop names none.
QString DocumentsFolder();

// AText as a file name that every file system takes: the characters some refuse become
// "-", and blanks and dots at the ends go; "Document" when nothing is left.
QString FileNameSafe(const QString& AText);

// AFolder + "/" + ABaseName + AExtension when no such file exists, else the first free one
// of ABaseName + " (2)", " (3)"... with the extension.
QString FreeFilename(const QString& AFolder, const QString& ABaseName, const QString& AExtension);
