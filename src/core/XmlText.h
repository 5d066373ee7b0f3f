#pragma once

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

// Small helpers over pugixml shared by the template and the result file readers.

// Parses AData (any encoding pugixml detects, a declared ISO-8859-1 included) with the
// pugixml options AOptions. Throws EFormatError with the parser's text and the line and
// column of the fault.
void ParseXml(pugi::xml_document& ADoc, const QByteArray& AData, unsigned AOptions = pugi::parse_default);

QString NodeName(const pugi::xml_node& ANode);
// The name without a namespace prefix.
QString LocalName(const pugi::xml_node& ANode);

// UTF-8 text as written: a leading U+FEFF is a character of the text here, not a byte-order
// mark to drop.
QString Utf8Text(const char* AText);

// The character content of an element used as text. Throws EFormatError when the element
// holds elements instead. A missing node reads as an empty text.
QString NodeText(const pugi::xml_node& ANode);
