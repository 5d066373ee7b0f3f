#pragma once

// Reads rich text (RTF) as word processors write it into the document model. Plain C++: the
// .docx engine uses it without Qt.

#include "richtext/RichTextDocument.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace richtext {

// Best effort: damaged or unusual content gives whatever could be read, never an exception.
// Understood: font and colour tables, \'hh and 8-bit text in the code page of the document or
// of the font, double-byte ones included, \uN with \ucN, paragraph and character formats, list texts, PNG and JPEG
// pictures and simple tables. Headers, footers, style sheets, document information, hidden text
// and unknown \* destinations are left out. Lengths are limited to what a page can hold.
TDocument ReadRtf(std::string_view ARtf);

// The file read with ReadRtf; none when it cannot be opened or read (missing, a folder, no
// permission). Content is never an error.
std::optional<TDocument> ReadRtfFile(const std::filesystem::path& AFileName);

} // namespace richtext
