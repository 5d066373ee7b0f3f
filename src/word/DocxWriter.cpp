/*
 * Turns a TWordDocument into the bytes of a .docx package held in memory. DocxBytes runs
 * TStoryWriter over the body and then the header, turning blocks, paragraphs, runs, tables and
 * pictures into WordprocessingML trees with pugixml. Along the way each part's pictures go into a
 * TPart, and the body's footnotes go into a shared TNotes list that later becomes the footnotes
 * part. Every tree is serialized through XmlCharacters, which drops malformed UTF-8 and characters
 * XML forbids. TArchive then stores the trees in a libzip archive along with fixed styles,
 * settings, content types and relationship parts. One picture counter and the fixed order body,
 * header, footnotes keep picture ids, relationship targets and media file names in step.
 */
#include "word/DocxWriter.h"

#include "word/Automation.h"

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>

namespace word {

namespace {

using richtext::TRun;

// MainNs and RelNs are bound to the w: and r: prefixes on every story root. PackageRelNs is the
// default namespace of each relationships part, and ImageRelType is the Type given to every
// picture relationship.
const char* const MainNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* const RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const PackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";
const char* const ImageRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
// DrawingML sizes are in EMUs: 914400 per inch divided by 1440 twips per inch gives 635, so a
// 1440-twip (one inch) picture becomes cx="914400".
constexpr long EmuPerTwip = 635;

// Only formats the number; the callers' values are already in twips, so no unit conversion happens
// here.
std::string Twips(int AValue)
{
    return std::to_string(AValue);
}

// The length of the well-formed UTF-8 sequence at AAt and its code point; length 0 when
// the byte there starts none (a stray byte, an overlong form, a surrogate, a cut sequence).
std::pair<size_t, char32_t> Utf8Sequence(std::string_view AText, size_t AAt)
{
    // Reads past the end return 0, which fails every range and continuation test below, so a
    // sequence cut off at the end of the text yields length 0 instead of reading out of bounds.
    const auto Byte = [&](size_t AIndex) { return AIndex < AText.size() ? static_cast<unsigned char>(AText[AIndex]) : 0u; };
    const unsigned First = Byte(AAt);
    if (First < 0x80)
        return {1, First};
    size_t Length = 0;
    unsigned Low = 0x80;    // the range of the second byte, narrowed where the first allows less
    unsigned High = 0xBF;
    // Lead bytes 0x80 to 0xC1 fall to the final else: continuation bytes cannot start a sequence,
    // and 0xC0 and 0xC1 could only give overlong two-byte forms.
    if (First >= 0xC2 && First <= 0xDF) {
        Length = 2;
    } else if (First >= 0xE0 && First <= 0xEF) {
        Length = 3;
        // After E0 the second byte must be at least A0, which rules out overlong three-byte forms.
        // After ED it must be at most 9F, which keeps out the surrogates D800 to DFFF.
        Low = First == 0xE0 ? 0xA0 : 0x80;
        High = First == 0xED ? 0x9F : 0xBF;
    } else if (First >= 0xF0 && First <= 0xF4) {
        Length = 4;
        // After F0 the second byte must be at least 90, which rules out overlong four-byte forms.
        // After F4 it must be at most 8F, which keeps the result at or below U+10FFFF; lead bytes
        // F5 and above are rejected.
        Low = First == 0xF0 ? 0x90 : 0x80;
        High = First == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {0, 0};
    }
    if (Byte(AAt + 1) < Low || Byte(AAt + 1) > High)
        return {0, 0};
    // The mask keeps the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3 and 0x07 for
    // 4. For C3 A9 it gives 0x03, and the loop then makes (0x03 << 6) | 0x29 = 0xE9.
    char32_t Code = First & (0x7F >> Length);
    for (size_t I = 1; I < Length; ++I) {
        const unsigned Next = Byte(AAt + I);
        if ((Next & 0xC0) != 0x80)
            return {0, 0};
        Code = Code << 6 | (Next & 0x3F);
    }
    return {Length, Code};
}

// The XML 1.0 character range: U+0001 and U+FFFE, for example, are not allowed, while tab,
// newline, carriage return and everything from U+10000 up are.
bool AllowedInXml(char32_t ACode)
{
    return ACode == 0x09 || ACode == 0x0A || ACode == 0x0D || (ACode >= 0x20 && ACode <= 0xD7FF) ||
           (ACode >= 0xE000 && ACode <= 0xFFFD) || ACode >= 0x10000;
}

// Every text and attribute value of the tree through XmlCharacters, so that no writer of a
// part can put in a character that would make the part unreadable.
void KeepXmlCharacters(pugi::xml_node ANode)
{
    for (pugi::xml_attribute Attribute : ANode.attributes()) {
        const std::string Kept = XmlCharacters(Attribute.value());
        // XmlCharacters only ever removes bytes, so an unchanged size means an unchanged value,
        // and the attribute is rewritten only when something was dropped.
        if (Kept.size() != std::string_view(Attribute.value()).size())
            Attribute.set_value(Kept.c_str());
    }
    // Only character data nodes are filtered; the writers here create all their text through
    // text().set, which stores it as character data.
    if (ANode.type() == pugi::node_pcdata) {
        const std::string Kept = XmlCharacters(ANode.value());
        if (Kept.size() != std::string_view(ANode.value()).size())
            ANode.set_value(Kept.c_str());
    }
    for (pugi::xml_node Child : ANode.children())
        KeepXmlCharacters(Child);
}

// Filters the whole tree first, then saves it without indentation as UTF-8 into a string through a
// small xml_writer that appends each chunk pugixml hands it.
std::string XmlText(pugi::xml_document& ADocument)
{
    KeepXmlCharacters(ADocument);
    struct TWriter : pugi::xml_writer {
        std::string Text;
        void write(const void* AData, size_t ASize) override { Text.append(static_cast<const char*>(AData), ASize); }
    } Writer;
    ADocument.save(Writer, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(Writer.Text);
}

// The explicit declaration node comes first, so the saved part carries encoding and
// standalone="yes". The new root element is returned for the caller to fill.
pugi::xml_node Root(pugi::xml_document& ADocument, const char* AName)
{
    pugi::xml_node Declaration = ADocument.append_child(pugi::node_declaration);
    Declaration.append_attribute("version") = "1.0";
    Declaration.append_attribute("encoding") = "UTF-8";
    Declaration.append_attribute("standalone") = "yes";
    return ADocument.append_child(AName);
}

// Appends an element and, when AAttribute is given, one attribute with AValue; most of the tree
// below is built from this call.
pugi::xml_node Child(pugi::xml_node AParent, const char* AName, const char* AAttribute = nullptr, const std::string& AValue = {})
{
    pugi::xml_node Node = AParent.append_child(AName);
    if (AAttribute)
        Node.append_attribute(AAttribute) = AValue.c_str();
    return Node;
}

// Every story root (document, header, footnotes) declares the same prefixes, because any story may
// hold pictures, and those use wp:, a: and pic: elements.
void AddStoryNamespaces(pugi::xml_node ARoot)
{
    ARoot.append_attribute("xmlns:w") = MainNs;
    ARoot.append_attribute("xmlns:r") = RelNs;
    ARoot.append_attribute("xmlns:wp") = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
    ARoot.append_attribute("xmlns:a") = "http://schemas.openxmlformats.org/drawingml/2006/main";
    ARoot.append_attribute("xmlns:pic") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
}

// Pictures keep the format they came in; word processors show metafiles as they are.
const char* ExtensionOf(const richtext::TPicture& APicture)
{
    // The trailing return covers values outside the four listed enumerators; such a picture is
    // named and typed as PNG.
    switch (APicture.Format) {
    case richtext::TPicture::TFormat::Png: return ".png";
    case richtext::TPicture::TFormat::Jpeg: return ".jpeg";
    case richtext::TPicture::TFormat::Wmf: return ".wmf";
    case richtext::TPicture::TFormat::Emf: return ".emf";
    }
    return ".png";
}

// One package part in the making: its XML and the pictures it refers to.
struct TPart {
    // The order of Pictures sets each picture's relationship id: the Nth entry is rIdImageN in
    // this part's relationships.
    std::string Name;                               // "document", "header1" or "footnotes"
    std::vector<const richtext::TPicture*> Pictures;
};

// The notes of the document in the order of their marks; a note's id is its number.
using TNotes = std::vector<const std::vector<richtext::TParagraph>*>;

// Writes one story (the body, the header or the notes) into a pugixml tree. It records pictures in
// FPart, numbers them through the shared FPictureCount, and appends footnote runs to FNotes when
// that is not null.
class TStoryWriter
{
public:
    // ANotes: where the notes of the story go; none where a story can have no notes.
    TStoryWriter(TPart& APart, int& APictureCount, TNotes* ANotes, const TWordDocument& ADocument, const std::string& AHeaderId)
        : FPart(APart), FPictureCount(APictureCount), FNotes(ANotes), FDocument(ADocument), FHeaderId(AHeaderId)
    {
    }

    // A footnote: its paragraphs, the first opening with the note's mark.
    void Note(pugi::xml_node AParent, int AId, const std::vector<richtext::TParagraph>& AParagraphs)
    {
        // Each source paragraph becomes a TParagraph through ParaFormatOf, keeping its runs.
        // EndsSection is false, so no section properties can land inside a note, and no table
        // context is passed.
        pugi::xml_node Footnote = Child(AParent, "w:footnote", "w:id", std::to_string(AId));
        for (const richtext::TParagraph& Source : AParagraphs)
            Paragraph(Footnote, TParagraph{.Format = ParaFormatOf(Source.Format), .Runs = Source.Runs, .EndsSection = false}, nullptr);
        if (AParagraphs.empty())
            Child(Footnote, "w:p");
        // Paragraph always gives its w:p a w:pPr, and the mark run must follow it. Only the bare
        // w:p added for an empty note lacks one, and there the mark is prepended.
        pugi::xml_node First = Footnote.first_child();
        pugi::xml_node Mark = First.child("w:pPr") ? First.insert_child_after("w:r", First.child("w:pPr")) : First.prepend_child("w:r");
        Child(Child(Mark, "w:rPr"), "w:vertAlign", "w:val", "superscript");
        Child(Mark, "w:footnoteRef");
    }

    // The blocks of a story, or of a cell of ATable.
    void Blocks(pugi::xml_node AParent, const TStory& ABlocks, const TTable* ATable)
    {
        // A nested table recurses through Table, which calls Blocks again with itself as the
        // table. Paragraphs get ATable so they can apply in-table spacing and keep-together.
        for (const TBlock& Block : ABlocks) {
            if (Block.Table)
                Table(AParent, *Block.Table);
            else
                Paragraph(AParent, Block.Paragraph, ATable);
        }
    }

    // Used twice: inside a paragraph's w:pPr when that paragraph ends a section, and by DocxBytes
    // as the last child of w:body for the final section.
    void SectionProperties(pugi::xml_node AParent) const
    {
        pugi::xml_node Section = Child(AParent, "w:sectPr");
        // FHeaderId must match the id given to the header relationship in DocxBytes. Writers for
        // the header and the notes get an empty id, so they add no reference.
        if (!FHeaderId.empty()) {
            pugi::xml_node Header = Child(Section, "w:headerReference", "w:type", "default");
            Header.append_attribute("r:id") = FHeaderId.c_str();
        }
        const TPageSetup& Page = FDocument.Page();
        pugi::xml_node Size = Child(Section, "w:pgSz", "w:w", Twips(Page.WidthTwips));
        Size.append_attribute("w:h") = Twips(Page.HeightTwips).c_str();
        pugi::xml_node Margins = Child(Section, "w:pgMar");
        // All four page margins take the same MarginTwips value.
        for (const char* Side : {"w:top", "w:right", "w:bottom", "w:left"})
            Margins.append_attribute(Side) = Twips(Page.MarginTwips).c_str();
        Margins.append_attribute("w:header") = "708";
        Margins.append_attribute("w:footer") = "708";
        Margins.append_attribute("w:gutter") = "0";
    }

private:
    // Always creates w:pPr, even when it stays empty; Note relies on that to place its mark after
    // it.
    void Paragraph(pugi::xml_node AParent, const TParagraph& AParagraph, const TTable* ATable)
    {
        const bool InTable = ATable != nullptr;
        pugi::xml_node P = Child(AParent, "w:p");
        pugi::xml_node Properties = Child(P, "w:pPr");
        // A table kept together: each row with the next, the last with what follows.
        if (ATable && ATable->KeepTogether)
            Child(Properties, "w:keepNext");
        const TParaFormat& Format = AParagraph.Format;
        if (!Format.TabStops.empty()) {
            pugi::xml_node Tabs = Child(Properties, "w:tabs");
            for (const TTabStop& Stop : Format.TabStops) {
                static const char* const Kinds[] = {"left", "center", "right", "decimal"};
                static const char* const Leaders[] = {"none", "dot", "hyphen", "underscore"};
                pugi::xml_node Tab = Child(Tabs, "w:tab", "w:val", Kinds[int(Stop.Alignment)]);
                // The leader index is clamped to 0..3, so a value out of range becomes none or
                // underscore rather than indexing past the table.
                Tab.append_attribute("w:leader") = Leaders[std::clamp(Stop.Leader, 0, 3)];
                Tab.append_attribute("w:pos") = Twips(Stop.PositionTwips).c_str();
            }
        }
        const richtext::TParagraphFormat& Base = Format.Base;
        if (InTable || Base.SpaceBeforeTwips || Base.SpaceAfterTwips) {
            pugi::xml_node Spacing = Child(Properties, "w:spacing", "w:before", Twips(Base.SpaceBeforeTwips));
            Spacing.append_attribute("w:after") = Twips(Base.SpaceAfterTwips).c_str();
            if (InTable) {
                Spacing.append_attribute("w:line") = "240";
                Spacing.append_attribute("w:lineRule") = "auto";
            }
        }
        if (Base.LeftIndentTwips || Base.RightIndentTwips || Base.FirstLineIndentTwips) {
            pugi::xml_node Indent = Child(Properties, "w:ind", "w:left", Twips(Base.LeftIndentTwips));
            Indent.append_attribute("w:right") = Twips(Base.RightIndentTwips).c_str();
            // A negative first-line indent is written as a hanging indent of its magnitude: -360
            // becomes w:hanging="360".
            if (Base.FirstLineIndentTwips >= 0)
                Indent.append_attribute("w:firstLine") = Twips(Base.FirstLineIndentTwips).c_str();
            else
                Indent.append_attribute("w:hanging") = Twips(-Base.FirstLineIndentTwips).c_str();
        }
        static const char* const Justification[] = {"left", "center", "right", "both"};
        // Left is the default justification, so only the other alignments are written, indexed by
        // the enum's value.
        if (Base.Alignment != richtext::TAlignment::Left)
            Child(Properties, "w:jc", "w:val", Justification[int(Base.Alignment)]);
        if (AParagraph.EndsSection)
            SectionProperties(Properties);
        for (const TRun& Run : AParagraph.Runs)
            this->Run(P, Run);
    }

    // Size and size-cs are always written; the other properties appear only when set.
    void RunProperties(pugi::xml_node ARun, const richtext::TCharFormat& AFormat) const
    {
        pugi::xml_node Properties = Child(ARun, "w:rPr");
        if (!AFormat.FontName.empty()) {
            pugi::xml_node Fonts = Child(Properties, "w:rFonts", "w:ascii", AFormat.FontName);
            Fonts.append_attribute("w:hAnsi") = AFormat.FontName.c_str();
            Fonts.append_attribute("w:eastAsia") = AFormat.FontName.c_str();
            Fonts.append_attribute("w:cs") = AFormat.FontName.c_str();
        }
        if (AFormat.Bold)
            Child(Properties, "w:b");
        if (AFormat.Italic)
            Child(Properties, "w:i");
        // Caps takes precedence; small caps is written only when caps is off.
        if (AFormat.Caps)
            Child(Properties, "w:caps");
        else if (AFormat.SmallCaps)
            Child(Properties, "w:smallCaps");
        if (AFormat.Strike)
            Child(Properties, "w:strike");
        if (AFormat.Color)
            Child(Properties, "w:color", "w:val", Hex(*AFormat.Color));
        // w:sz is in half-points, so 10.5 pt becomes lround(21.0) = "21" and 11 pt becomes "22".
        const std::string HalfPoints = std::to_string(std::lround(AFormat.PointSize * 2));
        Child(Properties, "w:sz", "w:val", HalfPoints);
        Child(Properties, "w:szCs", "w:val", HalfPoints);
        // A highlight is one of a word processor's marker colours; any other is a fill.
        const char* const Marker = AFormat.Highlight ? HighlightName(*AFormat.Highlight) : nullptr;
        if (Marker)
            Child(Properties, "w:highlight", "w:val", Marker);
        if (AFormat.Underline)
            Child(Properties, "w:u", "w:val", "single");
        // With a marker highlight, only Shading can fill. With a highlight colour that is not a
        // marker, the highlight becomes the fill and Shading is ignored: Highlight 0x123456 gives
        // w:shd fill="123456". With no highlight, Shading is used.
        if (const auto Fill = Marker ? AFormat.Shading : AFormat.Highlight ? AFormat.Highlight : AFormat.Shading) {
            pugi::xml_node Shading = Child(Properties, "w:shd", "w:val", "clear");
            Shading.append_attribute("w:color") = "auto";
            Shading.append_attribute("w:fill") = Hex(*Fill).c_str();
        }
        if (AFormat.VerticalPosition != richtext::TVerticalPosition::Normal)
            Child(Properties, "w:vertAlign", "w:val",
                  AFormat.VerticalPosition == richtext::TVerticalPosition::Superscript ? "superscript" : "subscript");
        // The language is repeated on every run besides being set in the style defaults.
        if (!FDocument.Language().empty())
            Child(Properties, "w:lang", "w:val", FDocument.Language());
    }

    // Writes the low 24 bits as six upper-case hex digits: 0xFF8000 becomes "FF8000". Eight bytes
    // hold the six digits and the terminator.
    static std::string Hex(std::uint32_t AColor)
    {
        char Text[8];
        std::snprintf(Text, sizeof Text, "%06X", unsigned(AColor & 0xFFFFFF));
        return Text;
    }

    // Returns the marker name whose colour equals the low 24 bits exactly, or null, which makes
    // RunProperties treat the highlight as a fill.
    static const char* HighlightName(std::uint32_t AColor)
    {
        static const std::pair<std::uint32_t, const char*> Markers[] = {
            {0xFFFF00, "yellow"}, {0x00FF00, "green"}, {0x00FFFF, "cyan"}, {0xFF00FF, "magenta"},
            {0x0000FF, "blue"}, {0xFF0000, "red"}, {0x000080, "darkBlue"}, {0x008080, "darkCyan"},
            {0x008000, "darkGreen"}, {0x800080, "darkMagenta"}, {0x800000, "darkRed"}, {0x808000, "darkYellow"},
            {0x808080, "darkGray"}, {0xC0C0C0, "lightGray"}, {0x000000, "black"}, {0xFFFFFF, "white"}};
        for (const auto& [Color, Name] : Markers)
            if (Color == (AColor & 0xFFFFFF))
                return Name;
        return nullptr;
    }

    void Run(pugi::xml_node AParagraph, const TRun& ARun)
    {
        // In the header and in the notes themselves FNotes is null, and a footnote run there is
        // dropped entirely, with no empty w:r left behind.
        if (ARun.Kind == TRun::TKind::Footnote && !FNotes)
            return;
        pugi::xml_node R = Child(AParagraph, "w:r");
        richtext::TCharFormat Format = ARun.Format;
        if (ARun.Kind == TRun::TKind::Footnote)
            Format.VerticalPosition = richtext::TVerticalPosition::Superscript;
        RunProperties(R, Format);
        switch (ARun.Kind) {
        case TRun::TKind::Text: {
            pugi::xml_node Text = Child(R, "w:t", "xml:space", "preserve");
            Text.text().set(ARun.Text.c_str());
            break;
        }
        case TRun::TKind::Tab:
            Child(R, "w:tab");
            break;
        case TRun::TKind::LineBreak:
            Child(R, "w:br");
            break;
        case TRun::TKind::Picture:
            if (ARun.Picture)
                Picture(R, *ARun.Picture);
            break;
        case TRun::TKind::Footnote:
            FNotes->push_back(&ARun.Note);
            // The id is the list size after the push, so the first note is 1, matching the ids
            // WriteNotes gives in list order.
            Child(R, "w:footnoteReference", "w:id", std::to_string(FNotes->size()));
            break;
        }
    }

    // Writes an inline DrawingML picture sized to the picture's twips, with its image referenced
    // through the part's own relationship id.
    void Picture(pugi::xml_node ARun, const richtext::TPicture& APicture)
    {
        FPart.Pictures.push_back(&APicture);
        // The shared counter runs across body, header and notes in write order, so docPr ids and
        // names stay unique in the document.
        const int Number = ++FPictureCount;
        // The id is local to the part: the second picture of the header is rIdImage2 in
        // header1.xml.rels, which Relationships numbers the same way.
        const std::string RelationId = "rIdImage" + std::to_string(FPart.Pictures.size());
        // Width and height are multiplied as long values; EmuPerTwip gives 1440 twips as 914400
        // EMU.
        const std::string Cx = std::to_string(long(APicture.WidthTwips) * EmuPerTwip);
        const std::string Cy = std::to_string(long(APicture.HeightTwips) * EmuPerTwip);

        pugi::xml_node Inline = Child(Child(ARun, "w:drawing"), "wp:inline");
        for (const char* Distance : {"distT", "distB", "distL", "distR"})
            Inline.append_attribute(Distance) = "0";
        pugi::xml_node Extent = Child(Inline, "wp:extent", "cx", Cx);
        Extent.append_attribute("cy") = Cy.c_str();
        pugi::xml_node Properties = Child(Inline, "wp:docPr", "id", std::to_string(Number));
        Properties.append_attribute("name") = ("Picture " + std::to_string(Number)).c_str();
        Child(Child(Inline, "wp:cNvGraphicFramePr"), "a:graphicFrameLocks", "noChangeAspect", "1");
        pugi::xml_node Data = Child(Child(Inline, "a:graphic"), "a:graphicData", "uri",
                                    "http://schemas.openxmlformats.org/drawingml/2006/picture");
        pugi::xml_node Pic = Child(Data, "pic:pic");
        pugi::xml_node NonVisual = Child(Pic, "pic:nvPicPr");
        pugi::xml_node Name = Child(NonVisual, "pic:cNvPr", "id", "0");
        Name.append_attribute("name") = ("Picture " + std::to_string(Number)).c_str();
        Child(NonVisual, "pic:cNvPicPr");
        pugi::xml_node Fill = Child(Pic, "pic:blipFill");
        Child(Fill, "a:blip", "r:embed", RelationId);
        Child(Child(Fill, "a:stretch"), "a:fillRect");
        pugi::xml_node Shape = Child(Pic, "pic:spPr");
        pugi::xml_node Transform = Child(Shape, "a:xfrm");
        pugi::xml_node Offset = Child(Transform, "a:off", "x", "0");
        Offset.append_attribute("y") = "0";
        pugi::xml_node Size = Child(Transform, "a:ext", "cx", Cx);
        Size.append_attribute("cy") = Cy.c_str();
        Child(Child(Shape, "a:prstGeom", "prst", "rect"), "a:avLst");
    }

    // Writes table properties, the column grid and the rows; the table width is the sum of
    // ColumnWidths, and the layout is fixed so those widths hold.
    void Table(pugi::xml_node AParent, const TTable& ATable)
    {
        pugi::xml_node Table = Child(AParent, "w:tbl");
        pugi::xml_node Properties = Child(Table, "w:tblPr");
        int Total = 0;
        for (int Width : ATable.ColumnWidths)
            Total += Width;
        pugi::xml_node Width = Child(Properties, "w:tblW", "w:w", Twips(Total));
        Width.append_attribute("w:type") = "dxa";
        if (ATable.IndentTwips != 0) {
            pugi::xml_node Indent = Child(Properties, "w:tblInd", "w:w", Twips(ATable.IndentTwips));
            Indent.append_attribute("w:type") = "dxa";
        }
        // Grid borders draw every outer and inner edge single; CellProperties then writes no
        // per-cell borders.
        if (ATable.GridBorders) {
            pugi::xml_node Borders = Child(Properties, "w:tblBorders");
            for (const char* Side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
                pugi::xml_node Border = Child(Borders, Side, "w:val", "single");
                Border.append_attribute("w:sz") = "4";
                Border.append_attribute("w:space") = "0";
                Border.append_attribute("w:color") = "auto";
            }
        }
        Child(Properties, "w:tblLayout", "w:type", "fixed");
        pugi::xml_node Margins = Child(Properties, "w:tblCellMar");
        for (const char* Side : {"w:left", "w:right"}) {
            pugi::xml_node Margin = Child(Margins, Side, "w:w", Twips(ATable.CellMargin));
            Margin.append_attribute("w:type") = "dxa";
        }
        pugi::xml_node Grid = Child(Table, "w:tblGrid");
        for (int Column : ATable.ColumnWidths)
            Child(Grid, "w:gridCol", "w:w", Twips(Column));
        for (const auto& Row : ATable.Rows) {
            pugi::xml_node R = Child(Table, "w:tr");
            // cantSplit keeps each row on one page; the paragraphs' keepNext keeps the rows
            // together.
            if (ATable.KeepTogether)
                Child(Child(R, "w:trPr"), "w:cantSplit");
            // Column counts grid columns, not cells: a cell spanning 2 moves the next cell two
            // columns on, so its width is taken from the right columns.
            size_t Column = 0;
            for (const TCell& C : Row) {
                pugi::xml_node Cell = Child(R, "w:tc");
                CellProperties(Cell, ATable, C, Column);
                Blocks(Cell, C.Blocks, &ATable);
                Column += size_t(C.Span);
            }
        }
    }

    // Writes the cell width, its span, any vertical merge and, without grid borders, the borders
    // of each side.
    static void CellProperties(pugi::xml_node ACell, const TTable& ATable, const TCell& ACellData, size_t AColumn)
    {
        pugi::xml_node Properties = Child(ACell, "w:tcPr");
        int Width = 0;
        // Sums the spanned grid columns, stopping at the end of the grid. With widths {2000, 3000,
        // 1500}, a cell at column 1 with span 2 gets 4500, and with span 5 it still gets 4500.
        for (size_t C = AColumn; C < AColumn + size_t(ACellData.Span) && C < ATable.ColumnWidths.size(); ++C)
            Width += ATable.ColumnWidths[C];
        Child(Properties, "w:tcW", "w:w", Twips(Width)).append_attribute("w:type") = "dxa";
        if (ACellData.Span > 1)
            Child(Properties, "w:gridSpan", "w:val", std::to_string(ACellData.Span));
        if (ACellData.VerticalMerge != richtext::TVerticalMerge::None)
            Child(Properties, "w:vMerge", "w:val", ACellData.VerticalMerge == richtext::TVerticalMerge::First ? "restart" : "continue");
        const richtext::TCellBorders& Shown = ACellData.Borders;
        // No w:tcBorders is written when the table has grid borders, or when the cell's borders
        // equal a default-constructed TCellBorders.
        if (ATable.GridBorders || Shown == richtext::TCellBorders{})
            return;
        pugi::xml_node Borders = Child(Properties, "w:tcBorders");
        for (const auto& [Side, IsShown] : {std::pair{"w:top", Shown.Top}, {"w:left", Shown.Left}, {"w:bottom", Shown.Bottom}, {"w:right", Shown.Right}}) {
            // Every side is written explicitly: shown sides single, the others nil, so only the
            // chosen sides are drawn.
            pugi::xml_node Border = Child(Borders, Side, "w:val", IsShown ? "single" : "nil");
            if (IsShown) {
                Border.append_attribute("w:sz") = "4";
                Border.append_attribute("w:space") = "0";
                Border.append_attribute("w:color") = "auto";
            }
        }
    }

    // References to the caller's part and counter; the writer must not outlive them or the
    // document.
    TPart& FPart;
    int& FPictureCount;
    TNotes* FNotes;
    const TWordDocument& FDocument;
    std::string FHeaderId;
};

std::string Relationships(const TPart& APart, int AFirstPicture, std::vector<std::pair<std::string, std::string>> AOthers)
{
    pugi::xml_document Xml;
    pugi::xml_node Root = ::word::Root(Xml, "Relationships");
    Root.append_attribute("xmlns") = PackageRelNs;
    for (size_t I = 0; I < APart.Pictures.size(); ++I) {
        const char* Extension = ExtensionOf(*APart.Pictures[I]);
        // Each entry packs id and type into one string joined by '|', and the loop below splits it
        // at the first bar.
        AOthers.push_back({"rIdImage" + std::to_string(I + 1) + "|" + ImageRelType,
                           "media/image" + std::to_string(AFirstPicture + int(I)) + Extension});
    }
    for (const auto& [IdAndType, Target] : AOthers) {
        const size_t Bar = IdAndType.find('|');
        pugi::xml_node Relation = Child(Root, "Relationship", "Id", IdAndType.substr(0, Bar));
        Relation.append_attribute("Type") = IdAndType.substr(Bar + 1).c_str();
        Relation.append_attribute("Target") = Target.c_str();
    }
    return XmlText(Xml);
}

// The footnotes part: the separators word processors draw above the notes (ids -1 and 0),
// then the notes numbered from 1.
void WriteNotes(pugi::xml_document& AXml, TPart& APart, int& APictureCount, const TNotes& ANotes, const TWordDocument& ADocument)
{
    // The separators get fixed ids and paragraphs with no spacing after; the element inside the
    // run is named from Kind, giving w:separator and w:continuationSeparator.
    pugi::xml_node Root = ::word::Root(AXml, "w:footnotes");
    AddStoryNamespaces(Root);
    for (const auto& [Id, Kind] : {std::pair{"-1", "separator"}, {"0", "continuationSeparator"}}) {
        pugi::xml_node Separator = Child(Root, "w:footnote", "w:type", Kind);
        Separator.append_attribute("w:id") = Id;
        pugi::xml_node Spacing = Child(Child(Child(Separator, "w:p"), "w:pPr"), "w:spacing", "w:after", "0");
        Spacing.append_attribute("w:line") = "240";
        Spacing.append_attribute("w:lineRule") = "auto";
        Child(Child(Separator.child("w:p"), "w:r"), ("w:" + std::string(Kind)).c_str());
    }
    // The notes writer gets no notes list, so a footnote run inside a note is dropped, and no
    // header id, so no header reference is added.
    TStoryWriter Writer(APart, APictureCount, nullptr, ADocument, "");
    for (size_t I = 0; I < ANotes.size(); ++I)
        Writer.Note(Root, int(I) + 1, *ANotes[I]);
}

// Images are typed by extension through Default entries. The header and footnotes overrides appear
// only when DocxBytes writes those parts.
std::string ContentTypes(bool AHeader, bool ANotes)
{
    std::string Text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
        "<Default Extension=\"wmf\" ContentType=\"image/x-wmf\"/>"
        "<Default Extension=\"emf\" ContentType=\"image/x-emf\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
        "<Override PartName=\"/word/settings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>";
    if (AHeader)
        Text += "<Override PartName=\"/word/header1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>";
    if (ANotes)
        Text += "<Override PartName=\"/word/footnotes.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml\"/>";
    return Text + "</Types>";
}

const char* const StylesTemplate =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\" w:cs=\"Calibri\"/>"
    "<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/></w:rPr></w:rPrDefault>"
    "<w:pPrDefault><w:pPr><w:spacing w:after=\"160\" w:line=\"259\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"
    "</w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:qFormat/></w:style>"
    "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal Table\"/>"
    "<w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/>"
    "<w:left w:w=\"108\" w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"108\" w:type=\"dxa\"/>"
    "</w:tblCellMar></w:tblPr></w:style>"
    "</w:styles>";

// Calibri 11 with the spacing of a word processor's blank document, in ALanguage.
std::string Styles(const std::string& ALanguage)
{
    pugi::xml_document Xml;
    // parse_declaration keeps the template's declaration node, so the saved styles part keeps
    // encoding and standalone.
    Xml.load_string(StylesTemplate, pugi::parse_default | pugi::parse_declaration);
    if (!ALanguage.empty())
        Child(Xml.select_node("//w:rPrDefault/w:rPr").node(), "w:lang", "w:val", ALanguage);
    return XmlText(Xml);
}

// The default tab stop is 720 twips, half an inch.
const char* const Settings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:defaultTabStop w:val=\"720\"/><w:characterSpacingControl w:val=\"doNotCompress\"/>"
    // The layout of the current word processor, not the compatibility mode of an older one.
    "<w:compat><w:compatSetting w:name=\"compatibilityMode\" w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat>"
    "</w:settings>";

// The package-level relationships: one relationship, rId1, pointing at word/document.xml.
const char* const PackageRelations =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
    "</Relationships>";

// The zip archive, built in memory; entries refer to their bytes until Close.
class TArchive
{
public:
    // Opens an empty archive over an in-memory buffer source. Failure at either step throws after
    // freeing the buffer.
    TArchive()
    {
        zip_error_t Error;
        zip_error_init(&Error);
        FBuffer = zip_source_buffer_create(nullptr, 0, 0, &Error);
        if (FBuffer) {
            FZip = zip_open_from_source(FBuffer, ZIP_TRUNCATE, &Error);
            // The buffer outlives the archive: Close reads the bytes from it.
            if (FZip)
                zip_source_keep(FBuffer);
        }
        if (!FZip) {
            const std::string Reason = zip_error_strerror(&Error);
            zip_error_fini(&Error);
            if (FBuffer)
                zip_source_free(FBuffer);
            Fail(Reason);
        }
        zip_error_fini(&Error);
    }
    ~TArchive()
    {
        if (FZip)
            zip_discard(FZip);
        if (FBuffer)
            zip_source_free(FBuffer);
    }
    TArchive(const TArchive&) = delete;
    TArchive& operator=(const TArchive&) = delete;

    // Stores the text in FTexts so its bytes stay in place until Close. A list never moves its
    // elements, whereas growing a vector could move a short string's bytes.
    void Add(const std::string& AName, std::string AText)
    {
        const std::string& Kept = FTexts.emplace_back(std::move(AText));
        Add(AName, Kept.data(), Kept.size(), true);
    }

    void Add(const std::string& AName, const void* AData, size_t ASize, bool ACompress)
    {
        // The buffer is added with freep 0, so libzip does not take ownership of the caller's
        // bytes, which must live until Close.
        zip_source_t* Source = zip_source_buffer(FZip, AData, ASize, 0);
        // ZIP_FL_OVERWRITE replaces an entry added earlier under the same name, and names are
        // marked as UTF-8.
        const zip_int64_t Index = Source ? zip_file_add(FZip, AName.c_str(), Source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (Index < 0) {
            if (Source)
                zip_source_free(Source);
            Fail(zip_strerror(FZip));
        }
        // Pictures are stored uncompressed; text entries keep the default compression.
        if (!ACompress)
            zip_set_file_compression(FZip, zip_uint64_t(Index), ZIP_CM_STORE, 0);
    }

    // The finished archive's bytes.
    std::string Close()
    {
        // zip_close writes the archive into FBuffer and frees the zip handle on success. FZip is
        // then cleared so the destructor does not discard it; on failure it stays set for the
        // destructor.
        if (zip_close(FZip) != 0)
            Fail(zip_strerror(FZip));
        FZip = nullptr;
        zip_stat_t Stat;
        zip_stat_init(&Stat);
        // Stats the buffer for its size, then opens it for reading; any failure throws with the
        // source's error text.
        if (zip_source_stat(FBuffer, &Stat) != 0 || !(Stat.valid & ZIP_STAT_SIZE) || zip_source_open(FBuffer) != 0)
            Fail(zip_error_strerror(zip_source_error(FBuffer)));
        std::string Bytes(Stat.size, '\0');
        const zip_int64_t Read = zip_source_read(FBuffer, Bytes.data(), Bytes.size());
        zip_source_close(FBuffer);
        // A short read is treated as a failure, so the returned string is either complete or not
        // returned at all.
        if (Read != zip_int64_t(Bytes.size()))
            Fail(zip_error_strerror(zip_source_error(FBuffer)));
        return Bytes;
    }

private:
    // Wraps every libzip failure as EAutomationError with a common prefix.
    [[noreturn]] static void Fail(const std::string& AReason)
    {
        throw EAutomationError("Cannot make the document: " + AReason);
    }

    zip_source_t* FBuffer = nullptr;
    zip_t* FZip = nullptr;
    std::list<std::string> FTexts;
};

} // namespace

// Walks the text one UTF-8 sequence at a time. A byte that starts no valid sequence is skipped
// alone, and a valid sequence whose code point XML forbids is dropped whole. Example: "a\x01\xFFb"
// keeps "ab".
std::string XmlCharacters(std::string_view AText)
{
    std::string Kept;
    Kept.reserve(AText.size());
    for (size_t At = 0; At < AText.size();) {
        const auto [Length, Code] = Utf8Sequence(AText, At);
        if (Length == 0) {
            ++At;
            continue;
        }
        if (AllowedInXml(Code))
            Kept.append(AText.substr(At, Length));
        At += Length;
    }
    return Kept;
}

// The order matters: the body must be written first because it fills Notes, and the header before
// the notes. That way the picture counter, the relationship offsets and the media loop below all
// number pictures body, header, notes.
std::string DocxBytes(const TWordDocument& ADocument)
{
    const bool HasHeader = !ADocument.Header().empty();
    int PictureCount = 0;
    TNotes Notes;

    TPart Body{"document", {}};
    pugi::xml_document DocumentXml;
    pugi::xml_node DocumentRoot = Root(DocumentXml, "w:document");
    AddStoryNamespaces(DocumentRoot);
    pugi::xml_node BodyNode = Child(DocumentRoot, "w:body");
    // Only the body writer gets the notes list and the header relationship id, so only body
    // footnotes are collected and only its sections reference the header.
    TStoryWriter BodyWriter(Body, PictureCount, &Notes, ADocument, HasHeader ? "rIdHeader1" : "");
    BodyWriter.Blocks(BodyNode, ADocument.Body(), nullptr);
    // The final section's properties must be the last child of w:body, after all blocks.
    BodyWriter.SectionProperties(BodyNode);

    // Word processors keep no notes in headers.
    TPart Header{"header1", {}};
    pugi::xml_document HeaderXml;
    if (HasHeader) {
        pugi::xml_node HeaderRoot = Root(HeaderXml, "w:hdr");
        AddStoryNamespaces(HeaderRoot);
        TStoryWriter(Header, PictureCount, nullptr, ADocument, "").Blocks(HeaderRoot, ADocument.Header(), nullptr);
    }

    TPart NotesPart{"footnotes", {}};
    pugi::xml_document NotesXml;
    // The footnotes part is built only when the body had at least one footnote run.
    if (!Notes.empty())
        WriteNotes(NotesXml, NotesPart, PictureCount, Notes, ADocument);

    const std::string Rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // The document relationships always include styles and settings; header and footnotes are
    // added only when their parts exist, with ids matching what the body wrote.
    std::vector<std::pair<std::string, std::string>> BodyRelations = {
        {"rIdStyles|" + Rel + "styles", "styles.xml"}, {"rIdSettings|" + Rel + "settings", "settings.xml"}};
    if (HasHeader)
        BodyRelations.push_back({"rIdHeader1|" + Rel + "header", "header1.xml"});
    if (!Notes.empty())
        BodyRelations.push_back({"rIdFootnotes|" + Rel + "footnotes", "footnotes.xml"});

    TArchive Archive;
    Archive.Add("[Content_Types].xml", ContentTypes(HasHeader, !Notes.empty()));
    Archive.Add("_rels/.rels", PackageRelations);
    Archive.Add("word/document.xml", XmlText(DocumentXml));
    // The body's pictures start at media/image1.
    Archive.Add("word/_rels/document.xml.rels", Relationships(Body, 1, BodyRelations));
    Archive.Add("word/styles.xml", Styles(ADocument.Language()));
    Archive.Add("word/settings.xml", Settings);
    if (HasHeader) {
        Archive.Add("word/header1.xml", XmlText(HeaderXml));
        // A header relationships part is written only when the header has pictures; its images are
        // numbered after the body's.
        if (!Header.Pictures.empty())
            Archive.Add("word/_rels/header1.xml.rels", Relationships(Header, int(Body.Pictures.size()) + 1, {}));
    }
    if (!Notes.empty()) {
        Archive.Add("word/footnotes.xml", XmlText(NotesXml));
        if (!NotesPart.Pictures.empty())
            Archive.Add("word/_rels/footnotes.xml.rels",
                        Relationships(NotesPart, int(Body.Pictures.size() + Header.Pictures.size()) + 1, {}));
    }
    // Names each media file by one running number in body, header, notes order, matching the
    // targets Relationships wrote for each part.
    int Number = 0;
    for (const TPart* Part : {&Body, &Header, &NotesPart})
        for (const richtext::TPicture* Picture : Part->Pictures) {
            const char* Extension = ExtensionOf(*Picture);
            Archive.Add("word/media/image" + std::to_string(++Number) + Extension, Picture->Data.data(), Picture->Data.size(), false);
        }
    // Close finishes the archive and returns its bytes; on failure the destructor discards it.
    return Archive.Close();
}

} // namespace word
