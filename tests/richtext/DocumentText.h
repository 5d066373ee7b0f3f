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

inline std::string TextOf(const std::vector<TBlock>& ABlocks);

inline std::string TextOf(const TTable& ATable)
{
    std::string Text = "[";
    for (const TTableRow& Row : ATable.Rows) {
        if (&Row != &ATable.Rows.front())
            Text += '/';
        for (const TTableCell& Cell : Row.Cells) {
            if (&Cell != &Row.Cells.front())
                Text += '|';
            Text += TextOf(Cell.Blocks);
        }
    }
    return Text + "]";
}

inline std::string TextOf(const std::vector<TBlock>& ABlocks)
{
    std::string Text;
    for (const TBlock& Block : ABlocks) {
        if (&Block != &ABlocks.front())
            Text += '\n';
        if (const auto* Paragraph = std::get_if<TParagraph>(&Block))
            Text += TextOf(*Paragraph);
        else
            Text += TextOf(std::get<TTable>(Block));
    }
    return Text;
}

inline std::string TextOf(const TDocument& ADocument)
{
    return TextOf(ADocument.Blocks);
}

// Every paragraph of the blocks in order, those in table cells included.
inline void AppendParagraphs(const std::vector<TBlock>& ABlocks, std::vector<TParagraph>& AParagraphs)
{
    for (const TBlock& Block : ABlocks) {
        if (const auto* Paragraph = std::get_if<TParagraph>(&Block)) {
            AParagraphs.push_back(*Paragraph);
            continue;
        }
        for (const TTableRow& Row : std::get<TTable>(Block).Rows)
            for (const TTableCell& Cell : Row.Cells)
                AppendParagraphs(Cell.Blocks, AParagraphs);
    }
}

inline std::vector<TParagraph> ParagraphsOf(const TDocument& ADocument)
{
    std::vector<TParagraph> Paragraphs;
    AppendParagraphs(ADocument.Blocks, Paragraphs);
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
