#pragma once

#include "core/TColor.h"

#include <QByteArray>
#include <QString>

class TResultFileController;

namespace pugi {
class xml_node;
}

// Reads the result file's XML into a result model. Elements the model does not know are
// passed over; names are compared without regard to case.
class TResultFileReader
{
public:
    explicit TResultFileReader(TResultFileController& AResults);

    // Overwrites what the file holds and leaves the rest as it is. Content that is not a
    // result file throws EFormatError, and what came before it has been read.
    void ReadXML(const QByteArray& AData);

private:
    void ReadCommon(const pugi::xml_node& ANode);
    void ReadPhase(const pugi::xml_node& ANode, int AIndex);
    void ReadLegacyPhase(const pugi::xml_node& ANode, int AIndex);
    void ReadAnswer(const pugi::xml_node& ANode);
    TColor RGBTextToColorDef(const QString& AText, TColor ADefault) const;

    TResultFileController& FResults;
};

// Writes a result model as the result file's XML.
class TResultFileWriter
{
public:
    explicit TResultFileWriter(const TResultFileController& AResults);

    // UTF-8 with a byte-order mark, indented by two blanks.
    QByteArray SaveXMLToBytes() const;

private:
    const TResultFileController& FResults;
};
