#pragma once

// Running the programs we did not write that read what ours writes.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

// What AProgram prints, or a line that says why it failed (so that a comparison shows it).
inline QString RunTool(const QString& AProgram, const QStringList& AArguments)
{
    QProcess Process;
    Process.start(AProgram, AArguments);
    if (!Process.waitForFinished(180000) || Process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(AProgram, QString::fromUtf8(Process.readAllStandardError()));
    return QString::fromUtf8(Process.readAllStandardOutput());
}

// Where the first of ATexts is missing from AText, each searched after the one before.
inline QString FirstMissing(const QString& AText, const QStringList& ATexts)
{
    qsizetype From = 0;
    for (const QString& Text : ATexts) {
        const qsizetype At = AText.indexOf(Text, From);
        if (At < 0)
            return Text;
        From = At + Text.size();
    }
    return {};
}

// The plain text LibreOffice reads in AFile (any format it opens), with a private profile
// under AWorkDir; or a line that says why there is none.
inline QString OfficeText(const QString& AFile, const QString& AWorkDir)
{
    const QString Out = AWorkDir + QStringLiteral("/text");
    RunTool(QStringLiteral("soffice"), {QStringLiteral("-env:UserInstallation=file://") + AWorkDir + QStringLiteral("/profile"),
                                        QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                        QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), Out, AFile});
    QFile Text(Out + u'/' + QFileInfo(AFile).completeBaseName() + QStringLiteral(".txt"));
    if (!Text.open(QIODevice::ReadOnly))
        return QStringLiteral("<LibreOffice gave no text for %1>").arg(AFile);
    QString Result = QString::fromUtf8(Text.readAll());
    if (Result.startsWith(QChar(0xFEFF)))
        Result.remove(0, 1);
    return Result;
}
