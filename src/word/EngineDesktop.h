#pragma once

#include "word/WordEngine.h"

#include <QString>

namespace word {

// Engine options for the desktop: paper by the user's locale, the clipboard's picture for
// Paste, and documents shown in the desktop's default application for .docx files. An
// unsaved document is shown from a temporary file named AUnsavedName + ".docx". The
// rich-text reader for InsertFile is the caller's to set.
TEngineOptions DesktopEngineOptions(const QString& AUnsavedName);

} // namespace word
