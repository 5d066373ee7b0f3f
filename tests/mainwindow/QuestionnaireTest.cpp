// The questionnaire as a user fills it in: real clicks and typing on the window's controls,
// judged by the results and the file they are saved to.
#include "controls/ColorBox.h"
#include "controls/DomainPanelUnit.h"
#include "controls/ImageView.h"
#include "controls/RadioGroup.h"
#include "mainwindow/QOVAUnit.h"
#include "results/ResultFileUnit.h"
#include "support/ExtraTemplate.h"
#include "support/LargeTemplate.h"
#include "support/OpenedDocuments.h"
#include "support/RecordingMessages.h"
#include "support/TempHome.h"
#include "support/WidgetInput.h"
#include "template/ReadInputTemplate.h"
#include "word/DocxReading.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>

namespace {

// A fixture that writes a result file into a temporary home and then opens the main form, which
// reads it at start. Tests find controls by object name, drive them with real input and check the
// controller or the saved file. Form is the last member, so it is destroyed first, while the home
// and the message recorder it ran against still exist.
class QuestionnaireTest : public ::testing::Test
{
protected:
    // Phases are given as file elements; Common gets the language.
    void Start(const QByteArray& ACommon, const QByteArray& ARest = {})
    {
        // ACommon goes inside Common, after the language, and ARest follows as siblings of Common.
        // For example, Start("<CurrentPhase>0</CurrentPhase>") writes
        // "<doc><Common><Language>en</Language><CurrentPhase>0</CurrentPhase></Common></doc>".
        Home.WriteConfig("<doc><Common><Language>en</Language>" + ACommon + "</Common>" + ARest + "</doc>");
        // Called only after the file is written, so the new form starts from exactly this content.
        Restart();
    }

