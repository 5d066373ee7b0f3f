// The questionnaire as a user fills it in: real clicks and typing on the window's controls,
// judged by the results and the file they are saved to.
#include "controls/ColorBox.h"
#include "controls/DomainPanelUnit.h"
#include "controls/ImageView.h"
#include "controls/RadioGroup.h"
#include "mainwindow/QOVAUnit.h"
#include "results/ResultFileUnit.h"
#include "support/ExtraTemplate.h"
#include "support/RecordingMessages.h"
#include "support/TempHome.h"
#include "support/WidgetInput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

class QuestionnaireTest : public ::testing::Test
{
protected:
    // Phases are given as file elements; Common gets the language.
    void Start(const QByteArray& ACommon, const QByteArray& ARest = {})
    {
        Home.WriteConfig("<doc><Common><Language>en</Language>" + ACommon + "</Common>" + ARest + "</doc>");
        Form = std::make_unique<TQOVAForm>();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    template <class T = QWidget>
    T* Child(const QString& AName) const
    {
        T* Found = Form->findChild<T*>(AName);
        EXPECT_NE(Found, nullptr) << AName.toStdString();
        return Found;
    }

    TDomainPanel* Panel(int ADomain, int AItem) const
    {
        return Child<TDomainPanel>(QStringLiteral("DomainPanel%1_%2").arg(ADomain).arg(AItem));
    }

    static TRadioGroup* Column(TDomainPanel* APanel, int ASlot)
    {
        static const char* const Names[] = {"FirstRadiogroup", "SecondRadiogroup", "ThirdRadiogroup"};
        return APanel->findChild<TRadioGroup*>(QLatin1String(Names[ASlot]));
    }

    // Shows the domain page of APanel, as the user would before clicking in it.
    void ShowDomain(int ADomain)
    {
        Child<QTabWidget>("InputPageControl")->setCurrentIndex(4);
        Child<QTabWidget>("DomainsPageControl")->setCurrentIndex(ADomain);
        QApplication::processEvents();
    }

    void Type(QLineEdit* AEdit, const QString& AText)
    {
        AEdit->setFocus();
        QTest::keyClicks(AEdit, AText);
    }

    TResultFileController& Results() const { return *Form->ResultFileController(); }
    const TScoreItem& Score(int ADomain, int AItem) const
    {
        const TScoreItem* Item = Results().ScoreItemList().FindScore(ADomain, AItem);
        EXPECT_NE(Item, nullptr);
        return *Item;
    }

    pugi::xml_document SavedFile()
    {
        Child<QAction>("FileSaveAction")->trigger();
        pugi::xml_document Document;
        const QByteArray Text = Home.ReadConfig();
        EXPECT_TRUE(Document.load_buffer(Text.constData(), size_t(Text.size())));
        return Document;
    }

    TTempHome Home;
    TRecordingMessages Messages;
    std::unique_ptr<TQOVAForm> Form;
};

const QByteArray TwoPhases = "<Phase1><PhaseName>Baseline</PhaseName><Checked>True</Checked></Phase1>"
                             "<Phase2><PhaseName>Progress</PhaseName><Checked>True</Checked></Phase2>";

TEST_F(QuestionnaireTest, OneAnswerTravelsFromTheClickToTheFile)
{
    Start("<CurrentPhase>0</CurrentPhase>", TwoPhases);
    ShowDomain(1);
    TDomainPanel* Item23 = Panel(1, 2);
    ClickIndicator(Column(Item23, 1)->Button(3));
    Type(Item23->findChild<QLineEdit*>("RemarkEdit"), QStringLiteral("well known"));
    Type(Item23->findChild<QLineEdit*>("ActionEdit"), QStringLiteral("write it down"));

    // Column 2 is the second active phase.
    EXPECT_EQ(Score(1, 2).Scores[1], 3);
    EXPECT_EQ(Score(1, 2).Scores[0], 0);
    EXPECT_EQ(Score(1, 2).Remark, QStringLiteral("well known"));
    EXPECT_EQ(Score(1, 2).Actions[0], QStringLiteral("write it down"));

    const pugi::xml_document Saved = SavedFile();
    const pugi::xml_node Item = Saved.child("doc").child("Answers").child("A01020");
    ASSERT_TRUE(Item) << Home.ReadConfig().toStdString();
    EXPECT_EQ(Item.child("Score2").attribute("Score").as_int(), 3);
    EXPECT_STREQ(Item.child_value("Remark"), "well known");
    EXPECT_STREQ(Item.child_value("Score1"), "write it down");
}

TEST_F(QuestionnaireTest, ScoreSlotsFollowTheActiveSet)
{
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
    ClickIndicator(Column(First, 2)->Button(4));
    EXPECT_EQ(Score(0, 0).Scores[7], 4);
    EXPECT_EQ(Score(0, 0).Scores[4], 2);
}

TEST_F(QuestionnaireTest, ActionTextsStayWithThePhaseTheyWereTypedFor)
{
    Start("<CurrentPhase>0</CurrentPhase>", TwoPhases + "<Answers><A00000><Score2>second's action</Score2></A00000></Answers>");
    ShowDomain(0);
    QLineEdit* Action = Panel(0, 0)->findChild<QLineEdit*>("ActionEdit");
    // Typed but not yet stored by a change event of its own: the phase change stores it.
    Action->setText(QStringLiteral("first's action"));

    ClickIndicator(Child<QRadioButton>("AssessmentCurrent1"));
    EXPECT_EQ(Results().CurrentPhase(), 1);
    EXPECT_EQ(Score(0, 0).Actions[0], QStringLiteral("first's action"));
    EXPECT_EQ(Action->text(), QStringLiteral("second's action"));
}

TEST_F(QuestionnaireTest, FourthActivePhaseIsRefusedWithTheWarning)
{
    Start("<CurrentPhase>0</CurrentPhase>",
          TwoPhases + "<Phase3><PhaseName>Final</PhaseName><Checked>True</Checked></Phase3>"
                      "<Phase4><PhaseName>Extra</PhaseName></Phase4>");
    Child<QTabWidget>("InputPageControl")->setCurrentIndex(3);
    QCheckBox* Fourth = Child<QCheckBox>("AssessmentActive3");
    ClickIndicator(Fourth);
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_EQ(Messages.Messages[0].Kind, TMessageKind::Warning);
    EXPECT_EQ(Messages.Messages[0].Text, QStringLiteral("Select a maximum of 3 assessments"));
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
    Name->selectAll();
    Type(Name, QStringLiteral("   "));
    EXPECT_FALSE(Selector->isVisibleTo(Selector->parentWidget()));
    EXPECT_FALSE(Selector->isChecked());
    // The phase itself stays active.
    EXPECT_TRUE(Results().PhaseArray()[1].Checked);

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
    Messages.ConfirmAnswer = true;
    Child<QAction>("FileNewAction")->trigger();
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
        if (Name.rfind("Phase", 0) != 0)
            continue;
        ++Phases;
        // Only the current phase remains, active and without any text.
        EXPECT_EQ(Name, "Phase1");
        EXPECT_STREQ(Node.child_value("Checked"), "-1");
        EXPECT_FALSE(Node.child("PhaseName") || Node.child("Date") || Node.child("Participants")) << Text.toStdString();
    }
    EXPECT_EQ(Phases, 1) << Text.toStdString();
    EXPECT_FALSE(Root.child("Answers").first_child()) << Text.toStdString();
}

