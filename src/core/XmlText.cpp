/*
 * Wraps pugixml parsing and node reading for the readers and turns parser failures into
 * EFormatError. When a parse fails, the parser's byte offset is mapped back to a human line and
 * column. To do that, the input is first rebuilt as the same UTF-8 copy the parser measured. Node
 * text is decoded so that a leading U+FEFF is kept as content.
 */
#include "core/XmlText.h"

#include "core/Errors.h"

#include <QList>
#include <QStringDecoder>


namespace {

// The input as the parser counts its offset: pugixml converts every other encoding to
// UTF-8 first, byte-order mark included, and reports offsets into that copy.
QByteArray AsParsed(const QByteArray& AData, pugi::xml_encoding AEncoding)
{
    QStringConverter::Encoding From;
    switch (AEncoding) {
    case pugi::encoding_utf16_le:
        From = QStringConverter::Utf16LE;
        break;
    case pugi::encoding_utf16_be:
        From = QStringConverter::Utf16BE;
        break;
    case pugi::encoding_utf32_le:
        From = QStringConverter::Utf32LE;
        break;
    case pugi::encoding_utf32_be:
        From = QStringConverter::Utf32BE;
        break;
    case pugi::encoding_latin1:
        From = QStringConverter::Latin1;
        break;
    // UTF-8 and any encoding not listed are returned unchanged, on the assumption that the offset
    // already counts into AData itself.
    default:
        return AData;
    }
    // ConvertInitialBom keeps a leading byte-order mark as U+FEFF instead of dropping it, so the
    // rebuilt copy has the same bytes before the offset.
    QStringDecoder Decoder(From, QStringConverter::Flag::ConvertInitialBom);
    return QString(Decoder(AData)).toUtf8();
}

// Line and column (in characters, both from 1) of a byte offset into UTF-8 text; CR LF,
// CR and LF each end a line, as in XML.
QString PositionText(const QByteArray& AUtf8, qsizetype AOffset)
{
    const QString Before = QString::fromUtf8(AUtf8.left(AOffset));
    qsizetype Line = 1;
    qsizetype LineStart = 0;
    for (qsizetype I = 0; I < Before.size(); ++I) {
        const bool CrLf = Before[I] == u'\r' && I + 1 < Before.size() && Before[I + 1] == u'\n';
        if ((Before[I] == u'\n' || Before[I] == u'\r') && !CrLf) {
            ++Line;
            LineStart = I + 1;
        }
    }
    QStringView LineText = QStringView(Before).mid(LineStart);
    // A byte-order mark at the very start is not a visible character, so it does not count toward
    // the column.
    if (LineStart == 0 && LineText.startsWith(QChar(0xFEFF)))
        LineText = LineText.mid(1);
    // Counting UCS-4 code points makes a character outside the Basic Multilingual Plane (a
    // surrogate pair in QString) one column.
    const qsizetype Column = LineText.toUcs4().size() + 1;
    return QStringLiteral("line %1, column %2").arg(Line).arg(Column);
}

} // namespace

void ParseXml(pugi::xml_document& ADoc, const QByteArray& AData, unsigned AOptions)
{
    const pugi::xml_parse_result Result = ADoc.load_buffer(AData.constData(), size_t(AData.size()), AOptions);
    // A pugi::xml_parse_result converts to true only when the status is ok.
    if (Result)
        return;
    throw EFormatError(QStringLiteral("%1 (%2)")
                           .arg(QString::fromUtf8(Result.description()),
                                PositionText(AsParsed(AData, Result.encoding), qsizetype(Result.offset))));
}

QString NodeName(const pugi::xml_node& ANode)
{
    return QString::fromUtf8(ANode.name());
}

QString LocalName(const pugi::xml_node& ANode)
{
    const QString Name = NodeName(ANode);
    // With no colon, indexOf gives -1, so mid(0) returns the whole name.
    return Name.mid(Name.indexOf(u':') + 1);
}

QString Utf8Text(const char* AText)
{
    QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return Decoder(AText);
}

QString NodeText(const pugi::xml_node& ANode)
{
    QString Text;
    for (const pugi::xml_node& Child : ANode.children()) {
        // Comments, processing instructions and other node kinds add nothing and raise no error;
        // only a child element is rejected.
        switch (Child.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata:
            Text += Utf8Text(Child.value());
            break;
        case pugi::node_element:
            throw EFormatError(QStringLiteral("Element <%1> holds the element <%2> where a text is expected")
                             .arg(NodeName(ANode), NodeName(Child)));
        default:
            break;
        }
    }
    return Text;
}
