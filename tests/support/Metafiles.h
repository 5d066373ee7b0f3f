#pragma once

// Small Windows metafiles written byte by byte, as GDI records them: a frame split into a red
// left half and a blue right half, optionally with a bitmap over the whole frame.

#include <QColor>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace richtext::test {

using TBytes = std::vector<std::uint8_t>;

// Red and blue as GDI stores them (0x00BBGGRR).
constexpr std::uint32_t GdiRed = 0x000000FF;
constexpr std::uint32_t GdiBlue = 0x00FF0000;

inline void Put16(TBytes& ABytes, int AValue)
{
    ABytes.push_back(static_cast<std::uint8_t>(AValue & 0xFF));
    ABytes.push_back(static_cast<std::uint8_t>((AValue >> 8) & 0xFF));
}

inline void Put32(TBytes& ABytes, std::uint32_t AValue)
{
    Put16(ABytes, static_cast<int>(AValue & 0xFFFF));
    Put16(ABytes, static_cast<int>(AValue >> 16));
}

// A 2 x 2 bitmap of 24 bits: red and green on top, blue and white below.
inline TBytes QuadrantBitmap()
{
    TBytes Dib;
    for (const std::uint32_t Value : {40u, 2u, 2u}) // header size, width, height (bottom row first)
        Put32(Dib, Value);
    Put16(Dib, 1);  // planes
    Put16(Dib, 24); // bits per pixel
    for (const std::uint32_t Value : {0u, 16u, 2835u, 2835u, 0u, 0u})
        Put32(Dib, Value);
    // Rows of blue-green-red triples, padded to four bytes.
    const std::uint8_t Rows[] = {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, /* bottom */ 0, 0, 0xFF, 0, 0xFF, 0, 0, 0};
    Dib.insert(Dib.end(), std::begin(Rows), std::end(Rows));
    return Dib;
}

struct TWmfShape {
    bool Bitmap = false;   // a 2 x 2 bitmap over the whole window
    bool BlueHalf = true;  // without it, the right half of the window is left undrawn
    bool Viewport = false; // the window mapped onto a 2000 x 1000 viewport
};

// A WMF as RTF's \wmetafile holds it: no placeable header; a 1000 x 500 window.
inline TBytes WmfRecords(TWmfShape AShape = {})
{
    TBytes Records;
    int MaxRecordWords = 0;
    const auto Record = [&](int AFunction, std::vector<int> AParameters, const TBytes& ATail = {}) {
        const int Words = 3 + static_cast<int>(AParameters.size()) + static_cast<int>(ATail.size()) / 2;
        MaxRecordWords = std::max(MaxRecordWords, Words);
        Put32(Records, static_cast<std::uint32_t>(Words));
        Put16(Records, AFunction);
        for (const int Parameter : AParameters)
            Put16(Records, Parameter);
        Records.insert(Records.end(), ATail.begin(), ATail.end());
    };
    const auto Brush = [&](std::uint32_t AColor) {
        Record(0x02FC, {0, static_cast<int>(AColor & 0xFFFF), static_cast<int>(AColor >> 16), 0}); // solid brush
    };
    Record(0x0103, {8});         // SetMapMode anisotropic
    Record(0x020B, {0, 0});      // SetWindowOrg
    Record(0x020C, {500, 1000}); // SetWindowExt: height, width
    if (AShape.Viewport)
        Record(0x020E, {1000, 2000}); // SetViewportExt
    Record(0x02FA, {5, 0, 0, 0, 0}); // a null pen: fills without outlines
    Record(0x012D, {0});
    Brush(GdiRed);
    Record(0x012D, {1});
    Record(0x041B, {500, 500, 0, 0}); // Rectangle: bottom, right, top, left
    if (AShape.BlueHalf) {
        Brush(GdiBlue);
        Record(0x012D, {2});
        Record(0x041B, {500, 1000, 0, 500});
    }
    if (AShape.Bitmap) // StretchDIB, copying: source 2 x 2 at 0, 0 onto the whole window
        Record(0x0F43, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 500, 1000, 0, 0}, QuadrantBitmap());
    Record(0x0000, {}); // end
    TBytes Wmf;
    Put16(Wmf, 1);      // in memory
    Put16(Wmf, 9);      // header words
    Put16(Wmf, 0x0300); // version
    Put32(Wmf, static_cast<std::uint32_t>((18 + Records.size()) / 2));
    Put16(Wmf, 3); // objects
    Put32(Wmf, static_cast<std::uint32_t>(MaxRecordWords));
    Put16(Wmf, 0);
    Wmf.insert(Wmf.end(), Records.begin(), Records.end());
    return Wmf;
}

