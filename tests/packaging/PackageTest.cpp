// The Debian package as a user gets it: made by cpack from this build as `make package`
// makes it, unpacked with dpkg-deb, judged by Debian's and freedesktop.org's own tools, and
// its program started from the unpacked tree through the command of its menu entry.

#include "e2e/E2ETest.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// The application id from the build; it names the desktop entry, metadata and icon files.
const QString AppId = QStringLiteral(QOVA_APP_ID);
// The folder of the program and its templates, as a path inside the unpacked tree.
const QString ProgramDir = QStringLiteral("/usr/lib/qova-tool");

// cpack and lintian each take a minute on a busy machine.
constexpr int ToolTimeoutMs = 300000;

// A tool that cannot start, or does not finish within ToolTimeoutMs, is killed and reported by
// exception, with its command line. A tool that crashes gives exit code -1 instead. Otherwise the
// exit code is returned with both output streams.
TToolResult RunTool(const QString& AProgram, const QStringList& AArguments)
{
    QProcess Tool;
    TieChildToParent(Tool);
    Tool.start(AProgram, AArguments);
    const QString Command = AProgram + u' ' + AArguments.join(u' ');
    if (!Tool.waitForStarted() || !Tool.waitForFinished(ToolTimeoutMs)) {
        Tool.kill();
        throw std::runtime_error(QStringLiteral("\"%1\" did not run to its end: %2")
                                     .arg(Command, Tool.errorString())
                                     .toStdString());
    }
    return {Tool.exitStatus() == QProcess::NormalExit ? Tool.exitCode() : -1, Tool.readAllStandardOutput(),
            Tool.readAllStandardError()};
}

// Standard output followed by standard error, concatenated rather than interleaved in time.
QString Output(const TToolResult& AResult)
{
    return QString::fromUtf8(AResult.Out + AResult.Err);
}

// The package, made once per test program, and unpacked as dpkg would install it below "/".
class TBuiltPackage
{
public:
    // Builds with cpack into a temporary folder and unpacks the one package with dpkg-deb -x. A
    // failure is kept in FError rather than thrown, so each test reports it. An exception from
    // RunTool still escapes, and since a static whose construction throws is constructed again at
    // the next call of Built, the build is then retried.
    TBuiltPackage()
    {
        const QString OutputDir = FDir.filePath(QStringLiteral("output"));
        const TToolResult Made = RunTool(QStringLiteral(QOVA_CPACK),
            {QStringLiteral("--config"), QStringLiteral(QOVA_CPACK_CONFIG), QStringLiteral("-B"), OutputDir});
        const QStringList Packages = QDir(OutputDir).entryList({QStringLiteral("*.deb")}, QDir::Files);
        // Any other set of .deb files, including an extra or differently named one, counts as a
        // failure.
        if (Made.ExitCode != 0 || Packages != QStringList{QStringLiteral(QOVA_PACKAGE)}) {
            FError = QStringLiteral("cpack made %1 instead of " QOVA_PACKAGE ":\n%2")
                         .arg(Packages.join(u' '), Output(Made));
            return;
        }
        FFile = OutputDir + QStringLiteral("/" QOVA_PACKAGE);
        FRoot = FDir.filePath(QStringLiteral("root"));
        const TToolResult Unpacked = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), FFile, FRoot});
        if (Unpacked.ExitCode != 0)
            FError = QStringLiteral("dpkg-deb cannot unpack %1:\n%2").arg(FFile, Output(Unpacked));
    }

    QString File() const { return FFile; }
    QString Root() const { return FRoot; }
    QString Error() const { return FError; }

private:
    // Removed with the object, and as Built's static that happens only at program exit, after the
    // last test.
    QTemporaryDir FDir;
    QString FFile;
    QString FRoot;
    // Empty exactly when the package was made and unpacked.
    QString FError;
};

// Made on the first call and shared by every test of this program.
const TBuiltPackage& Built()
{
    static const TBuiltPackage Package;
    return Package;
}

// APath must start with "/", since it is appended directly to the root folder.
QString Installed(const QString& APath)
{
    return Built().Root() + APath;
}

QString DesktopEntryFile()
{
    return Installed(QStringLiteral("/usr/share/applications/") + AppId + QStringLiteral(".desktop"));
}

QString MetainfoFile()
{
    return Installed(QStringLiteral("/usr/share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"));
}

