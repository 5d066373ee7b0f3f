/*
 * Exports the scores of a two-domain template with ScoresCsv and reads the bytes back through
 * Python's csv module in strict mode, once with a comma and once with a semicolon as separator.
 * The titles, questions, phase names and remark hold quotes, separators, accented letters and line
 * breaks, so each field must be quoted correctly to survive. A last test checks that CsvSeparator
 * picks a semicolon where the locale writes decimals with a comma.
 */
#include "exports/ScoresCsv.h"

#include "results/ResultFileUnit.h"
#include "support/TempHome.h"
#include "template/ReadInputTemplate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QProcess>
#include <gtest/gtest.h>
#include <ostream>

// Texts show as UTF-8 when a comparison fails.
static void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

// Reads CSV bytes with Python's csv module and gives the rows back; the BOM is taken as
// the "utf-8-sig" codec takes it.
QList<QStringList> ReadWithPython(const QByteArray& ACsv, QChar ASeparator)
{
    // The script comes in through -c with the separator as its argv[1]; newline='' keeps a CR LF
    // inside a quoted field as it is, and strict=True makes bad quoting raise, which fails the
    // exit-code check.
    QProcess Python;
    const QString Script = QStringLiteral(
        "import csv, io, json, sys\n"
        "text = sys.stdin.buffer.read().decode('utf-8-sig')\n"
        "json.dump(list(csv.reader(io.StringIO(text, newline=''), delimiter=sys.argv[1], strict=True)), sys.stdout)\n");
    Python.start(QStringLiteral("python3"), {QStringLiteral("-c"), Script, QString(ASeparator)});
    Python.write(ACsv);
    Python.closeWriteChannel();
    EXPECT_TRUE(Python.waitForFinished(30000));
    EXPECT_EQ(Python.exitCode(), 0) << Python.readAllStandardError().toStdString();
    QList<QStringList> Rows;
    // Python prints the rows as a JSON array of string arrays; output that does not parse gives an
    // empty list.
    for (const QJsonValue& Row : QJsonDocument::fromJson(Python.readAllStandardOutput()).array()) {
        QStringList Fields;
        for (const QJsonValue& Field : Row.toArray())
            Fields << Field.toString();
        Rows << Fields;
    }
    return Rows;
}

class ScoresCsvTest : public ::testing::TestWithParam<QChar>
{
protected:
    ScoresCsvTest()
    {
        AddDomain(QStringLiteral("Leadership, \"vision\""), {QStringLiteral("Énoncé clair ?"), QStringLiteral("Second")});
        AddDomain(QStringLiteral("Équipe"), {QStringLiteral("Line one\nline two; end")});
        Phase(0).PhaseName = QStringLiteral("Baseline");
        Phase(1).PhaseName = QStringLiteral("  ");   // unnamed: no columns
        Phase(2).PhaseName = QStringLiteral("Final; \"2026\"");
        // SetAnswer takes domain, item, assessment and score: item 1.1 gets 3 in Baseline and 4 in
        // the third assessment, and item 2.1 gets 1 there.
        Results.SetAnswer(0, 0, 0, 3);
        Results.SetAnswer(0, 0, 2, 4);
        Results.SetAnswer(1, 0, 2, 1);
        TScoreItem* Item = Results.ScoreItemList().FindScore(0, 0);
        Item->Remark = QStringLiteral("Déjà vu,\r\nsee \"notes\"");
        // Actions go by assessment, so the empty second entry falls in the unnamed phase and is
        // never written.
        Item->Actions = QStringList{QStringLiteral("Act, now"), QString(), QStringLiteral("Keep on")};
    }

    TPhaseItem& Phase(int AIndex) { return Results.PhaseArray()[size_t(AIndex)]; }

    void AddDomain(const QString& ATitle, const QStringList& AQuestions)
    {
        TDomain* Domain = Template.DomainList.Add(std::make_unique<TDomain>(Template.DomainList.Count()));
        Domain->Title = ATitle;
        for (const QString& Question : AQuestions)
            Domain->DomainItemList.Add(std::make_unique<TDomainItem>(Domain->DomainItemList.Count()))->QuestionTxt =
                Question;
    }

    TTempHome Home;
    TQOVAObject Template;
    TResultFileController Results{10, Home.ConfigFilename()};
};

TEST_P(ScoresCsvTest, ReadsBackWithEveryFieldIntact)
{
    const QByteArray Csv = ScoresCsv(Template, Results, GetParam());
    // Checked on the raw bytes, since the utf-8-sig codec hides these leading bytes from the rows.
    ASSERT_TRUE(Csv.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> Rows = ReadWithPython(Csv, GetParam());
    // The unnamed phase has no columns, item numbers are domain.item counted from 1, and
    // unanswered scores and actions come out empty.
    const QList<QStringList> Expected{
        {"Domain", "Domain title", "Item", "Question", "Baseline", "Baseline - Action", "Final; \"2026\"",
         "Final; \"2026\" - Action", "Remark"},
        {"1", "Leadership, \"vision\"", "1.1", "Énoncé clair ?", "3", "Act, now", "4", "Keep on",
         "Déjà vu,\r\nsee \"notes\""},
        {"1", "Leadership, \"vision\"", "1.2", "Second", "", "", "", "", ""},
        {"2", "Équipe", "2.1", "Line one\nline two; end", "", "", "1", "", ""},
    };
    EXPECT_EQ(Rows, Expected);
}

INSTANTIATE_TEST_SUITE_P(Separators, ScoresCsvTest, ::testing::Values(QChar(u','), QChar(u';')));

TEST(CsvSeparatorTest, SemicolonWhereTheDecimalSeparatorIsAComma)
{
    const struct {
        QLocale::Language Language;
        QLocale::Territory Territory;
        QChar Separator;
    } Cases[] = {
        {QLocale::English, QLocale::UnitedStates, u','},
        {QLocale::English, QLocale::UnitedKingdom, u','},
        {QLocale::French, QLocale::France, u';'},
        {QLocale::German, QLocale::Germany, u';'},
        {QLocale::German, QLocale::Switzerland, u','},   // "." for decimals there
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(CsvSeparator(QLocale(Case.Language, Case.Territory)), Case.Separator)
            << QLocale(Case.Language, Case.Territory).name().toStdString();
}

} // namespace
