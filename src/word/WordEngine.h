#pragma once

// The built-in document engine behind the automation layer: an application object that
// carries out the Word members the documents call, on TWordDocument, and saves .docx files.

#include "richtext/RichTextDocument.h"
#include "word/Automation.h"
#include "word/WordDocument.h"

#include <functional>
#include <optional>
#include <string>

namespace word {

struct TEngineOptions
{
    // The paper of new documents.
    TPageSetup Page = TPageSetup::A4();
    // The language tag of their text ("fr", "fr-BE"); empty for none.
    std::string Language;
    // Reads a rich-text file for InsertFile; throws when the file cannot be read.
    std::function<richtext::TDocument(const std::string& AFilename)> LoadRichText;
    // The picture on the clipboard for Paste, or none.
    std::function<std::optional<richtext::TPicture>()> ClipboardPicture;
    // Writes a saved document's bytes whole, or not at all; throws naming the file and the
    // reason. Without it documents cannot be saved.
    std::function<void(const std::string& AFilename, const std::string& AData)> WriteFile;
    // A file that does not exist yet, for an unsaved document that is to be shown.
    std::function<std::string()> NewDocumentFilename;
    // Shows a saved document to the user when the application becomes visible; an unsaved
    // one is saved first under NewDocumentFilename().
    std::function<void(const std::string& AFilename)> ShowDocument;
    // When set, a document becoming visible is handed over here as it stands instead of
    // being saved and shown.
    std::function<void(const TWordDocument& ADocument)> ShowModel;
};

// The engine's "Word.Application" object.
TDispatchPtr CreateWordEngine(const TEngineOptions& AOptions);

// The factory by program id: "Word.Application" gives a new engine; any other id fails as
// an unregistered class does.
TDispatchPtr CreateOleObject(const std::string& AProgID, const TEngineOptions& AOptions);

// The engine as a server: new instances on request; a running instance never exists.
class TEngineServer final : public TOleServer
{
public:
    explicit TEngineServer(TEngineOptions AOptions) : FOptions(std::move(AOptions)) {}
    TDispatchPtr CreateOleObject(const std::string& AProgID) override;
    TDispatchPtr GetActiveOleObject(const std::string& AProgID) override;

private:
    TEngineOptions FOptions;
};

} // namespace word
