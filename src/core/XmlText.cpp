#include "core/XmlText.h"

#include "core/Errors.h"

#include <QFile>

void ParseXml(pugi::xml_document& ADoc, const QByteArray& AData)
{
    const pugi::xml_parse_result Result = ADoc.load_buffer(AData.constData(), size_t(AData.size()));
    if (Result)
        return;
    // The offset counts bytes of the input; lines and columns are what a person looks for.
    const QByteArray Before = AData.left(qsizetype(Result.offset));
    const qsizetype LastBreak = Before.lastIndexOf('\n');
    const qsizetype Line = Before.count('\n') + 1;
    const qsizetype Column = Before.size() - LastBreak;
    throw EError(QStringLiteral("%1 (line %2, column %3)")
                     .arg(QString::fromUtf8(Result.description()))
                     .arg(Line)
                     .arg(Column));
}

QByteArray ReadWholeFile(const QString& AFilename)
{
    QFile File(AFilename);
    if (!File.open(QIODevice::ReadOnly))
        throw EError(QStringLiteral("Cannot open %1: %2").arg(AFilename, File.errorString()));
    return File.readAll();
}

QString NodeName(const pugi::xml_node& ANode)
{
    return QString::fromUtf8(ANode.name());
}

QString LocalName(const pugi::xml_node& ANode)
{
    const QString Name = NodeName(ANode);
    return Name.mid(Name.indexOf(u':') + 1);
}

QString NodeText(const pugi::xml_node& ANode)
{
    QString Text;
    for (const pugi::xml_node& Child : ANode.children()) {
        switch (Child.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata:
            Text += QString::fromUtf8(Child.value());
            break;
        case pugi::node_element:
            throw EError(QStringLiteral("Element <%1> holds the element <%2> where a text is expected")
                             .arg(NodeName(ANode), NodeName(Child)));
        default:
            break;
        }
    }
    return Text;
}
