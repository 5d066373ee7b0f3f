#pragma once

#include "e2e/Accessibility.h"
#include "e2e/AppSandbox.h"
#include "e2e/XSession.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>

// Reads AText, a result file, into ADocument; a failure shows where and the whole text.
::testing::AssertionResult Parses(const QByteArray& AText, pugi::xml_document& ADocument);

// A test suite's X display, shared by its tests; each test starts the program afresh.
class E2E : public ::testing::Test
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;

    // Closes the window as the window manager would and expects a clean end.
    static void CloseNormally(TAppRun& ARun, const TClientWindow& AWindow);
    // The window once the window manager reports it maximised, up to a bound.
    static TClientWindow WaitUntilMaximised(TAppRun& ARun, const TClientWindow& AWindow);

    static inline std::unique_ptr<TXSession> Session;
    static inline std::string SessionError;
};

// The same, with a session bus on which the program publishes its accessibility tree: the
// tests find controls the way a screen reader does and use them with the mouse and keys.
class ScreenReaderTest : public E2E
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;

    // Starts the program in the sandbox in the C locale and waits until its main window can
    // be used.
    std::unique_ptr<TAppRun> Start(TAppSandbox& ASandbox);

    TAccessible Tree() const;
    // The first object with this role and name on screen, waiting until it shows.
    TAccessible WaitFor(const QString& ARole, const QString& AName) const;
    TAccessible WaitFor(const QString& AWhat, const TAccessibleQuery& AQuery) const;
    // Waits until the condition holds on the whole tree.
    void WaitUntil(const QString& AWhat, const std::function<bool(const TAccessible& ARoot)>& ACondition) const;
    // Waits until the object the steps lead to is checked.
    TAccessible WaitForChecked(const std::vector<std::pair<QString, QString>>& APath) const;
    // Left click in the middle of the object.
    void Click(const TAccessible& AObject) const;
    void Click(const QString& ARole, const QString& AName) const { Click(WaitFor(ARole, AName)); }
    // Clicks into the empty edit, types the text and waits until the edit reads it.
    void TypeInto(const TAccessible& AEdit, const QString& AText) const;
    // Closes the main window as the window manager would and waits for a clean end.
    void Close();

    static inline std::unique_ptr<TSessionBus> Bus;
    static inline std::unique_ptr<TAccessibility> Accessibility;

private:
    TAccessible Wait(const QString& AWhat, const TAccessibleQuery& AQuery, bool ASteady) const;

    TAppRun* FRun = nullptr;
    TClientWindow FMain;
};