TEST_F(QuestionnaireTest, SwitchToFewerDomainsKeepsTheSurplusPagesAndAllAnswers)
{
    const TExtraTemplate Small(QStringLiteral("QOVA-xx-Small.xml"),
                              "<qova><common><title>Small</title></common><domains>"
                              "<domain><title>Only</title><description>d</description><rgbcolor>1,2,3</rgbcolor>"
                              "<items><item><question>Q?</question><choices><choice>a</choice></choices></item>"
                              "<item><question>R?</question><choices><choice>a</choice></choices></item></items>"
                              "</domain></domains></qova>");
    Start("<CurrentPhase>0</CurrentPhase>", TwoPhases + "<Answers><A05000><Remark>last domain</Remark></A05000></Answers>");
    QTabWidget* Domains = Child<QTabWidget>("DomainsPageControl");
    ASSERT_EQ(Domains->count(), 6);
    ShowDomain(1);
    ClickIndicator(Column(Panel(1, 0), 0)->Button(2));

    QAction* SmallItem = nullptr;
    for (QAction* Item : Child<QMenu>("LanguageMenuItem")->actions())
        if (Item->text() == QStringLiteral("xx-Small"))
            SmallItem = Item;
    ASSERT_NE(SmallItem, nullptr);
    SmallItem->trigger();

    EXPECT_EQ(Domains->count(), 6);
    EXPECT_EQ(Domains->tabText(0), QStringLiteral("Only"));
    EXPECT_EQ(Domains->tabText(5), QStringLiteral("Results and improvement"));
    EXPECT_EQ(Panel(1, 0)->GetPhaseScore(0), 2);
    EXPECT_EQ(Score(1, 0).Scores[0], 2);
    EXPECT_EQ(Panel(5, 0)->findChild<QLineEdit*>("RemarkEdit")->text(), QStringLiteral("last domain"));
}

