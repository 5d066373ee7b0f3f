#pragma once

#include "word/WordDocument.h"

#include <string>
#include <string_view>

namespace word {

// AText (UTF-8) without what XML 1.0 cannot hold: control characters other than tab, line
// feed and carriage return, U+FFFE, U+FFFF, surrogates and bytes that are not UTF-8.
std::string XmlCharacters(std::string_view AText);

// The document as the bytes of an Office Open XML (.docx) file, built in memory so that the
// caller writes it whole. Throws EAutomationError with the reason.
std::string DocxBytes(const TWordDocument& ADocument);

} // namespace word
