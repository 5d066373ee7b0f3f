#pragma once

// The Windows code pages that RTF writers use for \'hh escapes and 8-bit text, single-byte
// (1250-1258, 874, ...) and double-byte (932 Japanese, 936 Simplified Chinese, 949 Korean,
// 950 Traditional Chinese, 1361 Johab), converted by the C library's iconv.

#include <optional>
#include <string>

namespace richtext {

// Turns bytes into characters. In a double-byte code page a lead byte waits for the byte after
// it; both give one character.
class TByteDecoder
{
public:
    // The characters that AByte completes: none while it waits as a lead byte, two when it
    // cannot follow the lead byte before it (U+FFFD for that one). A code page the system cannot
    // convert reads as 1252, and a byte or pair the code page leaves undefined gives U+FFFD.
    std::u32string Decode(int ACodePage, unsigned char AByte);

    // Whether a lead byte was waiting; it is dropped.
    bool DropLeadByte();

private:
    int FLeadCodePage = 0;
    std::optional<unsigned char> FLeadByte;
};

// The code page of a font's \fcharset; 0 when the charset names none (the document's applies).
int CodePageOfCharset(int ACharset);

// A byte in a symbol font (\fcharset2) as the Unicode character that looks like it: the list
// bullets that word processors write in Symbol and Wingdings. Other bytes read as code page 1252.
char32_t DecodeSymbolFontByte(bool AWingdings, unsigned char AByte);

} // namespace richtext
