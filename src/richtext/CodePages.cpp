#include "richtext/CodePages.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace richtext {

namespace {

constexpr char32_t ReplacementCharacter = U'\uFFFD';
constexpr int FallbackCodePage = 1252;

// One iconv conversion from a code page to UTF-32, opened once per thread and code page.
class TConverters
{
public:
    TConverters() = default;
    TConverters(const TConverters&) = delete;
    TConverters& operator=(const TConverters&) = delete;
    ~TConverters()
    {
        for (const auto& [CodePage, Handle] : FHandles)
            if (Handle != Invalid())
                iconv_close(Handle);
    }

    // The conversion for ACodePage; the fallback's when the system has none for it.
    iconv_t Of(int ACodePage)
    {
        iconv_t Handle = Open(ACodePage);
        return Handle != Invalid() ? Handle : Open(FallbackCodePage);
    }

private:
    static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }

    iconv_t Open(int ACodePage)
    {
        const auto Found = FHandles.find(ACodePage);
        if (Found != FHandles.end())
            return Found->second;
        const std::string Name = "CP" + std::to_string(ACodePage);
        return FHandles[ACodePage] = iconv_open("UTF-32LE", Name.c_str());
    }

    std::map<int, iconv_t> FHandles;
};

// The one character of ABytes in ACodePage; U+FFFD when they are not exactly one character.
char32_t Convert(int ACodePage, std::string_view ABytes)
{
    thread_local TConverters Converters;
    iconv_t Handle = Converters.Of(ACodePage);
    iconv(Handle, nullptr, nullptr, nullptr, nullptr);
    std::string In(ABytes);
    std::array<unsigned char, 8> Out{};
    char* InPointer = In.data();
    std::size_t InLeft = In.size();
    char* OutPointer = reinterpret_cast<char*>(Out.data());
    std::size_t OutLeft = Out.size();
    if (iconv(Handle, &InPointer, &InLeft, &OutPointer, &OutLeft) == static_cast<std::size_t>(-1)
        || InLeft != 0 || OutLeft != Out.size() - 4)
        return ReplacementCharacter;
    return static_cast<char32_t>(Out[0] | Out[1] << 8 | Out[2] << 16 | std::uint32_t{Out[3]} << 24);
}

bool IsLeadByte(int ACodePage, unsigned char AByte)
{
    switch (ACodePage) {
    case 932: return (AByte >= 0x81 && AByte <= 0x9F) || (AByte >= 0xE0 && AByte <= 0xFC);
    case 936:
    case 949:
    case 950: return AByte >= 0x81 && AByte <= 0xFE;
    case 1361: return (AByte >= 0x84 && AByte <= 0xD3) || (AByte >= 0xD8 && AByte <= 0xF9);
    default: return false;
    }
}

// Second bytes start at 0x40 in every double-byte code page; below that a byte stands alone.
bool CanBeTrailByte(unsigned char AByte)
{
    return AByte >= 0x40 && AByte != 0x7F && AByte != 0xFF;
}

} // namespace

std::u32string TByteDecoder::Decode(int ACodePage, unsigned char AByte)
{
    std::u32string Characters;
    if (FLeadByte) {
        const unsigned char Lead = *std::exchange(FLeadByte, std::nullopt);
        if (FLeadCodePage == ACodePage && CanBeTrailByte(AByte)) {
            const char Pair[] = {static_cast<char>(Lead), static_cast<char>(AByte)};
            return {Convert(ACodePage, std::string_view(Pair, 2))};
        }
        Characters += ReplacementCharacter;
    }
    if (IsLeadByte(ACodePage, AByte)) {
        FLeadByte = AByte;
        FLeadCodePage = ACodePage;
    } else if (AByte < 0x80) {
        Characters += AByte;
    } else {
        const char Single = static_cast<char>(AByte);
        Characters += Convert(ACodePage, std::string_view(&Single, 1));
    }
    return Characters;
}

bool TByteDecoder::DropLeadByte()
{
    return std::exchange(FLeadByte, std::nullopt).has_value();
}

int CodePageOfCharset(int ACharset)
{
    switch (ACharset) {
    case 0: return 1252;   // ANSI
    case 77: return 10000; // Mac Roman
    case 128: return 932;  // Shift JIS
    case 129: return 949;  // Hangul
    case 130: return 1361; // Johab
    case 134: return 936;  // GB 2312
    case 136: return 950;  // Big5
    case 161: return 1253; // Greek
    case 162: return 1254; // Turkish
    case 163: return 1258; // Vietnamese
    case 177: return 1255; // Hebrew
    case 178: return 1256; // Arabic
    case 186: return 1257; // Baltic
    case 204: return 1251; // Russian
    case 222: return 874;  // Thai
    case 238: return 1250; // Eastern European
    case 254: return 437;  // PC 437
    default: return 0;
    }
}

char32_t DecodeSymbolFontByte(bool AWingdings, unsigned char AByte)
{
    if (AWingdings) {
        switch (AByte) {
        case 0x6C: return U'\u25CF'; // black circle
        case 0x6E: return U'\u25A0'; // black square
        case 0x6F: return U'\u25A1'; // white square
        case 0x71: return U'\u2751'; // shadowed white square
        case 0x76: return U'\u2756'; // black diamond minus white X
        case 0xA1: return U'\u25CB'; // white circle
        case 0xA7: return U'\u25AA'; // small black square
        case 0xD8: return U'\u27A2'; // arrowhead
        case 0xE8: return U'\u2794'; // heavy arrow
        case 0xFB: return U'\u2717'; // ballot X
        case 0xFC: return U'\u2714'; // check mark
        case 0xFE: return U'\u2611'; // ballot box with check
        default: return U'\u2022';
        }
    }
    // Symbol keeps ASCII's digits and punctuation but puts the Greek alphabet on the letters.
    constexpr std::u32string_view UpperGreek = U"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    constexpr std::u32string_view LowerGreek = U"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    if (AByte >= 'A' && AByte <= 'Z')
        return UpperGreek[AByte - 'A'];
    if (AByte >= 'a' && AByte <= 'z')
        return LowerGreek[AByte - 'a'];
    switch (AByte) {
    case 0xA3: return U'\u2264'; // less-than or equal
    case 0xA5: return U'\u221E'; // infinity
    case 0xA7: return U'\u2663'; // club
    case 0xA8: return U'\u2666'; // diamond
    case 0xA9: return U'\u2665'; // heart
    case 0xAA: return U'\u2660'; // spade
    case 0xAC: return U'\u2190'; // arrows: left, up, right, down
    case 0xAD: return U'\u2191';
    case 0xAE: return U'\u2192';
    case 0xAF: return U'\u2193';
    case 0xB0: return U'\u00B0'; // degree
    case 0xB1: return U'\u00B1'; // plus-minus
    case 0xB3: return U'\u2265'; // greater-than or equal
    case 0xB4: return U'\u00D7'; // multiplication
    case 0xB7: return U'\u2022'; // bullet
    case 0xB8: return U'\u00F7'; // division
    case 0xB9: return U'\u2260'; // not equal
    case 0xBB: return U'\u2248'; // almost equal
    case 0xD6: return U'\u221A'; // square root
    case 0xDE: return U'\u21D2'; // implies
    default: break;
    }
    const char Single = static_cast<char>(AByte);
    return AByte < 0x80 ? AByte : Convert(1252, std::string_view(&Single, 1));
}

} // namespace richtext