// A key of the [Desktop Entry] group; empty when it is not there.
QString DesktopEntryValue(const QString& AKey)
{
    // Throws if there is no desktop entry, because every caller needs one.
    QFile File(DesktopEntryFile());
    if (!File.open(QIODevice::ReadOnly))
        throw std::runtime_error("no desktop entry " + DesktopEntryFile().toStdString());
    bool InGroup = false;
    for (const QByteArray& Line : File.readAll().split('\n')) {
        // Each group header switches the state, so keys of groups after [Desktop Entry] are
        // ignored.
        if (Line.startsWith('['))
            InGroup = Line == "[Desktop Entry]";
        else if (InGroup && Line.startsWith(AKey.toUtf8() + '='))
            return QString::fromUtf8(Line.mid(AKey.size() + 1));
    }
    return {};
}

QString ControlField(const QString& AField)
{
    // dpkg-deb -f prints the field's value. Its exit code is not checked, so the tests compare
    // what it prints.
    return QString::fromUtf8(RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), Built().File(), AField}).Out).trimmed();
}

// Package names of a Depends field, without versions and alternatives.
std::set<QString> DependedPackages()
{
    // Splitting on "," and "|" turns alternatives into separate names, and the first word drops
    // any version. For example, "libc6 (>= 2.34), a | b" gives {libc6, a, b}.
    std::set<QString> Result;
    static const QRegularExpression Separator(QStringLiteral("[,|]"));
    for (const QString& Relation : ControlField(QStringLiteral("Depends")).split(Separator, Qt::SkipEmptyParts))
        Result.insert(Relation.trimmed().section(u' ', 0, 0));
    return Result;
}

