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
    // Reads a rich-text file for InsertFile; throws when the file cannot be read.
    std::function<richtext::TDocument(const std::string& AFilename)> LoadRichText;
    // The picture on the clipboard for Paste, or none.
    std::function<std::optional<richtext::TPicture>()> ClipboardPicture;
    // Shows a document to the user when the application becomes visible: a saved one from
    // its file, an unsaved one from a new temporary file named UnsavedName + ".docx".
    std::function<void(const std::string& AFilename)> ShowDocument;
    std::string UnsavedName = "Document";
    // When set, a document becoming visible is handed over here as it stands instead of
    // being written to a file and shown.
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
