#pragma once

// The document engine on Qt's rich-text model: the same Word members as the .docx engine,
// and a visible document goes into QTextDocuments for printing instead of into a file.

#include "word/WordEngine.h"

#include <QChar>
#include <QTextDocument>

#include <memory>

namespace word {

// A document of the engine in Qt's text classes, laid out for a device of APixelsPerTwip:
// the body (paragraphs with their tab stops and fonts, tables, pictures) and the page header.
struct TTextDocuments
{
    std::unique_ptr<QTextDocument> Body = std::make_unique<QTextDocument>();
    std::unique_ptr<QTextDocument> Header = std::make_unique<QTextDocument>();
};

// Writes ASource through a QTextCursor. ADecimalPoint is the character decimal tab stops
// line up on.
void WriteTextDocuments(const TWordDocument& ASource, qreal APixelsPerTwip, QChar ADecimalPoint,
                        TTextDocuments& ATarget);

// The engine as a server: the options' ShowModel is its own; the last document made visible
// is kept in Documents().
class TTextDocumentServer final : public TOleServer
{
public:
    TTextDocumentServer(TEngineOptions AOptions, qreal APixelsPerTwip, QChar ADecimalPoint);
    TDispatchPtr CreateOleObject(const std::string& AProgID) override;
    TDispatchPtr GetActiveOleObject(const std::string& AProgID) override;

    // Empty until a document was made visible.
    const std::optional<TTextDocuments>& Documents() const { return FDocuments; }

private:
    TEngineServer FServer;
    std::optional<TTextDocuments> FDocuments;
};

} // namespace word
