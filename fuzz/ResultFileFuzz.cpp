// The result file reader over arbitrary bytes: it may refuse them with EFormatError, and
// whatever it accepts must save, and read back to the same model.
#include "core/Errors.h"
#include "results/ResultFileUnit.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* AWhat, const QByteArray& AFirst, const QByteArray& ASecond)
{
    std::fprintf(stderr, "%s\n--- first save ---\n%s\n--- second save ---\n%s\n", AWhat, AFirst.constData(),
                 ASecond.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const QByteArray Bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(AData), qsizetype(ASize));
    // No file: the controller starts from its defaults.
    TResultFileController Controller(10, QString());
    try {
        Controller.LoadXMLFromBytes(Bytes);
    } catch (const EFormatError&) {
        return 0;
    }
    const QByteArray First = Controller.SaveXMLToBytes();
    TResultFileController Again(10, QString());
    try {
        Again.LoadXMLFromBytes(First);
    } catch (const EFormatError& E) {
        Fail(E.what(), First, QByteArray());
    }
    const QByteArray Second = Again.SaveXMLToBytes();
    if (Second != First)
        Fail("a saved result file does not read back alike", First, Second);
    return 0;
}
