/*
 * Fills a version record from an executable's Windows version resource, or elsewhere from version
 * macros compiled in, and formats the short version text. On Windows, ReadFileVersionInfo loads
 * the whole resource into one buffer and chooses the string block from the first translation
 * entry. It reads each named string through QueryString, then copies the numbers and flag bits
 * from the fixed block. GetVersionText applies this to the running executable.
 */
#include "info/VersieReleaseUnit.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>
#endif

#ifdef Q_OS_WIN

namespace {

// The block the strings live in when the resource has no translation table: US English,
// code page 1252.
const QString DefaultStringBlock = QStringLiteral("\\StringFileInfo\\040904E4\\");

// Only the first translation entry is used: language in the low word, code page in the high word,
// each as four uppercase hex digits. Translation 0x04E40409 gives "\\StringFileInfo\\040904E4\\".
QString StringBlock(const void* AInfo)
{
    void* Value = nullptr;
    UINT Length = 0;
    if (!VerQueryValueW(AInfo, L"\\VarFileInfo\\Translation", &Value, &Length) || Length < sizeof(DWORD))
        return DefaultStringBlock;
    DWORD Translation = 0;
    // The value is copied rather than dereferenced, so no alignment is assumed for the pointer
    // into the buffer.
    std::memcpy(&Translation, Value, sizeof Translation);
    return QStringLiteral("\\StringFileInfo\\%1%2\\")
        .arg(LOWORD(Translation), 4, 16, QLatin1Char('0'))
        .arg(HIWORD(Translation), 4, 16, QLatin1Char('0'))
        .toUpper();
}

QString QueryString(const void* AInfo, const QString& APath)
{
    void* Value = nullptr;
    UINT Length = 0;
    // utf16 gives a null-terminated 16-bit buffer, which is what the wide Windows call reads. A
    // failed query or a null value gives an empty string.
    if (!VerQueryValueW(AInfo, reinterpret_cast<LPCWSTR>(APath.utf16()), &Value, &Length) || !Value)
        return QString();
    // Length counts the closing null when there is one.
    const auto* Text = static_cast<const wchar_t*>(Value);
    // The text ends at the first null within Length, or at Length when there is none. A Length of
    // 6 for "1.2.3" plus its null gives 5 characters.
    return QString::fromWCharArray(Text, std::find(Text, Text + Length, L'\0') - Text);
}

} // namespace

void ReadFileVersionInfo(const QString& AFileName, TFileVersionInfoRec& ARec)
{
    const std::wstring FileName = QDir::toNativeSeparators(AFileName).toStdWString();
    DWORD Handle = 0;
    // A size of 0 means there is no resource, or the file cannot be read; returning leaves ARec
    // untouched.
    const DWORD Size = GetFileVersionInfoSizeW(FileName.c_str(), &Handle);
    if (Size == 0)
        return;
    // Every pointer VerQueryValueW hands back points into this buffer, so all reads must happen
    // while it lives, which is within this call.
    std::vector<BYTE> Info(Size);
    if (!GetFileVersionInfoW(FileName.c_str(), 0, Size, Info.data()))
        return;

    const QString Block = StringBlock(Info.data());
    auto Read = [&](const char* AName) { return QueryString(Info.data(), Block + QLatin1String(AName)); };
    ARec.ProductName = Read("ProductName");
    ARec.CompanyName = Read("CompanyName");
    ARec.ProductVersion = Read("ProductVersion");
    ARec.LegalCopyright = Read("LegalCopyright");
    ARec.LegalTrademarks = Read("LegalTrademarks");
    ARec.Comments = Read("Comments");
    ARec.OriginalFilename = Read("OriginalFilename");
    // The resource key is "InternalName", but it fills the field named InternalFileName.
    ARec.InternalFileName = Read("InternalName");
    ARec.FileDescription = Read("FileDescription");
    ARec.FileVersion = Read("FileVersion");

    void* Value = nullptr;
    UINT Length = 0;
    // The root path gives the fixed block. If the query fails or the block is too short, the
    // strings are already set but the numbers and flags keep their earlier values.
    if (!VerQueryValueW(Info.data(), L"\\", &Value, &Length) || Length < sizeof(VS_FIXEDFILEINFO))
        return;
    VS_FIXEDFILEINFO Fixed;
    std::memcpy(&Fixed, Value, sizeof Fixed);
    // For example, dwFileVersionMS 0x00020008 gives major 2 and minor 8, and dwFileVersionLS
    // 0x00030000 gives release 3 and build 0.
    ARec.MajorVersion = HIWORD(Fixed.dwFileVersionMS);
    ARec.MinorVersion = LOWORD(Fixed.dwFileVersionMS);
    ARec.Release = HIWORD(Fixed.dwFileVersionLS);
    ARec.Build = LOWORD(Fixed.dwFileVersionLS);
    // The flags word itself, not masked: a flag set outside the mask still counts.
    ARec.Debug = (Fixed.dwFileFlags & VS_FF_DEBUG) != 0;
    ARec.PreRelease = (Fixed.dwFileFlags & VS_FF_PRERELEASE) != 0;
    ARec.Patched = (Fixed.dwFileFlags & VS_FF_PATCHED) != 0;
    ARec.PrivateBuild = (Fixed.dwFileFlags & VS_FF_PRIVATEBUILD) != 0;
    ARec.InfoInferred = (Fixed.dwFileFlags & VS_FF_INFOINFERRED) != 0;
    ARec.SpecialBuild = (Fixed.dwFileFlags & VS_FF_SPECIALBUILD) != 0;
    // The subtype is stored as decimal text.
    ARec.FileSubTyp = QString::number(Fixed.dwFileSubtype);
}

