#pragma once

// Reading a document model back as text, so that a test can state what a page shows in one line.

#include "richtext/RichTextDocument.h"

#include <string>
#include <vector>

namespace richtext::test {

// Paragraphs end in "\n" (the last one not), a tab is "\t", a line break "\v", a picture
// "<png>", "<jpeg>", "<wmf>" or "<emf>", and a table "[a|b/c|d]" with "|" between cells and "/"
// between rows; a footnote's mark is its note's text in braces, "{note}".
inline std::string TextOf(const std::vector<TParagraph>& AParagraphs);

inline std::string TextOf(const TParagraph& AParagraph)
{
    std::string Text;
    for (const TRun& Run : AParagraph.Runs) {
        switch (Run.Kind) {
        case TRun::TKind::Text: Text += Run.Text; break;
        case TRun::TKind::Tab: Text += '\t'; break;
        case TRun::TKind::LineBreak: Text += '\v'; break;
        case TRun::TKind::Picture:
            Text += !Run.Picture ? "<?>"
                    : Run.Picture->Format == TPicture::TFormat::Jpeg ? "<jpeg>"
                    : Run.Picture->Format == TPicture::TFormat::Wmf ? "<wmf>"
                    : Run.Picture->Format == TPicture::TFormat::Emf ? "<emf>"
                                                                    : "<png>";
            break;
        case TRun::TKind::Footnote:
            Text += '{';
            Text += TextOf(Run.Note);
            Text += '}';
            break;
        }
    }
    return Text;
}

inline std::string TextOf(const std::vector<TParagraph>& AParagraphs)
{
    std::string Text;
    for (const TParagraph& Paragraph : AParagraphs) {
        if (&Paragraph != &AParagraphs.front())
            Text += '\n';
        Text += TextOf(Paragraph);
    }
    return Text;
}

inline std::string TextOf(const TTable& ATable)
{
    std::string Text = "[";
    for (const TTableRow& Row : ATable.Rows) {
        if (&Row != &ATable.Rows.front())
            Text += '/';
        for (const TTableCell& Cell : Row.Cells) {
            if (&Cell != &Row.Cells.front())
                Text += '|';
            Text += TextOf(Cell.Paragraphs);
        }
    }
    return Text + "]";
}

inline std::string TextOf(const TDocument& ADocument)
{
    std::string Text;
    for (const TBlock& Block : ADocument.Blocks) {
        if (&Block != &ADocument.Blocks.front())
            Text += '\n';
        if (const auto* Paragraph = std::get_if<TParagraph>(&Block))
            Text += TextOf(*Paragraph);
        else
            Text += TextOf(std::get<TTable>(Block));
    }
    return Text;
}

// Every paragraph of the document in order, those in table cells included.
inline std::vector<TParagraph> ParagraphsOf(const TDocument& ADocument)
{
    std::vector<TParagraph> Paragraphs;
    for (const TBlock& Block : ADocument.Blocks) {
        if (const auto* Paragraph = std::get_if<TParagraph>(&Block)) {
            Paragraphs.push_back(*Paragraph);
            continue;
        }
        for (const TTableRow& Row : std::get<TTable>(Block).Rows)
            for (const TTableCell& Cell : Row.Cells)
                Paragraphs.insert(Paragraphs.end(), Cell.Paragraphs.begin(), Cell.Paragraphs.end());
    }
    return Paragraphs;
}

// The text runs of the document in order.
inline std::vector<TRun> TextRunsOf(const TDocument& ADocument)
{
    std::vector<TRun> Runs;
    for (const TParagraph& Paragraph : ParagraphsOf(ADocument))
        for (const TRun& Run : Paragraph.Runs)
            if (Run.Kind == TRun::TKind::Text)
                Runs.push_back(Run);
    return Runs;
}

} // namespace richtext::test
