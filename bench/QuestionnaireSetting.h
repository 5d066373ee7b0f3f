#pragma once

#include "support/LargeTemplate.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

// A private home whose result file chooses the shipped English questionnaire, or the
// 1,000-item one, which lies beside the program as language "zz" meanwhile; the program
// starts on its first page, or with AOnDomainPage on the first domain page.
class TQuestionnaireSetting
{
public:
    explicit TQuestionnaireSetting(bool ALarge, bool AOnDomainPage = false)
        : FTemplateFilename(ALarge ? QCoreApplication::applicationDirPath() + QStringLiteral("/QOVA-zz-Bench.xml")
                                   : QString())
    {
        FHome.WriteConfig(QByteArray("<doc><Common><Language>") + (ALarge ? "zz" : "en") + "</Language>" +
                          (AOnDomainPage ? "<MainTabNr>4</MainTabNr>" : "") + "</Common></doc>");
        if (ALarge) {
            QFile File(FTemplateFilename);
            const QByteArray Bytes = LargeTemplate();
            if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
                qFatal("cannot write the benchmark questionnaire beside the program");
        }
    }
    ~TQuestionnaireSetting()
    {
        if (!FTemplateFilename.isEmpty())
            QFile::remove(FTemplateFilename);
    }
    TQuestionnaireSetting(const TQuestionnaireSetting&) = delete;
    TQuestionnaireSetting& operator=(const TQuestionnaireSetting&) = delete;

private:
    TTempHome FHome;
    QString FTemplateFilename;
};