TEST_F(QuestionnaireTest, PhaseColourMarksTheCurrentSlotEverywhere)
{
    Start("<CurrentPhase>1</CurrentPhase>", TwoPhases);
    Child<QTabWidget>("InputPageControl")->setCurrentIndex(3);
    TColorBox* Box = Child<TColorBox>("PhaseColorColorBox");
    const TColor Before = Box->Selected();
    // The next colour of the list, chosen with the keyboard.
    Box->setFocus();
    QTest::keyClick(Box, Qt::Key_Down);
    const TColor Chosen = Box->Selected();
    ASSERT_NE(Chosen, Before);
    EXPECT_EQ(Results().PhaseColor(), Chosen);
    TDomainPanel* First = Panel(0, 0);
    EXPECT_EQ(First->Phase(), 1) << "the current phase is in the second slot";
    EXPECT_EQ(First->PhaseColor(), Chosen);
}

TEST_F(QuestionnaireTest, ChartShowsAnAnswerGivenWhileItsPageWasHidden)
{
    Start("<CurrentPhase>0</CurrentPhase><MainTabNr>5</MainTabNr>", TwoPhases);
    const TImageView* Chart = Child<TImageView>("RadarImage");
    QApplication::processEvents();
    ASSERT_EQ(Chart->Picture().size(), Chart->size()) << "drawn at the size of its page";
    const QImage Before = Chart->Picture();

    ShowDomain(0);
    ClickIndicator(Column(Panel(0, 0), 0)->Button(4));
    Child<QTabWidget>("InputPageControl")->setCurrentIndex(5);
    QApplication::processEvents();
    EXPECT_EQ(Chart->Picture().size(), Chart->size());
    EXPECT_NE(Chart->Picture(), Before) << "the first spoke's line now reaches ring 4";
}

class PackageButtonTest : public QuestionnaireTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PackageButtonTest, OfferedOnlyWhenTheResultFileAsksForIt)
{
    Start(GetParam() ? "<DoPackageButton>True</DoPackageButton>" : "");
    Child<QTabWidget>("InputPageControl")->setCurrentIndex(3);
    EXPECT_EQ(Child("CreatePackagePanel")->isVisible(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Setting, PackageButtonTest, ::testing::Bool());

} // namespace
