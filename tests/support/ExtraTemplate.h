#pragma once

#include "core/AppPaths.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// A questionnaire template beside the program for the life of one test.
class TExtraTemplate
{
public:
    TExtraTemplate(const QString& AName, const QByteArray& AText)
        : FPath(ExecutableFolder() + AName)
    {
        QFile File(FPath);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly)) << FPath.toStdString();
        File.write(AText);
    }
    ~TExtraTemplate() { QFile::remove(FPath); }
    TExtraTemplate(const TExtraTemplate&) = delete;
    TExtraTemplate& operator=(const TExtraTemplate&) = delete;

private:
    QString FPath;
};