    // A start with the result file as it stands.
    void Restart()
    {
        // The new form is made before the old one, if any, is destroyed by the assignment.
        Form = std::make_unique<TQOVAForm>();
        Form->show();
        // Waits until the window is on screen, so that later visibility and geometry checks see a
        // shown window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    template <class T = QWidget>
    T* Child(const QString& AName) const
    {
        // findChild searches the whole widget tree below the form, not only direct children.
        T* Found = Form->findChild<T*>(AName);
        // A missing control is a non-fatal failure that carries its name, and null is still
        // returned to the caller.
        EXPECT_NE(Found, nullptr) << AName.toStdString();
        return Found;
    }

    TDomainPanel* Panel(int ADomain, int AItem) const
    {
        // Panels are named by domain and item, e.g. DomainPanel1_2 for item 2 of domain 1.
        return Child<TDomainPanel>(QStringLiteral("DomainPanel%1_%2").arg(ADomain).arg(AItem));
    }

    static TRadioGroup* Column(TDomainPanel* APanel, int ASlot)
    {
        // ASlot must be 0, 1 or 2: one radio group per column, for at most three active phases.
        static const char* const Names[] = {"FirstRadiogroup", "SecondRadiogroup", "ThirdRadiogroup"};
        return APanel->findChild<TRadioGroup*>(QLatin1String(Names[ASlot]));
    }

    // Shows the domain page of APanel, as the user would before clicking in it.
    void ShowDomain(int ADomain)
    {
        // Tab 4 of the input pages holds the domain pages, and ADomain picks one of those.
        Child<QTabWidget>("InputPageControl")->setCurrentIndex(4);
        Child<QTabWidget>("DomainsPageControl")->setCurrentIndex(ADomain);
        // Lets the page-change handling run, which for a page not shown before is when its panels
        // are made.
        QApplication::processEvents();
    }

    void Type(QLineEdit* AEdit, const QString& AText)
    {
        // keyClicks sends one key event per character, so the edit's change handlers run as they
        // do for a user.
        AEdit->setFocus();
        QTest::keyClicks(AEdit, AText);
    }

    void ChooseLanguage(const QString& AId)
    {
        // The tests name a language as the part of its template's file name after "QOVA-", e.g.
        // "xx-Small" for QOVA-xx-Small.xml, and match it exactly against each action's text.
        for (QAction* Item : Child<QMenu>("LanguageMenuItem")->actions())
            if (Item->text() == AId)
                return Item->trigger();
        ADD_FAILURE() << "no language " << AId.toStdString();
    }

    TResultFileController& Results() const { return *Form->ResultFileController(); }
    const TScoreItem& Score(int ADomain, int AItem) const
    {
        // Looks a score up by the same domain and item pair that names the panels.
        const TScoreItem* Item = Results().ScoreItemList().FindScore(ADomain, AItem);
        EXPECT_NE(Item, nullptr);
        return *Item;
    }

    pugi::xml_document SavedFile()
    {
        // Saving writes to the home's result file, which is then read back and parsed. A parse
        // failure is reported, and the empty document is still returned.
        Child<QAction>("FileSaveAction")->trigger();
        pugi::xml_document Document;
        const QByteArray Text = Home.ReadConfig();
        // The size is passed explicitly, because the file's text need not end in a terminating
        // zero.
        EXPECT_TRUE(Document.load_buffer(Text.constData(), size_t(Text.size())));
        return Document;
    }

    TTempHome Home;
    TRecordingMessages Messages;
    std::unique_ptr<TQOVAForm> Form;
};

// One domain of two items, for switching to fewer domains and fewer items.
const char* const SmallTemplate = "<qova><common><title>Small</title></common><domains>"
                                  "<domain><title>Only</title><description>d</description><rgbcolor>1,2,3</rgbcolor>"
                                  "<items><item><question>Q?</question><choices><choice>a</choice></choices></item>"
                                  "<item><question>R?</question><choices><choice>a</choice></choices></item></items>"
                                  "</domain></domains></qova>";

// Two active phases; as the first two Phase elements they fill score slots 0 and 1.
const QByteArray TwoPhases = "<Phase1><PhaseName>Baseline</PhaseName><Checked>True</Checked></Phase1>"
                             "<Phase2><PhaseName>Progress</PhaseName><Checked>True</Checked></Phase2>";

TEST_F(QuestionnaireTest, OneAnswerTravelsFromTheClickToTheFile)
{
    Start("<CurrentPhase>0</CurrentPhase>", TwoPhases);
    ShowDomain(1);
    TDomainPanel* Item23 = Panel(1, 2);
    // The second column is the second active phase, so this answer lands in Scores[1].
    ClickIndicator(Column(Item23, 1)->Button(3));
    Type(Item23->findChild<QLineEdit*>("RemarkEdit"), QStringLiteral("well known"));
    Type(Item23->findChild<QLineEdit*>("ActionEdit"), QStringLiteral("write it down"));

    // Column 2 is the second active phase.
    EXPECT_EQ(Score(1, 2).Scores[1], 3);
    // The first phase's slot stays at 0, the value of an unanswered score.
    EXPECT_EQ(Score(1, 2).Scores[0], 0);
    EXPECT_EQ(Score(1, 2).Remark, QStringLiteral("well known"));
    EXPECT_EQ(Score(1, 2).Actions[0], QStringLiteral("write it down"));

    const pugi::xml_document Saved = SavedFile();
    // A01020 is domain 1, item 2: 1*1000 + 2*10 = 1020, padded to five digits as in
    // LargeResultFile.
    const pugi::xml_node Item = Saved.child("doc").child("Answers").child("A01020");
    ASSERT_TRUE(Item) << Home.ReadConfig().toStdString();
    // Score elements are numbered one above the Scores index, so Scores[1] is written as Score2.
    EXPECT_EQ(Item.child("Score2").attribute("Score").as_int(), 3);
    EXPECT_STREQ(Item.child_value("Remark"), "well known");
    // The action belongs to the current phase 0 and is the text of Score1, while the clicked score
    // is an attribute of Score2.
    EXPECT_STREQ(Item.child_value("Score1"), "write it down");
}

TEST_F(QuestionnaireTest, ScoreSlotsFollowTheActiveSet)
{
    // CurrentPhase 4 is the fifth phase. The three checked phases fill the columns in order:
    // Phase1 goes to slot 0, Phase5 to slot 1 and Phase8 to slot 2, so the loaded scores read as
    // slot + 1.
    Start("<CurrentPhase>4</CurrentPhase>",
          "<Phase1><PhaseName>First</PhaseName><Checked>True</Checked></Phase1>"
          "<Phase5><PhaseName>Fifth</PhaseName><Checked>True</Checked></Phase5>"
          "<Phase8><PhaseName>Eighth</PhaseName><Checked>True</Checked></Phase8>"
          "<Answers><A00000><Score1 Score=\"1\"/><Score5 Score=\"2\"/><Score8 Score=\"3\"/></A00000></Answers>");
    ShowDomain(0);
    TDomainPanel* First = Panel(0, 0);
    const QStringList Captions{"First", "Fifth", "Eighth"};
    for (int Slot = 0; Slot < 3; ++Slot) {
        EXPECT_EQ(Column(First, Slot)->Caption(), Captions[Slot]) << Slot;
        EXPECT_EQ(First->GetPhaseScore(Slot), Slot + 1) << Slot;
        EXPECT_TRUE(Column(First, Slot)->isVisible()) << Slot;
    }
    // Slot 2 shows Phase8, so this click is stored at Scores[7], and Scores[4] keeps the 2 loaded
    // from Score5.
    ClickIndicator(Column(First, 2)->Button(4));
    EXPECT_EQ(Score(0, 0).Scores[7], 4);
    EXPECT_EQ(Score(0, 0).Scores[4], 2);
}

TEST_F(QuestionnaireTest, ActionTextsStayWithThePhaseTheyWereTypedFor)
{
    // Phase 2's action starts in the file, so switching to that phase must load it into the edit.
    Start("<CurrentPhase>0</CurrentPhase>", TwoPhases + "<Answers><A00000><Score2>second's action</Score2></A00000></Answers>");
    ShowDomain(0);
    QLineEdit* Action = Panel(0, 0)->findChild<QLineEdit*>("ActionEdit");
    // Typed but not yet stored by a change event of its own: the phase change stores it.
    Action->setText(QStringLiteral("first's action"));

    // AssessmentCurrent1 makes phase index 1 current. Before the switch, the edit's text goes to
    // Actions[0]; after it, the edit shows the text stored for phase 2.
    ClickIndicator(Child<QRadioButton>("AssessmentCurrent1"));
    EXPECT_EQ(Results().CurrentPhase(), 1);
    EXPECT_EQ(Score(0, 0).Actions[0], QStringLiteral("first's action"));
    EXPECT_EQ(Action->text(), QStringLiteral("second's action"));
}

TEST_F(QuestionnaireTest, FourthActivePhaseIsRefusedWithTheWarning)
{
    // Three phases are checked and Phase4 is listed but unchecked, so checking it would make a
    // fourth active phase.
    Start("<CurrentPhase>0</CurrentPhase>",
          TwoPhases + "<Phase3><PhaseName>Final</PhaseName><Checked>True</Checked></Phase3>"
                      "<Phase4><PhaseName>Extra</PhaseName></Phase4>");
    // Tab 3 of the input pages holds the assessment controls.
    Child<QTabWidget>("InputPageControl")->setCurrentIndex(3);
    // AssessmentActive3 is the checkbox of the fourth phase, as the names count from 0.
    QCheckBox* Fourth = Child<QCheckBox>("AssessmentActive3");
    ClickIndicator(Fourth);
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Warning);
    EXPECT_EQ(Messages.Messages[0].Text, QStringLiteral("Select a maximum of 3 assessments"));
    // The refused click leaves the box, the phase array and the count of checked phases as they
    // were.
    EXPECT_FALSE(Fourth->isChecked());
    EXPECT_FALSE(Results().PhaseArray()[3].Checked);
    EXPECT_EQ(Results().CheckedCount(), 3);
}

TEST_F(QuestionnaireTest, ClearingAPhaseNameHidesItsGraphSelector)
{
    Start("<CurrentPhase>0</CurrentPhase>", TwoPhases);
    QCheckBox* Selector = Child<QCheckBox>("GraphCheckBox1");
    ASSERT_TRUE(Selector->isChecked());
    Child<QTabWidget>("InputPageControl")->setCurrentIndex(3);
    QLineEdit* Name = Child<QLineEdit>("AssessmentName1");
    // Selecting all first makes the typed spaces replace the name, leaving only whitespace.
    Name->selectAll();
    Type(Name, QStringLiteral("   "));
    // isVisibleTo(parent) checks the selector's own hidden state, whether or not its page is on
    // screen.
    EXPECT_FALSE(Selector->isVisibleTo(Selector->parentWidget()));
    EXPECT_FALSE(Selector->isChecked());
    // The phase itself stays active.
    EXPECT_TRUE(Results().PhaseArray()[1].Checked);

    // Cleared first, so the typed text becomes the whole new name.
    Name->clear();
    Type(Name, QStringLiteral("Back"));
    EXPECT_TRUE(Selector->isVisibleTo(Selector->parentWidget()));
    EXPECT_EQ(Selector->text(), QStringLiteral("Back"));
}

TEST_F(QuestionnaireTest, FileNewLeavesNothingOfBefore)
{
    Start("<CurrentPhase>1</CurrentPhase><Organization>Acme</Organization>",
          "<Phase1><PhaseName>Baseline</PhaseName><Date>May</Date><Checked>True</Checked></Phase1>"
          "<Phase2><PhaseName>Progress</PhaseName><Participants>Ann</Participants><Checked>True</Checked></Phase2>"
          "<Answers><A00000><Remark>r</Remark><Score1 Score=\"3\">a1</Score1><Score2 Score=\"2\">a2</Score2></A00000></Answers>");
    // Set before File New is triggered, as the recorder's answer to a confirmation.
    Messages.ConfirmAnswer = true;
    Child<QAction>("FileNewAction")->trigger();
    // The file is read only after the form is closed and destroyed, the point at which this test
    // expects the emptied state to be on disk.
    Form->close();
    Form.reset();

    pugi::xml_document Document;
    const QByteArray Text = Home.ReadConfig();
    ASSERT_TRUE(Document.load_buffer(Text.constData(), size_t(Text.size())));
    const pugi::xml_node Root = Document.child("doc");
    EXPECT_STREQ(Root.child("Common").child_value("CurrentPhase"), "0");
    EXPECT_STREQ(Root.child("Common").child_value("Organization"), "");
    int Phases = 0;
    for (const pugi::xml_node& Node : Root.children()) {
        const std::string Name = Node.name();
        // rfind with start position 0 is a prefix test, so only elements whose names begin with
        // "Phase" are counted.
        if (Name.rfind("Phase", 0) != 0)
            continue;
        ++Phases;
        // Only the current phase remains, active and without any text.
        EXPECT_EQ(Name, "Phase1");
        // A checked phase is written as -1, even though the start file used True.
        EXPECT_STREQ(Node.child_value("Checked"), "-1");
        EXPECT_FALSE(Node.child("PhaseName") || Node.child("Date") || Node.child("Participants")) << Text.toStdString();
    }
    EXPECT_EQ(Phases, 1) << Text.toStdString();
    EXPECT_FALSE(Root.child("Answers").first_child()) << Text.toStdString();
}

TEST_F(QuestionnaireTest, SwitchToFewerDomainsKeepsTheSurplusPagesAndAllAnswers)
{
    const TExtraTemplate Small(QStringLiteral("QOVA-xx-Small.xml"), SmallTemplate);
    // A05000 is an answer on the sixth domain, a domain the small template does not have.
    Start("<CurrentPhase>0</CurrentPhase>", TwoPhases + "<Answers><A05000><Remark>last domain</Remark></A05000></Answers>");
    QTabWidget* Domains = Child<QTabWidget>("DomainsPageControl");
    ASSERT_EQ(Domains->count(), 6);
    ShowDomain(1);
    // Answers the first item of domain 1 in slot 0 before the switch, to be checked afterwards.
    ClickIndicator(Column(Panel(1, 0), 0)->Button(2));

    ChooseLanguage(QStringLiteral("xx-Small"));

    // The surplus pages remain: the count stays at six, only the first tab takes the new title,
    // and tab 5 keeps its earlier one.
    EXPECT_EQ(Domains->count(), 6);
    EXPECT_EQ(Domains->tabText(0), QStringLiteral("Only"));
    EXPECT_EQ(Domains->tabText(5), QStringLiteral("Results and improvement"));
    EXPECT_EQ(Panel(1, 0)->GetPhaseScore(0), 2);
    EXPECT_EQ(Score(1, 0).Scores[0], 2);
    ShowDomain(5);
    EXPECT_EQ(Panel(5, 0)->findChild<QLineEdit*>("RemarkEdit")->text(), QStringLiteral("last domain"));
}

// The reader overwrites the template in place: items beyond the new file's count stay in
// the domain with the earlier texts, and so do their panels, each in its place on the page.
TEST_F(QuestionnaireTest, SwitchToFewerItemsKeepsEveryPanelInItsPlace)
{
    // A name of its own: tests run side by side, and the other switch removes its file.
    const TExtraTemplate Small(QStringLiteral("QOVA-xy-Small.xml"), SmallTemplate);
    Start("<CurrentPhase>0</CurrentPhase>", TwoPhases);
    ShowDomain(0);
    // The reference stays valid across the switch because the reader overwrites this template in
    // place.
    const TDomain& Domain = *Form->Controller()->QOVAObject()->DomainList[0];
    const int Items = Domain.DomainItemList.Count();
    ASSERT_GT(Items, 2);
    // Read before the switch; the new file has no third item, so this text must survive unchanged.
    const QString ThirdQuestion = Domain.DomainItemList[2]->QuestionTxt;
    Type(Panel(0, 2)->findChild<QLineEdit*>("RemarkEdit"), QStringLiteral("third"));

    ChooseLanguage(QStringLiteral("xy-Small"));
    QApplication::processEvents();
    // Only the small template has the title "Small", so a match shows that the file was really
    // read.
    ASSERT_EQ(Form->windowTitle(), QStringLiteral("Small")) << "the switch read the file";
    ASSERT_EQ(Domain.DomainItemList.Count(), Items);
    QWidget* Page = Child<QTabWidget>("DomainsPageControl")->widget(0);
    EXPECT_EQ(Page->findChildren<TDomainPanel*>().size(), Items);
    // Item 1 takes the new file's second question.
    EXPECT_EQ(Panel(0, 1)->findChild<QPlainTextEdit*>("LeftMemo")->toPlainText(), QStringLiteral("R?"));
    EXPECT_EQ(Panel(0, 2)->findChild<QPlainTextEdit*>("LeftMemo")->toPlainText(), ThirdQuestion);
    EXPECT_EQ(Panel(0, 2)->RemarkText(), QStringLiteral("third"));
    // Stacked in item order, none left lying over another.
    for (int J = 1; J < Items; ++J)
        EXPECT_EQ(Panel(0, J)->y(), Panel(0, J - 1)->geometry().bottom() + 2) << J;
}

TEST_F(QuestionnaireTest, PhaseColourMarksTheCurrentSlotEverywhere)
{
    // CurrentPhase 1 is the second active phase, so the panels mark their second slot.
    Start("<CurrentPhase>1</CurrentPhase>", TwoPhases);
    // Domain page 1 is made before the colour changes, and page 0 only after, to cover both cases.
    ShowDomain(1);
    Child<QTabWidget>("InputPageControl")->setCurrentIndex(3);
    TColorBox* Box = Child<TColorBox>("PhaseColorColorBox");
    const TColor Before = Box->Selected();
    // The next colour of the list, chosen with the keyboard.
    Box->setFocus();
    // Down selects the next colour of the list, and the change must reach the controller at once.
    QTest::keyClick(Box, Qt::Key_Down);
    const TColor Chosen = Box->Selected();
    ASSERT_NE(Chosen, Before);
    EXPECT_EQ(Results().PhaseColor(), Chosen);
    // A page shown before the change and one shown only after it.
    ShowDomain(0);
    for (TDomainPanel* Item : {Panel(1, 0), Panel(0, 0)}) {
        EXPECT_EQ(Item->Phase(), 1) << "the current phase is in the second slot";
        EXPECT_EQ(Item->PhaseColor(), Chosen);
    }
}

TEST_F(QuestionnaireTest, ChartShowsAnAnswerGivenWhileItsPageWasHidden)
{
    // MainTabNr 5 starts the form on the chart's tab, so the first picture is drawn before any
    // domain page is shown.
    Start("<CurrentPhase>0</CurrentPhase><MainTabNr>5</MainTabNr>", TwoPhases);
    const TImageView* Chart = Child<TImageView>("RadarImage");
    QApplication::processEvents();
    // A picture of the widget's own size shows the chart was drawn for the page as laid out, not
    // at a default size.
    ASSERT_EQ(Chart->Picture().size(), Chart->size()) << "drawn at the size of its page";
    const QImage Before = Chart->Picture();

    ShowDomain(0);
    // Scores 4 for the first item in the first phase while the chart's tab is hidden.
    ClickIndicator(Column(Panel(0, 0), 0)->Button(4));
    Child<QTabWidget>("InputPageControl")->setCurrentIndex(5);
    QApplication::processEvents();
    EXPECT_EQ(Chart->Picture().size(), Chart->size());
    // Coming back to the chart's tab must redraw it from the new answer.
    EXPECT_NE(Chart->Picture(), Before) << "the first spoke's line now reaches ring 4";
}

TEST_F(QuestionnaireTest, PanelsOfAPageShownLateReadTheAnswersAndPhasesAndSaveTheirOwn)
{
    // MainTabNr 3 starts on the assessment page, so no domain panel exists until a domain page is
    // shown.
    Start("<CurrentPhase>1</CurrentPhase><MainTabNr>3</MainTabNr>",
          TwoPhases + "<Answers><A02010><Remark>kept</Remark><Score1 Score=\"2\">first's</Score1>"
                      "<Score2 Score=\"3\">second's</Score2></A02010></Answers>");
    EXPECT_EQ(Form->findChild<TDomainPanel*>(QStringLiteral("DomainPanel2_1")), nullptr)
        << "made before its page was shown";

    ShowDomain(2);
    TDomainPanel* Item = Panel(2, 1);
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->GetPhaseScore(0), 2);
    EXPECT_EQ(Item->GetPhaseScore(1), 3);
    EXPECT_EQ(Item->RemarkText(), QStringLiteral("kept"));
    // CurrentPhase 1 selects Score2's text, "second's", as the action to show.
    EXPECT_EQ(Item->ActionText(), QStringLiteral("second's")) << "the action of the current phase";
    EXPECT_EQ(Column(Item, 0)->Caption(), QStringLiteral("Baseline"));
    EXPECT_EQ(Column(Item, 1)->Caption(), QStringLiteral("Progress"));
    EXPECT_FALSE(Column(Item, 2)->isVisible()) << "two phases are active";
    EXPECT_EQ(Item->Phase(), 1);
    EXPECT_EQ(Item->PhaseColor(), Child<TColorBox>("PhaseColorColorBox")->Selected());
    EXPECT_EQ(Item->findChild<QPlainTextEdit*>("LeftMemo")->toPlainText(),
              Form->Controller()->QOVAObject()->DomainList[2]->DomainItemList[1]->QuestionTxt);

