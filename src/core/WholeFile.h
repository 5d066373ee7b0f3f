#pragma once

#include <QByteArray>
#include <QString>

// Whole files at once: a reader never sees half of one.

// Reads a whole file; throws EError naming the file and the reason when it cannot.
QByteArray ReadWholeFile(const QString& AFilename);

// Replaces the file with AData, so that it is always either the old or the new one: a new
// copy is written beside it, and only once every byte is written, synced to disk and the
// copy closed, each step checked, is it renamed over the old file (and the folder synced).
// Throws EError naming the file and the reason; the old file stays and no copy is left.
void WriteWholeFile(const QString& AFilename, const QByteArray& AData);
