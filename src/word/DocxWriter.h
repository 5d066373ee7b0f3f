#pragma once

#include "word/WordDocument.h"

#include <string>

namespace word {

// Writes the document as Office Open XML (.docx). An existing file is replaced only when
// the new one is complete. Throws EAutomationError naming the file and the reason.
void WriteDocx(const TWordDocument& ADocument, const std::string& AFilename);

} // namespace word