    // A panel made late must still write its own answers back; A02000 is domain 2, item 0.
    ClickIndicator(Column(Panel(2, 0), 0)->Button(4));
    const pugi::xml_document Saved = SavedFile();
    EXPECT_EQ(Saved.child("doc").child("Answers").child("A02000").child("Score1").attribute("Score").as_int(), 4)
        << Home.ReadConfig().toStdString();
}

TEST_F(QuestionnaireTest, ActionTypedInAPanelReachesTheActionPlanAtOnce)
{
    // MainTabNr 4 starts on the domain pages, so the first domain's panels exist without
    // ShowDomain.
    Start("<CurrentPhase>0</CurrentPhase><MainTabNr>4</MainTabNr>", TwoPhases);
    Type(Panel(0, 0)->findChild<QLineEdit*>("ActionEdit"), QStringLiteral("Train the new staff"));

    TOpenedDocuments Opened;
    // Routes file URLs to Opened's Open slot, so the document made is recorded instead of opened
    // by the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &Opened, "Open");
    Child<QAction>("WordAction")->trigger();
    // Unset at once, so that no later test has its file URLs redirected.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The count of recorded messages goes into the failure text, as a report may explain why
    // nothing was opened.
    ASSERT_EQ(Opened.Urls.size(), 1) << Messages.Messages.size();
    // A .docx is a zip archive, and its body text is in the word/document.xml entry.
    const std::string Body = ReadPart(Opened.Urls[0].toLocalFile().toStdString(), "word/document.xml");
    EXPECT_NE(Body.find("Train the new staff"), std::string::npos);
}

