#pragma once

// Shows the document model in Qt's text classes, for the read-only rich text pages.

#include "richtext/RichTextDocument.h"

#include <QString>

class QTextCharFormat;
class QTextDocument;

namespace richtext {

// The character format of a run in Qt's text classes.
QTextCharFormat TextCharFormat(const TCharFormat& AFormat);

// Replaces the whole content of ADocument with ASource: paragraph and character formats, tabs,
// line breaks, tables, and pictures as image resources of ADocument. A PNG or JPEG that cannot
// be decoded is left out; a metafile that cannot be drawn shows as a grey box of its size.
void WriteTextDocument(const TDocument& ASource, QTextDocument& ADocument);

// Reads the RTF file AFileName into ADocument (ReadRtf, then WriteTextDocument). A file that
// cannot be opened or read throws EError naming it, and ADocument keeps what it showed.
void LoadRtfFile(const QString& AFileName, QTextDocument& ADocument);

} // namespace richtext