// What the build and the tests need, from the project's own list.
std::set<QString> ProjectPackages()
{
    QFile File(QStringLiteral(QOVA_PROJECT_PACKAGES));
    if (!File.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " QOVA_PROJECT_PACKAGES);
    std::set<QString> Result;
    // Text after "#" is a comment, and blank lines are skipped.
    for (const QByteArray& Line : File.readAll().split('\n')) {
        const QString Name = QString::fromUtf8(Line.split('#').front()).trimmed();
        if (!Name.isEmpty())
            Result.insert(Name);
    }
    return Result;
}

// Tests of the package stop at once when there is none.
class Package : public ::testing::Test
{
protected:
    // Compares against "" so that the failure shows the whole error text; ASSERT in SetUp stops
    // the test body from running.
    void SetUp() override { ASSERT_EQ(Built().Error().toStdString(), ""); }
};

// ---------------------------------------------------------------------------------------
// Readers we did not write.

struct TValidatorCase
{
    const char* Name;
    QString Program;
    // A lambda, so Built(), and with it the package build, is first called while a test runs, not
    // while the test list is set up.
    std::function<QStringList()> Arguments; // asked for only when the test runs
    bool Silent;                            // passes only without a word of output
};

// Lets gtest name a case in its messages instead of printing the struct's bytes.
void PrintTo(const TValidatorCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class Validator : public Package, public ::testing::WithParamInterface<TValidatorCase>
{
};

TEST_P(Validator, AcceptsThePackage)
{
    const TValidatorCase& Case = GetParam();
    const TToolResult Result = RunTool(Case.Program, Case.Arguments());
    EXPECT_EQ(Result.ExitCode, 0) << Output(Result).toStdString();
    if (Case.Silent) {
        // Silent cases fail on any output, even warnings printed with exit code 0.
        EXPECT_EQ(Output(Result).toStdString(), "");
    }
}

// Test names come from each case's Name, e.g. Package/Validator.AcceptsThePackage/Lintian.
INSTANTIATE_TEST_SUITE_P(Package, Validator,
    ::testing::Values(
        TValidatorCase{"DesktopEntry", QStringLiteral("desktop-file-validate"),
                       [] { return QStringList{DesktopEntryFile()}; }, true},
        // Checks the metadata, and the menu entry it names, as installed.
        TValidatorCase{"Metainfo", QStringLiteral("appstreamcli"),
                       [] { return QStringList{QStringLiteral("validate-tree"), QStringLiteral("--no-net"), Built().Root()}; },
                       false},
        TValidatorCase{"Lintian", QStringLiteral("lintian"),
                       [] { return QStringList{QStringLiteral("--fail-on"), QStringLiteral("error,warning"), Built().File()}; },
                       false}),
    [](const ::testing::TestParamInfo<TValidatorCase>& AInfo) { return std::string(AInfo.param.Name); });

// ---------------------------------------------------------------------------------------
// What the package holds.

TEST_F(Package, ProgramAndTemplatesShareOneFolderThatTheMenuCommandReaches)
{
    // The Exec value is used as a file name in /usr/bin, so it must be a bare command without
    // arguments.
    const QString Command = DesktopEntryValue(QStringLiteral("Exec"));
    ASSERT_FALSE(Command.isEmpty()) << "the desktop entry has no Exec key";
    const QFileInfo Link(Installed(QStringLiteral("/usr/bin/")) + Command);
    ASSERT_TRUE(Link.isSymLink()) << "the menu command " << Command.toStdString() << " is no link in /usr/bin";
    // Relative, so that it holds wherever the tree is unpacked.
    EXPECT_EQ(std::filesystem::read_symlink(Link.filePath().toStdString()), "../lib/qova-tool/qova-tool");
    // The link is relative, so it resolves inside the unpacked tree and not against the real /usr.
    const QFileInfo Program(Link.canonicalFilePath());
    EXPECT_EQ(Program.filePath().toStdString(), Installed(ProgramDir + QStringLiteral("/qova-tool")).toStdString());
    EXPECT_TRUE(Program.isExecutable());

    // Every template of the source folder must lie beside the program, byte for byte equal.
    const QDir Templates(QStringLiteral(QOVA_TEMPLATES));
    const QStringList Names = Templates.entryList({QStringLiteral("*.xml"), QStringLiteral("*.rtf")}, QDir::Files);
    ASSERT_FALSE(Names.isEmpty());
    for (const QString& Name : Names) {
        QFile Source(Templates.filePath(Name));
        QFile Copy(Installed(ProgramDir + u'/' + Name));
        ASSERT_TRUE(Source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(Copy.open(QIODevice::ReadOnly)) << Name.toStdString() << " is not beside the program";
        EXPECT_TRUE(Source.readAll() == Copy.readAll()) << Name.toStdString() << " differs from the shipped one";
    }
}

TEST_F(Package, IconOfTheMenuEntryComesAsDrawingAndAtEachSize)
{
    // The Icon key must be the bare application id, the name by which the files below are looked
    // up.
    ASSERT_EQ(DesktopEntryValue(QStringLiteral("Icon")).toStdString(), AppId.toStdString());
    const QString Icons = Installed(QStringLiteral("/usr/share/icons/hicolor/"));
    EXPECT_TRUE(QFile::exists(Icons + QStringLiteral("scalable/apps/") + AppId + QStringLiteral(".svg")));
    for (int Size : {48, 128, 256}) {
        const QString Name = QStringLiteral("%1x%1/apps/").arg(Size) + AppId + QStringLiteral(".png");
        const QImage Icon(Icons + Name);
        ASSERT_FALSE(Icon.isNull()) << Name.toStdString() << " is missing or no picture";
        EXPECT_EQ(Icon.size(), QSize(Size, Size)) << Name.toStdString();
        // A top-left pixel with alpha 0 stands for a transparent background.
        EXPECT_EQ(qAlpha(Icon.pixel(0, 0)), 0) << Name.toStdString() << " has no transparent corners";
    }
}

TEST_F(Package, DependsOnItsLibrariesAndFontsButNothingOfTheBuild)
{
    // Each of these packages is needed by the program at run time.
    const std::set<QString> Depends = DependedPackages();
    for (const char* Needed : {"libqt6widgets6", "libqt6svg6", "libpugixml1v5", "libwmf-0.2-7", "libemf2svg1", "libc6",
                               "fonts-liberation2", "fonts-crosextra-carlito", "fonts-urw-base35", "xdg-utils"})
        EXPECT_TRUE(Depends.count(QString::fromUtf8(Needed))) << Needed << " missing from Depends: "
                                                              << ControlField(QStringLiteral("Depends")).toStdString();

    std::set<QString> OfTheBuild = ProjectPackages();
    // The program needs these fonts too, so they are removed from the list before looking for
    // build-only packages in Depends.
    OfTheBuild.erase(QStringLiteral("fonts-liberation2"));
    OfTheBuild.erase(QStringLiteral("fonts-crosextra-carlito"));
    OfTheBuild.erase(QStringLiteral("fonts-urw-base35"));
    for (const QString& Name : Depends)
        EXPECT_FALSE(OfTheBuild.count(Name)) << Name.toStdString() << " is needed by the build, not the program";
}

TEST_F(Package, ChangelogAndMetadataNameThisRelease)
{
    const QString Version = ControlField(QStringLiteral("Version"));
    EXPECT_EQ(Version.toStdString(), QOVA_VERSION) << "the package's version is not the program's";

    // dpkg-parsechangelog reads the newest entry of the changelog as installed.
    QTemporaryDir Scratch;
    const QString Changelog = Scratch.filePath(QStringLiteral("changelog"));
    // The paths are passed to sh as $0 and $1, not spliced into the script, so spaces in them stay
    // intact.
    const TToolResult Unzipped = RunTool(QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("gzip -dc \"$0\" > \"$1\""),
         Installed(QStringLiteral("/usr/share/doc/qova-tool/changelog.gz")), Changelog});
    ASSERT_EQ(Unzipped.ExitCode, 0) << Output(Unzipped).toStdString();
    const auto Newest = [&](const QString& AField) {
        return QString::fromUtf8(
            RunTool(QStringLiteral("dpkg-parsechangelog"), {QStringLiteral("-l"), Changelog, QStringLiteral("-S"), AField}).Out)
            .trimmed();
    };
    EXPECT_EQ(Newest(QStringLiteral("Version")).toStdString(), Version.toStdString());

    pugi::xml_document Metainfo;
    ASSERT_TRUE(Metainfo.load_file(MetainfoFile().toUtf8().constData()));
    const pugi::xml_node Release = Metainfo.child("component").child("releases").child("release");
    EXPECT_EQ(std::string(Release.attribute("version").value()), Version.toStdString());
    // The changelog date is in RFC 2822 form and is turned into the yyyy-MM-dd form that the
    // metadata uses.
    const QDateTime Date = QDateTime::fromString(Newest(QStringLiteral("Date")), Qt::RFC2822Date);
    ASSERT_TRUE(Date.isValid());
    EXPECT_EQ(std::string(Release.attribute("date").value()), Date.toString(QStringLiteral("yyyy-MM-dd")).toStdString())
        << "the metadata and the changelog date the release differently";
}

// ---------------------------------------------------------------------------------------
// The installed program, started as the menu starts it.

class InstalledProgram : public ScreenReaderTest
{
protected:
    // The base SetUp runs first, then a missing package stops the test before the program is
    // started.
    void SetUp() override
    {
        ScreenReaderTest::SetUp();
        ASSERT_EQ(Built().Error().toStdString(), "");
    }
};

// The title of the English questionnaire the package ships.
QString ShippedTitle()
{
    // Read from the installed copy, so the check follows the template the package really ships.
    pugi::xml_document Template;
    const QString Filename = Installed(ProgramDir + QStringLiteral("/QOVA-en-English.xml"));
    if (!Template.load_file(Filename.toUtf8().constData()))
        throw std::runtime_error("cannot read " + Filename.toStdString());
    return QString::fromUtf8(Template.child("qova").child("common").child_value("title"));
}

TEST_F(InstalledProgram, StartsFromTheMenuCommandAndKeepsAnswersInDocuments)
{
    // Starts the unpacked /usr/bin link named by the menu entry's Exec key, the same path the menu
    // would take.
    TAppSandbox Sandbox(TInstalledProgram{Installed(QStringLiteral("/usr/bin/")) + DesktopEntryValue(QStringLiteral("Exec"))});
    auto Run = Start(Sandbox);

    const std::vector<TClientWindow> Windows = Run->Windows();
    ASSERT_EQ(Windows.size(), 1u);
    EXPECT_EQ(Windows.front().Title.toStdString(), ShippedTitle().toStdString());
    // The desktop finds the menu entry of a window by its class.
    const TToolResult Class = Session->Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Windows.front().Id,
                                                                     QStringLiteral("WM_CLASS")});
    // xprop prints the class strings in quotes, so the quotes make this match the whole
    // StartupWMClass value.
    EXPECT_TRUE(Output(Class).contains(u'"' + DesktopEntryValue(QStringLiteral("StartupWMClass")) + u'"'))
        << Output(Class).toStdString();

    Click(QStringLiteral("page tab"), QStringLiteral("General"));
    TypeInto(WaitFor(QStringLiteral("text"), QStringLiteral("Organisation")), QStringLiteral("Installed Ltd"));
    // The answer is expected in the result file only after the program is closed.
    Close();

    pugi::xml_document Document;
    ASSERT_TRUE(Parses(Sandbox.ReadConfig(), Document));
    EXPECT_STREQ(Document.child("doc").child("Common").child_value("Organization"), "Installed Ltd");
}

} // namespace