TEST_F(QuestionnaireTest, FileNewEmptiesPagesShownAndPagesNotShownYet)
{
    Start("<CurrentPhase>0</CurrentPhase><MainTabNr>4</MainTabNr>",
          TwoPhases + "<Answers><A00000><Remark>r0</Remark><Score1 Score=\"3\">a0</Score1></A00000>"
                      "<A03000><Remark>r3</Remark><Score1 Score=\"2\">a3</Score1></A03000></Answers>");
    // Domain 0 is on screen at the start; domain 3 is not shown until after File New.
    ASSERT_EQ(Panel(0, 0)->RemarkText(), QStringLiteral("r0"));
    Messages.ConfirmAnswer = true;
    Child<QAction>("FileNewAction")->trigger();

    // Page 0 had its panels before File New, while page 3 gets them only afterwards; both must
    // come up empty.
    for (int Domain : {0, 3}) {
        ShowDomain(Domain);
        const TDomainPanel* Item = Panel(Domain, 0);
        ASSERT_NE(Item, nullptr);
        EXPECT_EQ(Item->RemarkText(), QString()) << Domain;
        EXPECT_EQ(Item->ActionText(), QString()) << Domain;
        EXPECT_EQ(Item->GetPhaseScore(0), 0) << Domain;
    }
}