// The same as a .wmf file stores it, behind its placeable header (1440 units an inch).
inline TBytes PlaceableWmf(TWmfShape AShape = {})
{
    TBytes Header;
    const int Words[] = {0xCDD7, 0x9AC6, 0, 0, 0, 1440, 720, 1440, 0, 0};
    int Checksum = 0;
    for (const int Word : Words) {
        Put16(Header, Word);
        Checksum ^= Word;
    }
    Put16(Header, Checksum);
    const TBytes Records = WmfRecords(AShape);
    Header.insert(Header.end(), Records.begin(), Records.end());
    return Header;
}

// An EMF of 100 x 50 device pixels, framed as 26.46 x 13.23 mm.
inline TBytes Emf(bool ABitmap = false)
{
    TBytes Records;
    int Count = 1;
    const auto Record = [&](std::uint32_t AType, std::vector<std::uint32_t> AParameters, const TBytes& ATail = {}) {
        Put32(Records, AType);
        Put32(Records, static_cast<std::uint32_t>(8 + 4 * AParameters.size() + ATail.size()));
        for (const std::uint32_t Parameter : AParameters)
            Put32(Records, Parameter);
        Records.insert(Records.end(), ATail.begin(), ATail.end());
        ++Count;
    };
    Record(37, {0x80000008}); // SelectObject: the stock null pen
    Record(39, {1, 0, GdiRed, 0}); // CreateBrushIndirect
    Record(37, {1});
    Record(43, {0, 0, 50, 50}); // Rectangle: left, top, right, bottom
    Record(39, {2, 0, GdiBlue, 0});
    Record(37, {2});
    Record(43, {50, 0, 100, 50});
    if (ABitmap) { // StretchDIBits, copying the 2 x 2 source onto the whole frame
        const TBytes Dib = QuadrantBitmap();
        Record(81, {0, 0, 99, 49, 0, 0, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0x00CC0020, 100, 50}, Dib);
    }
    Record(14, {0, 16, 20}); // end
    TBytes Header;
    Put32(Header, 1);  // header record
    Put32(Header, 88); // its size
    for (const std::uint32_t Value : {0u, 0u, 99u, 49u, 0u, 0u, 2646u, 1323u}) // bounds, frame
        Put32(Header, Value);
    Put32(Header, 0x464D4520); // " EMF"
    Put32(Header, 0x10000);
    Put32(Header, static_cast<std::uint32_t>(88 + Records.size()));
    Put32(Header, static_cast<std::uint32_t>(Count));
    Put16(Header, 3); // handles
    Put16(Header, 0);
    for (const std::uint32_t Value : {0u, 0u, 0u, 1024u, 768u, 271u, 203u}) // no description, palette; device
        Put32(Header, Value);
    Header.insert(Header.end(), Records.begin(), Records.end());
    return Header;
}

// Whether AColor is AExpected but for rounding and for the blending of a bitmap's pixels as it
// is enlarged.
inline bool IsNear(const QColor& AColor, const QColor& AExpected)
{
    return std::abs(AColor.red() - AExpected.red()) <= 8 && std::abs(AColor.green() - AExpected.green()) <= 8
        && std::abs(AColor.blue() - AExpected.blue()) <= 8;
}

inline std::string Hex(const TBytes& ABytes)
{
    static const char Digits[] = "0123456789abcdef";
    std::string Text;
    for (const std::uint8_t Byte : ABytes) {
        Text += Digits[Byte >> 4];
        Text += Digits[Byte & 0xF];
    }
    return Text;
}

} // namespace richtext::test
