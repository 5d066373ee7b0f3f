#pragma once

// Windows metafiles (WMF and EMF) drawn as images, as word processors show them: stretched to
// the size of the picture's frame. libwmf and libemf2svg turn them into SVG, Qt SVG draws that.

#include "richtext/RichTextDocument.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

namespace richtext {

// AData drawn on a transparent image of ASize pixels. A WMF starts with its placeable header.
// A null image when AFormat is no metafile, when the data is broken or when the library
// cannot draw it faithfully.
QImage MetafileImage(TPicture::TFormat AFormat, const std::vector<std::uint8_t>& AData, QSize ASize);

} // namespace richtext
