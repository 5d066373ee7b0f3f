#pragma once

#include <QString>
#include <QtGlobal>

// What the version resource of an executable says about it. A field the resource does not
// carry keeps its empty value.
struct TFileVersionInfoRec {
    QString Comments;
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString FileSubTyp;
    QString InternalFileName;
    QString LegalCopyright;
    QString LegalTrademarks;
    QString OriginalFilename;
    QString ProductName;
    QString ProductVersion;
    quint16 MajorVersion = 0;
    quint16 MinorVersion = 0;
    quint16 Release = 0;
    quint16 Build = 0;
    bool Debug = false;
    bool PreRelease = false;
    bool Patched = false;
    bool PrivateBuild = false;
    bool InfoInferred = false;
    bool SpecialBuild = false;
};

// Fills ARec from the version resource of AFileName; a file without one leaves ARec as it is.
// Where executables carry no version resource, it gives the numbers built into the program,
// whatever the file.
void ReadFileVersionInfo(const QString& AFileName, TFileVersionInfoRec& ARec);

// The running program's version as the user sees it, for example V02R08 or V02R08.3.
QString GetVersionText();
// The version text of a version record: major and minor with at least two digits, the
// release only when it is not 0, the build never.
QString GetVersionText(const TFileVersionInfoRec& ARec);

// The decimal text of ANumber with zeros in front up to AWidth characters.
QString PadNumber(int ANumber, int AWidth);
