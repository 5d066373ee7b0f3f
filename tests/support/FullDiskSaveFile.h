#pragma once

#include <QSaveFile>

#include <algorithm>

// A save file on a disk that fills up after ALimit bytes: later writes take only what
// still fits, then nothing.
class TFullDiskSaveFile final : public QSaveFile
{
public:
    TFullDiskSaveFile(const QString& AFilename, qint64 ALimit)
        : QSaveFile(AFilename)
        , FLeft(ALimit)
    {
    }

protected:
    qint64 writeData(const char* AData, qint64 ALength) override
    {
        const qint64 Written = QSaveFile::writeData(AData, std::min(ALength, FLeft));
        FLeft -= std::max<qint64>(Written, 0);
        return Written;
    }

private:
    qint64 FLeft;
};
