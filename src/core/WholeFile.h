#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Whole files at once: a reader never sees half of one.

// Reads a whole file; throws EError naming the file and the reason when it cannot.
QByteArray ReadWholeFile(const QString& AFilename);

// Replaces the file with AData: a complete, flushed copy is written beside it and renamed
// over the old one, so that the file is always either the old or the new one, whatever
// happens midway. Throws EError naming the file and the reason; the old file stays.
void WriteWholeFile(const QString& AFilename, const QByteArray& AData);
// The same through a save file that is not open yet.
void WriteWholeFile(QSaveFile& AFile, const QByteArray& AData);
