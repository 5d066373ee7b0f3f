#pragma once

// Reading back what a writer put into a QTextDocument: its lengths and its pictures.

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>
#include <gtest/gtest.h>

namespace richtext::test {

// Twips as lengths of QTextDocument: pixels at the screen's logical resolution.
inline qreal PixelsOfTwips(qreal ATwips)
{
    return ATwips * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 1440.0;
}

struct TDocumentPicture
{
    QTextImageFormat Format;
    QImage Image;      // the image resource it shows
    int Position = -1; // of its character in the document
};

// The Nth picture of ADocument, counted from 0.
inline TDocumentPicture PictureAt(const QTextDocument& ADocument, int AN)
{
    QTextCursor Cursor(const_cast<QTextDocument*>(&ADocument));
    for (int I = 0; I <= AN; ++I)
        Cursor = ADocument.find(QString(QChar::ObjectReplacementCharacter), Cursor);
    EXPECT_FALSE(Cursor.isNull());
    const int Position = Cursor.selectionStart();
    Cursor.setPosition(Cursor.selectionEnd());
    const QTextImageFormat Format = Cursor.charFormat().toImageFormat();
    return {Format, ADocument.resource(QTextDocument::ImageResource, QUrl(Format.name())).value<QImage>(), Position};
}

} // namespace richtext::test