// The <Answers> element of a result file as the program writes it.
QByteArray AnswersPart(const QByteArray& AFile)
{
    // The result runs from "<Answers>" up to, but not including, "</Answers>". If either tag is
    // missing, or the closing tag comes first, it is empty.
    const qsizetype Begin = AFile.indexOf("<Answers>");
    const qsizetype End = AFile.indexOf("</Answers>");
    return Begin < 0 || End < Begin ? QByteArray() : AFile.mid(Begin, End - Begin);
}

// Every item of the 1,000-item questionnaire answered: a remark, and in three phases (two of
// them shown, one not) a score with an action; texts that need escaping included.
QByteArray LargeResultFile()
{
    pugi::xml_document Document;
    // Only Phase1 and Phase2 are active, so the Score5 answers below belong to a phase that no
    // panel shows.
    Document.load_string("<doc><Common><Language>zz</Language><MainTabNr>4</MainTabNr><DomainTabNr>0</DomainTabNr>"
                         "<CurrentPhase>0</CurrentPhase></Common>"
                         "<Phase1><PhaseName>Baseline</PhaseName><Checked>-1</Checked></Phase1>"
                         "<Phase2><PhaseName>Progress</PhaseName><Checked>-1</Checked></Phase2></doc>");
    pugi::xml_node Answers = Document.child("doc").append_child("Answers");
    for (int Domain = 0; Domain < LargeDomainCount; ++Domain)
        for (int Item = 0; Item < LargeItemCount; ++Item) {
            const std::string Name = std::to_string(Domain + 1) + "." + std::to_string(Item + 1);
            pugi::xml_node Answer = Answers.append_child(
                QStringLiteral("A%1").arg(Domain * 1000 + Item * 10, 5, 10, QLatin1Char('0')).toUtf8().constData());
            // The remark holds a UTF-8 é together with &, < and >, which pugixml escapes on
            // saving.
            Answer.append_child("Remark").text() = ("remark \xC3\xA9 & <" + Name + ">").c_str();
            for (int Phase : {1, 2, 5}) {
                pugi::xml_node Score = Answer.append_child(("Score" + std::to_string(Phase)).c_str());
                Score.text() = ("action " + Name + " in phase " + std::to_string(Phase)).c_str();
                // Scores cycle through 1 to 4; for example, domain 0, item 0, phase 5 gives 1 + 5
                // % 4 = 2.
                Score.append_attribute("Score") = 1 + (Domain + Item + Phase) % 4;
            }
        }
    std::ostringstream Text;
    // Indented and with a byte-order mark, the form the program writes, so the Answers parts can
    // be compared byte for byte.
    Document.save(Text, "  ", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
    return QByteArray::fromStdString(Text.str());
}

TEST_F(QuestionnaireTest, AnswersOnPagesNeverShownSurviveAStartALanguageSwitchAndAClose)
{
    const TExtraTemplate Large(QStringLiteral("QOVA-zz-Large.xml"), LargeTemplate());
    const QByteArray Before = LargeResultFile();
    Home.WriteConfig(Before);
    Restart();
    // Only the first domain page is shown at the start, so its last panel exists.
    ASSERT_NE(Panel(0, LargeItemCount - 1), nullptr) << "the first domain page is on the screen";
    // Domain 1's page was never shown, so its answers exist only in the result file.
    EXPECT_EQ(Form->findChild<TDomainPanel*>(QStringLiteral("DomainPanel1_0")), nullptr);

    ChooseLanguage(QStringLiteral("en-English"));
    ASSERT_EQ(Form->windowTitle(), QStringLiteral("QOVA-tool"));
    Form->close();
    Form.reset();

    const QByteArray After = Home.ReadConfig();
    ASSERT_FALSE(AnswersPart(Before).isEmpty());
    // Compares bytes, so any change in escaping, order or unshown phases counts as a difference.
    EXPECT_TRUE(AnswersPart(After) == AnswersPart(Before)) << "the answers changed on the way";
    EXPECT_TRUE(Messages.Messages.isEmpty());
}

// The parameter says whether the result file sets DoPackageButton.
class PackageButtonTest : public QuestionnaireTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PackageButtonTest, OfferedOnlyWhenTheResultFileAsksForIt)
{
    // With false, nothing is added to Common, so the setting is absent rather than off.
    Start(GetParam() ? "<DoPackageButton>True</DoPackageButton>" : "");
    Child<QTabWidget>("InputPageControl")->setCurrentIndex(3);
    // isVisible is checked on tab 3, where the panel would be on screen if offered.
    EXPECT_EQ(Child("CreatePackagePanel")->isVisible(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Setting, PackageButtonTest, ::testing::Bool());

} // namespace
