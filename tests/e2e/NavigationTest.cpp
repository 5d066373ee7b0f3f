// Turning the pages of the booklet with the buttons, the keys and the tabs, and the
// information dialog from the menu: what a person sees, read through the screen reader.

#include "e2e/E2ETest.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

const QString PageTabList = QStringLiteral("page tab list");
const QString Button = QStringLiteral("push button");

// The page on screen as "General", or "Domains/People" on a domain page: a tab list is
// named after its chosen tab.
QString PageShown(const TAccessible& ARoot)
{
    const TAccessible* Pages = nullptr;
    const TAccessible* Domains = nullptr;
    for (const TAccessible* List : ARoot.FindAll(PageTabList)) {
        if (List->Find(QStringLiteral("page tab"), QStringLiteral("About")))
            Pages = List;
        else
            Domains = List;
    }
    if (!Pages)
        return QStringLiteral("(no page tabs)");
    if (Pages->Name == QStringLiteral("Domains"))
        return Pages->Name + QLatin1Char('/') + (Domains ? Domains->Name : QStringLiteral("(no domain tabs)"));
    return Pages->Name;
}

class Navigation : public ScreenReaderTest
{
protected:
    void WaitForPage(const QString& APage) const
    {
        WaitUntil(QStringLiteral("page \"%1\"").arg(APage),
                  [&](const TAccessible& ARoot) { return PageShown(ARoot) == APage; });
    }
};

// One click of a walk: the button's name and the page it leads to.
struct TStep
{
    const char* Button;
    const char* Page;
};

const char* const Domains[] = {"Domains/Leadership and strategy", "Domains/People", "Domains/Processes",
                               "Domains/Partners and resources", "Domains/Clients and stakeholders",
                               "Domains/Results and improvement"};

TEST_F(Navigation, NextAndPreviousWalkTheBookletAndNextLeadsFromTheGraphBackToGeneral)
{
    TAppSandbox Sandbox;
    auto Program = Start(Sandbox);
    WaitForPage(QStringLiteral("About"));
    EXPECT_FALSE(WaitFor(Button, QStringLiteral("Previous")).Is(TAccessibleState::Enabled))
        << "Previous leads nowhere from the first page";

    std::vector<TStep> Steps{{"Next", "Introduction"},
                             {"Next", "Definitions"},
                             {"Next", "General"}};
    for (const char* Domain : Domains)
        Steps.push_back({"Next", Domain});
    Steps.push_back({"Next", "Graph"});
    // On the last page the button names where it leads.
    Steps.push_back({"General", "General"});
    Steps.push_back({"Previous", "Definitions"});
    Steps.push_back({"Previous", "Introduction"});
    Steps.push_back({"Previous", "About"});
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(std::string("clicking ") + Step.Button + ", expecting " + Step.Page);
        Click(Button, QString::fromUtf8(Step.Button));
        WaitForPage(QString::fromUtf8(Step.Page));
    }
    EXPECT_FALSE(WaitFor(Button, QStringLiteral("Previous")).Is(TAccessibleState::Enabled));

    // Backwards from the Graph page through every domain page.
    Click(QStringLiteral("page tab"), QStringLiteral("Graph"));
    WaitForPage(QStringLiteral("Graph"));
    for (int I = int(std::size(Domains)) - 1; I >= 0; --I) {
        Click(Button, QStringLiteral("Previous"));
        WaitForPage(QString::fromUtf8(Domains[I]));
    }
    Click(Button, QStringLiteral("Previous"));
    WaitForPage(QStringLiteral("General"));

    Close();
}

TEST_F(Navigation, PageKeysTurnPagesAndEnterOnTheGeneralPageStarts)
{
    TAppSandbox Sandbox;
    auto Program = Start(Sandbox);
    WaitForPage(QStringLiteral("About"));

    const std::vector<std::pair<const char*, const char*>> Keys{
        {"Page_Down", "Introduction"}, {"Page_Down", "Definitions"}, {"Page_Down", "General"},
        {"Return", "Domains/Leadership and strategy"}, {"Page_Down", "Domains/People"},
        {"Page_Up", "Domains/Leadership and strategy"}, {"Page_Up", "General"}, {"Page_Up", "Definitions"}};
    for (const auto& [Key, Page] : Keys) {
        SCOPED_TRACE(std::string("pressing ") + Key + ", expecting " + Page);
        Session->PressKeys({QString::fromUtf8(Key)});
        WaitForPage(QString::fromUtf8(Page));
    }

    Close();
}

