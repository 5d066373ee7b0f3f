#pragma once

#include "word/WordDocument.h"

#include <string>
#include <string_view>

namespace word {

// AText (UTF-8) without what XML 1.0 cannot hold: control characters other than tab, line
// feed and carriage return, U+FFFE, U+FFFF, surrogates and bytes that are not UTF-8.
std::string XmlCharacters(std::string_view AText);

// Writes the document as Office Open XML (.docx). An existing file is replaced only when
// the new one is complete. Throws EAutomationError naming the file and the reason.
void WriteDocx(const TWordDocument& ADocument, const std::string& AFilename);

} // namespace word
