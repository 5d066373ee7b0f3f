#include "word/EngineDesktop.h"

#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QUrl>

namespace word {

namespace {

std::optional<richtext::TPicture> ClipboardPicture()
{
    const QImage Image = QGuiApplication::clipboard()->image();
    if (Image.isNull())
        return std::nullopt;
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    if (!Image.save(&Buffer, "PNG"))
        return std::nullopt;
    richtext::TPicture Picture;
    Picture.Data.assign(Png.begin(), Png.end());
    return Picture;   // sized by its pixels
}

} // namespace

TEngineOptions DesktopEngineOptions(const QString& AUnsavedName)
{
    TEngineOptions Options;
    const QLocale Locale = QLocale::system();
    Options.Page = Locale.measurementSystem() == QLocale::ImperialUSSystem ? TPageSetup::Letter() : TPageSetup::A4();
    Options.ClipboardPicture = ClipboardPicture;
    Options.ShowDocument = [](const std::string& AFilename) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(AFilename)));
    };
    Options.UnsavedName = AUnsavedName.toStdString();
    return Options;
}

} // namespace word