TEST_F(Navigation, PageChosenByHandIsWhereTheNextStartOpens)
{
    TAppSandbox Sandbox;
    {
        auto Program = Start(Sandbox);
        Click(QStringLiteral("page tab"), QStringLiteral("Graph"));
        WaitForPage(QStringLiteral("Graph"));
        // Turning pages with the buttons is not a choice to remember.
        Click(Button, QStringLiteral("Previous"));
        WaitForPage(QStringLiteral("Domains/Results and improvement"));
        Click(Button, QStringLiteral("Previous"));
        WaitForPage(QStringLiteral("Domains/Clients and stakeholders"));
        Close();
    }
    pugi::xml_document Document;
    const QByteArray Text = Sandbox.ReadConfig();
    ASSERT_TRUE(Document.load_buffer(Text.constData(), size_t(Text.size()))) << Text.toStdString();
    EXPECT_STREQ(Document.child("doc").child("Common").child_value("MainTabNr"), "5") << Text.toStdString();

    auto Again = Start(Sandbox);
    WaitForPage(QStringLiteral("Graph"));
    Close();
}

// Enter on the Graph page shows the information box; the Enter that dismisses it starts
// nothing more. The plan is saved in Documents, and as nothing in the sandbox can open a
// document, a question names the saved file.
TEST_F(Navigation, EnterOnTheGraphPageSavesOnePlanAndSaysWhereItIsWhenNothingOpensIt)
{
    TAppSandbox Sandbox;
    auto Program = Start(Sandbox);
    Click(QStringLiteral("page tab"), QStringLiteral("Graph"));
    WaitForPage(QStringLiteral("Graph"));

    Session->PressKeys({QStringLiteral("Return")});
    WaitFor(QStringLiteral("label"), QStringLiteral("A Word document with the action plan will now be created."));
    Session->PressKeys({QStringLiteral("Return")});
    const QString Folder = Sandbox.DocumentsPath() + u'/';
    const auto NamesAPlan = [&](const TAccessible& AObject) {
        return AObject.Role == QStringLiteral("label") && AObject.Name.contains(Folder);
    };
    const TAccessible Question = WaitFor(QStringLiteral("a question naming the saved plan"),
                                         [&](const TAccessible& ARoot) { return ARoot.Find(NamesAPlan); });
    const QStringList Plans = Sandbox.DocumentsEntries().filter(QStringLiteral(".docx"));
    ASSERT_EQ(Plans.size(), 1) << Plans.join(u',').toStdString();
    EXPECT_TRUE(Question.Name.contains(Folder + Plans[0])) << Question.Name.toStdString();

    // Escape answers No; the run ends there, and no second one follows.
    Session->PressKeys({QStringLiteral("Escape")});
    WaitUntil(QStringLiteral("the question to close"), [&](const TAccessible& ARoot) { return !ARoot.Find(NamesAPlan); });
    Click(QStringLiteral("page tab"), QStringLiteral("General"));
    WaitForPage(QStringLiteral("General"));
    EXPECT_EQ(Sandbox.DocumentsEntries().filter(QStringLiteral(".docx")), Plans) << "one press, one plan";

    Close();
}

// ---------------------------------------------------------------------------------------

using InfoBox = ScreenReaderTest;

TEST_F(InfoBox, OpensFromTheMenuWithTheVersionInItsTitleAndEscapeClosesIt)
{
    TAppSandbox Sandbox;
    auto Program = Start(Sandbox);

    Click(QStringLiteral("menu item"), QStringLiteral("Info"));
    const auto IsInfoBox = [](const TAccessible& AObject) {
        return AObject.Role == QStringLiteral("dialog") && AObject.Name.startsWith(QStringLiteral("QOVA-tool V"));
    };
    const TAccessible Box = WaitFor(QStringLiteral("a dialog titled \"QOVA-tool V...\""),
                                    [&](const TAccessible& ARoot) { return ARoot.Find(IsInfoBox); });
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^QOVA-tool V\d\dR\d\d$)")).match(Box.Name).hasMatch())
        << Box.Name.toStdString();
    // The window manager sees the same: a modal dialog over the main window.
    bool Listed = false;
    for (const TClientWindow& Window : Program->Windows())
        if (Window.Title == Box.Name) {
            Listed = true;
            EXPECT_TRUE(Window.Dialog && Window.Modal) << "the info box is not a modal dialog";
        }
    EXPECT_TRUE(Listed) << "the window manager lists no window \"" << Box.Name.toStdString() << '"';

    Session->PressKeys({QStringLiteral("Escape")});
    WaitUntil(QStringLiteral("the info box to close"),
              [&](const TAccessible& ARoot) { return !ARoot.Find(IsInfoBox); });
    EXPECT_TRUE(Program->IsRunning());
    // The main window takes input again.
    Click(QStringLiteral("page tab"), QStringLiteral("General"));
    WaitFor(QStringLiteral("text"), QStringLiteral("Organisation"));

    Close();
}

} // namespace
