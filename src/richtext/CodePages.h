#pragma once

// The single-byte Windows code pages that RTF writers use for \'hh escapes and 8-bit text.

namespace richtext {

// The Unicode character of a byte in code page 1250 (Central European), 1251 (Cyrillic) or 1252
// (Western European); any other code page reads as 1252, and a byte the code page leaves
// undefined gives U+FFFD.
char32_t DecodeByte(int ACodePage, unsigned char AByte);

// The code page of a font's \fcharset; 0 when the charset names none of the supported ones.
int CodePageOfCharset(int ACharset);

// A byte in a symbol font (\fcharset2) as the Unicode character that looks like it: the list
// bullets that word processors write in Symbol and Wingdings. Other bytes read as code page 1252.
char32_t DecodeSymbolFontByte(bool AWingdings, unsigned char AByte);

} // namespace richtext
