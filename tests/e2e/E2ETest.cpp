/*
 * Shared fixtures for the end-to-end tests. E2E owns one X session per test suite.
 * ScreenReaderTest adds a session bus and an accessibility connection on it. A set-up failure is
 * kept as text in SessionError and fails each test in its SetUp, rather than breaking the suite.
 * Start records the run and its main window, and the Tree, Wait and Click helpers then work on
 * that run's pid, so Start must come first. Errors from waits carry the program's output.
 */
#include "e2e/E2ETest.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

// The title WaitForMainWindow looks for in Start.
const QString MainTitle = QStringLiteral("QOVA-tool");

} // namespace

::testing::AssertionResult Parses(const QByteArray& AText, pugi::xml_document& ADocument)
{
    // On failure the message carries pugixml's description, the byte offset and the whole text.
    const pugi::xml_parse_result Parsed = ADocument.load_buffer(AText.constData(), size_t(AText.size()));
    if (Parsed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the result file is not well-formed XML (" << Parsed.description()
                                         << " at byte " << Parsed.offset << "):\n"
                                         << AText.toStdString();
}

void E2E::SetUpTestSuite()
{
    // Catching here leaves Session null, so each test's SetUp fails with the stored reason.
    try {
        Session = std::make_unique<TXSession>();
    } catch (const std::exception& Error) {
        SessionError = Error.what();
    }
}

void E2E::TearDownTestSuite()
{
    Session.reset();
}

void E2E::SetUp()
{
    ASSERT_TRUE(Session) << "no X session: " << SessionError;
}

void E2E::CloseNormally(TAppRun& ARun, const TClientWindow& AWindow)
{
    // WaitForExit kills the program and throws when closing the window does not end it.
    Session->CloseWindow(AWindow.Id);
    ARun.WaitForExit();
    EXPECT_EQ(ARun.ExitStatus(), QProcess::NormalExit) << "the program crashed on close\n" << ARun.Log().toStdString();
    EXPECT_EQ(ARun.ExitCode(), 0) << ARun.Log().toStdString();
}

TClientWindow E2E::WaitUntilMaximised(TAppRun& ARun, const TClientWindow& AWindow)
{
    return ARun.WaitForWindow(AWindow, [](const TClientWindow& AShown) { return AShown.Maximised; });
}

void ScreenReaderTest::SetUpTestSuite()
{
    E2E::SetUpTestSuite();
    // With no X session there is nothing to put a bus on, and SessionError already says why.
    if (!Session)
        return;
    try {
        // The bus is made before Accessibility, which is built on it; if the bus throws, both stay
        // null.
        Bus = std::make_unique<TSessionBus>(*Session);
        Accessibility = std::make_unique<TAccessibility>(*Bus);
    } catch (const std::exception& Error) {
        SessionError = Error.what();
    }
}

void ScreenReaderTest::TearDownTestSuite()
{
    // Reset in reverse order of creation: Accessibility before the bus it uses, then the session.
    Accessibility.reset();
    Bus.reset();
    E2E::TearDownTestSuite();
}

void ScreenReaderTest::SetUp()
{
    E2E::SetUp();
    // An ASSERT inside E2E::SetUp returns only from that call. When the session is missing,
    // Accessibility is null too, so this check fails as well.
    ASSERT_TRUE(Accessibility) << "no accessibility bus: " << SessionError;
}

std::unique_ptr<TAppRun> ScreenReaderTest::Start(TAppSandbox& ASandbox)
{
    // The C locale keeps the control names English, matching the names the tests look for. The bus
    // makes the program publish its tree.
    auto Run = ASandbox.Start(*Session, QStringLiteral("C"), Bus.get());
    // FRun does not own the run: the returned pointer must outlive every later Tree, WaitFor or
    // Close.
    FRun = Run.get();
    FMain = WaitUntilMaximised(*Run, Run->WaitForMainWindow(MainTitle));
    // Usable once the window shows at its full size to the screen reader as well.
    WaitFor(QStringLiteral("the maximised main window"), [&](const TAccessible& ARoot) -> const TAccessible* {
        const TAccessible* Window = ARoot.Find([](const TAccessible& AObject) { return AObject.Role == "frame"; });
        // A frame narrower than 1200 pixels means the screen reader does not yet see the maximised
        // size, so the wait continues.
        return Window && Window->Extents.width() > 1200 ? Window : nullptr;
    });
    return Run;
}

TAccessible ScreenReaderTest::Tree() const
{
    // A single snapshot with no waiting.
    return Accessibility->Snapshot(FRun->Pid());
}

TAccessible ScreenReaderTest::WaitFor(const QString& ARole, const QString& AName) const
{
    // The description, such as push button "Next", names the object in a timeout message.
    return WaitFor(QStringLiteral("%1 \"%2\"").arg(ARole, AName),
                   [&](const TAccessible& ARoot) { return ARoot.Find(ARole, AName); });
}

TAccessible ScreenReaderTest::WaitFor(const QString& AWhat, const TAccessibleQuery& AQuery) const
{
    return Wait(AWhat, AQuery, /*ASteady=*/true);
}

void ScreenReaderTest::WaitUntil(const QString& AWhat,
                                 const std::function<bool(const TAccessible& ARoot)>& ACondition) const
{
    // Turns the yes/no condition into a query that yields the root while it holds.
    Wait(AWhat, [&](const TAccessible& ARoot) { return ACondition(ARoot) ? &ARoot : nullptr; }, /*ASteady=*/false);
}

TAccessible ScreenReaderTest::Wait(const QString& AWhat, const TAccessibleQuery& AQuery, bool ASteady) const
{
    try {
        return Accessibility->WaitFor(FRun->Pid(), AWhat, AQuery, ASteady);
    } catch (const std::exception& Error) {
        // Rethrown as std::runtime_error with the program's output appended, so the original
        // exception type is lost.
        throw std::runtime_error(Error.what() + ("\nprogram output:\n" + FRun->Log()).toStdString());
    }
}

TAccessible ScreenReaderTest::WaitForChecked(const std::vector<std::pair<QString, QString>>& APath) const
{
    QStringList Steps;
    for (const auto& [Role, Name] : APath)
        Steps << QStringLiteral("%1 \"%2\"").arg(Role, Name);
    return WaitFor(QStringLiteral("checked ") + Steps.join(QStringLiteral(" > ")),
                   [&](const TAccessible& ARoot) -> const TAccessible* {
                       const TAccessible* Found = ARoot.FindPath(APath);
                       // A match that is not yet checked yields nullptr, so the wait continues.
                       return Found && Found->Is(TAccessibleState::Checked) ? Found : nullptr;
                   });
}

void ScreenReaderTest::TypeInto(const TAccessible& AEdit, const QString& AText) const
{
    Click(AEdit);
    Session->Type(AText);
    QDeadlineTimer Deadline(10000);
    QString Seen;
    // Polls every 100 ms for up to 10 s. Seen is assigned in the condition, so after the loop it
    // holds the last reading for the error.
    while ((Seen = Accessibility->Text(AEdit)) != AText && !Deadline.hasExpired())
        QThread::msleep(100);
    if (Seen != AText)
        throw std::runtime_error(QStringLiteral("%1 \"%2\" reads \"%3\" after typing \"%4\" into it")
                                     .arg(AEdit.Role, AEdit.Name, Seen, AText)
                                     .toStdString());
}

void ScreenReaderTest::Click(const TAccessible& AObject) const
{
    // Empty extents mean the object has no area on screen, and a click at its centre would land
    // elsewhere.
    if (AObject.Extents.isEmpty())
        throw std::runtime_error(QStringLiteral("%1 \"%2\" has no place on screen to click")
                                     .arg(AObject.Role, AObject.Name)
                                     .toStdString());
    Session->Click(AObject.Centre());
}

void ScreenReaderTest::Close()
{
    CloseNormally(*FRun, FMain);
}
