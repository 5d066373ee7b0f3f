#pragma once

// A picture of the document model as the image that the writers put into a QTextDocument.

#include "richtext/RichTextDocument.h"

#include <QImage>

namespace richtext {

// PNG and JPEG decoded as stored; a null image when they cannot be. WMF and EMF drawn at their
// frame's size at APixelsPerTwip (an inch square when the source gave no size); where a
// metafile cannot be drawn, a framed grey box of that size stands for it, so it is never lost
// from sight.
QImage PictureImage(const TPicture& APicture, qreal APixelsPerTwip);

} // namespace richtext
