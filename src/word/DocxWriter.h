#pragma once

#include "word/WordDocument.h"

#include <string>

namespace word {

// The document as the bytes of an Office Open XML (.docx) file, built in memory so that the
// caller writes it whole. Throws EAutomationError with the reason.
std::string DocxBytes(const TWordDocument& ADocument);

} // namespace word
