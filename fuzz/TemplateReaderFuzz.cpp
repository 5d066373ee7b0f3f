// The template reader over arbitrary bytes: it may refuse them with EFormatError, and must
// do nothing else wrong. Each input is read twice, as a second language reads over the first.
#include "core/Errors.h"
#include "template/ReadInputTemplate.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Rich-text file names are looked up beside the executable.
    static QCoreApplication App(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const QByteArray Bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(AData), qsizetype(ASize));
    TReadInputTemplateController Controller;
    for (int Pass = 0; Pass < 2; ++Pass) {
        try {
            Controller.ReadTemplateFromBytes(Bytes);
        } catch (const EFormatError&) {
        }
    }
    return 0;
}
