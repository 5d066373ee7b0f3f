#pragma once

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

// Small helpers over pugixml shared by the template and the result file readers.

// Parses AData (any encoding pugixml detects, a declared ISO-8859-1 included).
// Throws EError with the parser's text and the line and column of the fault.
void ParseXml(pugi::xml_document& ADoc, const QByteArray& AData);

// Reads a whole file; throws EError naming the file and the reason when it cannot.
QByteArray ReadWholeFile(const QString& AFilename);

QString NodeName(const pugi::xml_node& ANode);
// The name without a namespace prefix.
QString LocalName(const pugi::xml_node& ANode);

// The character content of an element used as text. Throws EError when the element
// holds elements instead. A missing node reads as an empty text.
QString NodeText(const pugi::xml_node& ANode);
