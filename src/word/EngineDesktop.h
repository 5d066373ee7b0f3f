#pragma once

#include "word/WordEngine.h"

#include <QString>

#include <functional>

class TQOVAObject;

namespace word {

// The engine's WriteFile: the file written whole, or an EError naming it and the reason.
void WriteDocumentFile(const std::string& AFilename, const std::string& AData);

// Shows a saved document in the desktop's application for it. When there is none, the
// user is told where the file is (DocumentNotOpenedTxt) and may open its folder; when
// that fails too, the path goes to the clipboard (DocumentPathCopiedTxt).
void ShowSavedDocument(const QString& AFilename, const TQOVAObject& ATexts);

// A rich-text file as InsertFile takes it, or an EError naming the file.
richtext::TDocument LoadRichTextFile(const std::string& AFilename);

// Engine options for the desktop: paper by the user's locale, the clipboard's picture for
// Paste, rich-text files by LoadRichTextFile, documents written whole, and shown by
// ShowSavedDocument; an unsaved document is saved first under ANewDocumentFilename().
// ATexts must outlive the options.
TEngineOptions DesktopEngineOptions(const TQOVAObject& ATexts, std::function<QString()> ANewDocumentFilename);

} // namespace word
