/*
 * Connects the Word engine to the desktop through Qt. DesktopEngineOptions fills TEngineOptions
 * with callbacks that read the clipboard's image as PNG, load RTF files, write files whole and
 * show saved documents. The paper is Letter when the system locale measures in US imperial units
 * and A4 otherwise. Showing a document falls back in three steps: open the file, then ask and open
 * its folder, then copy the path to the clipboard. The ShowDocument callback holds ATexts by
 * reference.
 */
#include "word/EngineDesktop.h"

#include "core/Errors.h"
#include "core/MessageDialogs.h"
#include "core/TextFormat.h"
#include "core/WholeFile.h"
#include "richtext/RtfReader.h"
#include "template/ReadInputTemplate.h"

#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QUrl>

namespace word {

namespace {

// Gives nothing when the clipboard holds no image or the image cannot be encoded as PNG. Otherwise
// the picture's Data holds the PNG bytes.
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

void WriteDocumentFile(const std::string& AFilename, const std::string& AData)
{
    WriteWholeFile(QString::fromStdString(AFilename), QByteArray::fromStdString(AData));
}

void ShowSavedDocument(const QString& AFilename, const TQOVAObject& ATexts)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(AFilename)))
        return;
    const QString Path = QDir::toNativeSeparators(AFilename);
    // If the user declines, nothing else happens: the folder is not opened and the path is not
    // copied.
    if (!Confirm(FormatText(ATexts.DocumentNotOpenedTxt, {Path})))
        return;
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(AFilename).absolutePath())))
        return;
    QGuiApplication::clipboard()->setText(Path);
    ShowInformation(FormatText(ATexts.DocumentPathCopiedTxt, {Path}));
}

richtext::TDocument LoadRichTextFile(const std::string& AFilename)
{
    std::optional<richtext::TDocument> Document = richtext::ReadRtfFile(AFilename);
    if (!Document)
        throw EError(QStringLiteral("The file %1 cannot be read.").arg(QString::fromStdString(AFilename)));
    return std::move(*Document);
}

TEngineOptions DesktopEngineOptions(const TQOVAObject& ATexts, std::function<QString()> ANewDocumentFilename)
{
    TEngineOptions Options;
    const QLocale Locale = QLocale::system();
    Options.Page = Locale.measurementSystem() == QLocale::ImperialUSSystem ? TPageSetup::Letter() : TPageSetup::A4();
    Options.ClipboardPicture = ClipboardPicture;
    Options.LoadRichText = LoadRichTextFile;
    Options.WriteFile = WriteDocumentFile;
    // Moves the caller's QString callback into the lambda and converts its result to the
    // std::string the engine takes.
    Options.NewDocumentFilename = [New = std::move(ANewDocumentFilename)] { return New().toStdString(); };
    Options.ShowDocument = [&ATexts](const std::string& AFilename) {
        ShowSavedDocument(QString::fromStdString(AFilename), ATexts);
    };
    return Options;
}

} // namespace word
