// Feeds arbitrary bytes to the RTF reader: it must end, without a crash or undefined behaviour,
// on every input. `make fuzz` runs it.

#include "richtext/RtfReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

std::size_t CountRuns(const richtext::TParagraph& AParagraph);

// Walks the blocks, tables within cells and notes included.
std::size_t CountRuns(const std::vector<richtext::TBlock>& ABlocks)
{
    std::size_t Runs = 0;
    for (const richtext::TBlock& Block : ABlocks) {
        if (const auto* Paragraph = std::get_if<richtext::TParagraph>(&Block)) {
            Runs += CountRuns(*Paragraph);
            continue;
        }
        for (const richtext::TTableRow& Row : std::get<richtext::TTable>(Block).Rows)
            for (const richtext::TTableCell& Cell : Row.Cells)
                Runs += CountRuns(Cell.Blocks);
    }
    return Runs;
}

std::size_t CountRuns(const richtext::TParagraph& AParagraph)
{
    std::size_t Runs = AParagraph.Runs.size();
    for (const richtext::TRun& Run : AParagraph.Runs)
        for (const richtext::TParagraph& Note : Run.Note)
            Runs += CountRuns(Note);
    return Runs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
    const richtext::TDocument Document =
        richtext::ReadRtf(std::string_view(reinterpret_cast<const char*>(AData), ASize));
    // Walk the result so that a damaged model shows up under the sanitizers.
    return CountRuns(Document.Blocks) == static_cast<std::size_t>(-1) ? 1 : 0;
}
