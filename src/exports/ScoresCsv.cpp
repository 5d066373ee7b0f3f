/*
 * Writes the template's items and the results' scores as CSV text. A header row comes first, then
 * one row per item. Each item row is given two columns for each round whose name is not blank.
 * Each field is quoted only where needed, rows end in CR LF, and the text is returned as UTF-8
 * with a byte-order mark.
 */
#include "exports/ScoresCsv.h"

#include "results/ResultFileUnit.h"
#include "template/ReadInputTemplate.h"
#include "word/WordSteps.h"

#include <QLocale>
#include <QStringList>

namespace {

QString Field(const QString& AText, QChar ASeparator)
{
    const bool Quoted = AText.contains(ASeparator) || AText.contains(u'"') || AText.contains(u'\n') ||
                        AText.contains(u'\r');
    if (!Quoted)
        return AText;
    // Example: say "hi" becomes "say ""hi""". Each quote is doubled and the field is enclosed in
    // quotes.
    return u'"' + QString(AText).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// The rounds that carry a name, in their order.
std::vector<int> NamedRounds(const TResultFileController& AResults)
{
    std::vector<int> Rounds;
    for (int I = 0; I < int(AResults.PhaseArray().size()); ++I)
        if (!word::TrimBlanks(AResults.PhaseArray()[size_t(I)].PhaseName).isEmpty())
            Rounds.push_back(I);
    return Rounds;
}

} // namespace

QChar CsvSeparator(const QLocale& ALocale)
{
    // A spreadsheet whose locale writes decimals with a comma cannot also use the comma between
    // fields, so ';' is chosen there.
    return ALocale.decimalPoint() == QStringLiteral(",") ? u';' : u',';
}

QByteArray ScoresCsv(const TQOVAObject& ATemplate, const TResultFileController& AResults, QChar ASeparator)
{
    const std::vector<int> Rounds = NamedRounds(AResults);
    const TScoreIndex Scores(AResults.ScoreItemList());
    QString Text;
    auto AddRow = [&](const QStringList& AFields) {
        QStringList Fields;
        for (const QString& F : AFields)
            Fields << Field(F, ASeparator);
        Text += Fields.join(ASeparator) + QStringLiteral("\r\n");
    };

    // Column labels come from the template's texts, so the header follows the template's language.
    QStringList Header{ATemplate.CsvDomainTxt, ATemplate.CsvDomainTitleTxt, ATemplate.CsvItemTxt,
                       ATemplate.CsvQuestionTxt};
    for (int Round : Rounds) {
        const QString Name = word::TrimBlanks(AResults.PhaseArray()[size_t(Round)].PhaseName);
        Header << Name << Name + QStringLiteral(" - ") + ATemplate.ActionTxt;
    }
    Header << ATemplate.RemarkTxt;
    AddRow(Header);

    for (int D = 0; D < ATemplate.DomainList.Count(); ++D) {
        const TDomain& Domain = *ATemplate.DomainList[D];
        for (int K = 0; K < Domain.DomainItemList.Count(); ++K) {
            // D is the domain's position in the list. An item with no recorded answers gives empty
            // score, action and remark fields.
            const TScoreItem* Item = Scores.Find(D, K);
            QStringList Row{QString::number(Domain.DomainNr), Domain.Title,
                            QStringLiteral("%1.%2").arg(Domain.DomainNr).arg(K + 1),
                            Domain.DomainItemList[K]->QuestionTxt};
            for (int Round : Rounds) {
                // A score of 0 counts as unanswered and is written as an empty field. at() throws
                // when the item holds fewer scores than the round's index.
                const int Score = Item ? Item->Scores.at(size_t(Round)) : 0;
                Row << (Score > 0 ? QString::number(Score) : QString())
                    << (Item ? Item->Actions.value(Round) : QString());
            }
            Row << (Item ? Item->Remark : QString());
            AddRow(Row);
        }
    }
    // Prepends the UTF-8 byte-order mark so that a spreadsheet reads the text as UTF-8.
    return QByteArrayLiteral("\xEF\xBB\xBF") + Text.toUtf8();
}
