#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// The desktop's viewer for documents; in tests it only notes what it is asked to open.
// Install it with QDesktopServices::setUrlHandler(u"file"_s, &Opened, "Open").
class TOpenedDocuments : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Urls;
    Q_INVOKABLE void Open(const QUrl& AUrl) { Urls << AUrl; }
};
