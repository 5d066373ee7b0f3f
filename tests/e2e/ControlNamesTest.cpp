// Every control a person can use is one a screen reader can name, on every page, in the
// menus and in the info box.

#include "e2e/E2ETest.h"

#include <gtest/gtest.h>

namespace {

// Roles of the things a person clicks, ticks, chooses or types into. Scroll bars are left
// out: Qt names none and a screen reader announces them by their role.
bool IsControl(const TAccessible& AObject)
{
    // Roles are compared exactly and case-sensitively against the role strings the accessibility
    // tree reports. The list is built once, on the first call.
    static const QStringList Roles{QStringLiteral("push button"), QStringLiteral("radio button"),
                                   QStringLiteral("check box"), QStringLiteral("text"),
                                   QStringLiteral("combo box"), QStringLiteral("page tab"),
                                   QStringLiteral("menu item"), QStringLiteral("toggle button")};
    return Roles.contains(AObject.Role);
}

// Walks the tree depth first over children only, so the object passed in is never checked itself.
// A name that is empty or only whitespace counts as missing. Each entry records where it was seen,
// the role and the top-left corner, so two nameless buttons on one page stay apart. The walk goes
// on into a nameless control, so controls nested inside it are checked too.
void CollectNameless(const TAccessible& AObject, const QString& AWhere, QStringList& ANameless)
{
    for (const TAccessible& Child : AObject.Children) {
        if (IsControl(Child) && Child.Name.trimmed().isEmpty())
            ANameless << QStringLiteral("%1: %2 at %3,%4")
                             .arg(AWhere, Child.Role)
                             .arg(Child.Extents.x())
                             .arg(Child.Extents.y());
        CollectNameless(Child, AWhere, ANameless);
    }
}

using ControlNames = ScreenReaderTest;

TEST_F(ControlNames, EveryControlOnEveryPageAndInTheMenusAndTheInfoBoxHasAName)
{
    TAppSandbox Sandbox;
    auto Program = Start(Sandbox);
    QStringList Nameless;
    // Each call takes a fresh snapshot and appends to the one list, so all pages' nameless
    // controls are reported together rather than stopping at the first.
    const auto Look = [&](const QString& AWhere) { CollectNameless(Tree(), AWhere, Nameless); };

    for (const QString& Page : {QStringLiteral("About"), QStringLiteral("Introduction"), QStringLiteral("Definitions"),
                                QStringLiteral("General"), QStringLiteral("Domains"), QStringLiteral("Graph")}) {
        Click(QStringLiteral("page tab"), Page);
        // A tab list is named after its chosen tab, so this waits until the page has actually
        // changed before the snapshot is taken.
        WaitFor(QStringLiteral("page tab list"), Page);
        Look(Page);
    }
    Click(QStringLiteral("menu item"), QStringLiteral("File"));
    // Save only shows once the File menu is open, so the snapshot includes its items.
    WaitFor(QStringLiteral("menu item"), QStringLiteral("Save"));
    Look(QStringLiteral("File menu"));
    // Escape closes the open menu so the next click reaches the menu bar.
    Session->PressKeys({QStringLiteral("Escape")});
    Click(QStringLiteral("menu item"), QStringLiteral("Language"));
    WaitFor(QStringLiteral("menu item"), QStringLiteral("fr-Francais"));
    Look(QStringLiteral("Language menu"));
    Session->PressKeys({QStringLiteral("Escape")});
    Click(QStringLiteral("menu item"), QStringLiteral("Info"));
    // The info box is waited for as any dialog, since its title carries a version rather than a
    // fixed name.
    WaitFor(QStringLiteral("the info box"), [](const TAccessible& ARoot) {
        return ARoot.Find([](const TAccessible& AObject) { return AObject.Role == QStringLiteral("dialog"); });
    });
    Look(QStringLiteral("Info box"));
    Session->PressKeys({QStringLiteral("Escape")});

    // EXPECT rather than ASSERT, so Close still runs and checks for a clean exit even when names
    // are missing.
    EXPECT_TRUE(Nameless.isEmpty()) << "controls a screen reader cannot name:\n"
                                    << Nameless.join(QLatin1Char('\n')).toStdString() << "\nthe last tree seen:\n"
                                    << Tree().Describe().toStdString();
    Close();
}

} // namespace
