// Feeds arbitrary bytes to the RTF reader: it must end, without a crash or undefined behaviour,
// on every input. `make fuzz` runs it.

#include "richtext/RtfReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
    const richtext::TDocument Document =
        richtext::ReadRtf(std::string_view(reinterpret_cast<const char*>(AData), ASize));
    // Walk the result so that a damaged model shows up under the sanitizers.
    std::size_t Runs = 0;
    for (const richtext::TBlock& Block : Document.Blocks) {
        if (const auto* Paragraph = std::get_if<richtext::TParagraph>(&Block)) {
            Runs += Paragraph->Runs.size();
            continue;
        }
        for (const richtext::TTableRow& Row : std::get<richtext::TTable>(Block).Rows)
            for (const richtext::TTableCell& Cell : Row.Cells)
                for (const richtext::TParagraph& Paragraph : Cell.Paragraphs)
                    Runs += Paragraph.Runs.size();
    }
    return Runs == static_cast<std::size_t>(-1) ? 1 : 0;
}
