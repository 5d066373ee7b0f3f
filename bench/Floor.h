#pragma once

#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

// The least work that reading an XML file needs: its bytes and a plain pugixml parse.
inline void ParseFileWithPugixml(const QString& AFilename)
{
    QFile Input(AFilename);
    Input.open(QIODevice::ReadOnly);
    const QByteArray Bytes = Input.readAll();
    pugi::xml_document Doc;
    benchmark::DoNotOptimize(Doc.load_buffer(Bytes.constData(), size_t(Bytes.size())));
}
