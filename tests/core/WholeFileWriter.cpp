// Writes the content of one file whole over another, as the program saves: the test runs
// it under a file-size limit, so that the write fails as on a full disk.
#include "core/Errors.h"
#include "core/WholeFile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication App(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <content file> <file to replace>\n", argv[0]);
        return 2;
    }
    try {
        WriteWholeFile(QString::fromLocal8Bit(argv[2]), ReadWholeFile(QString::fromLocal8Bit(argv[1])));
    } catch (const EError& E) {
        std::fputs(E.what(), stderr);
        return 1;
    }
    return 0;
}