#else

void ReadFileVersionInfo(const QString& AFileName, TFileVersionInfoRec& ARec)
{
    Q_UNUSED(AFileName);
    // The same values the version resource of a Windows build carries.
    ARec.ProductName = QStringLiteral(QOVA_PRODUCT_NAME);
    ARec.FileDescription = QStringLiteral(QOVA_PRODUCT_NAME);
    ARec.CompanyName = QStringLiteral(QOVA_COMPANY_NAME);
    ARec.ProductVersion = QStringLiteral(QOVA_PRODUCT_VERSION);
    // This gives the four numbers joined by dots, as in major.minor.release.build.
    ARec.FileVersion = QStringLiteral("%1.%2.%3.%4")
                           .arg(QOVA_VERSION_MAJOR)
                           .arg(QOVA_VERSION_MINOR)
                           .arg(QOVA_VERSION_RELEASE)
                           .arg(QOVA_VERSION_BUILD);
    ARec.MajorVersion = QOVA_VERSION_MAJOR;
    ARec.MinorVersion = QOVA_VERSION_MINOR;
    ARec.Release = QOVA_VERSION_RELEASE;
    ARec.Build = QOVA_VERSION_BUILD;
}

#endif

QString GetVersionText()
{
    TFileVersionInfoRec Rec;
    ReadFileVersionInfo(QCoreApplication::applicationFilePath(), Rec);
    return GetVersionText(Rec);
}

QString GetVersionText(const TFileVersionInfoRec& ARec)
{
    // Major 2, minor 8 and release 3 give "V02R08.3"; release 0 gives "V02R08". rightJustified
    // does not cut, so major 123 gives "V123".
    QString Text = QLatin1Char('V') + PadNumber(ARec.MajorVersion, 2) + QLatin1Char('R') + PadNumber(ARec.MinorVersion, 2);
    if (ARec.Release != 0)
        Text += QLatin1Char('.') + QString::number(ARec.Release);
    return Text;
}

QString PadNumber(int ANumber, int AWidth)
{
    // The sign stays in front of the zeros.
    const QString Sign = ANumber < 0 ? QStringLiteral("-") : QString();
    // The absolute value is taken in 64 bits because the smallest int has no positive counterpart
    // in int.
    const QString Digits = QString::number(qAbs(qint64(ANumber)));
    // The width includes the sign: PadNumber(-5, 3) pads "5" to two characters and gives "-05".
    return Sign + Digits.rightJustified(AWidth - Sign.size(), QLatin1Char('0'));
}
