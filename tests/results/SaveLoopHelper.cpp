// Saves the result file named on the command line over and over until it is killed,
// alternating two models that differ in organisation and in size. Prints "saving" once the
// file has been saved for the first time. A save that fails (a full disk) is passed over.
#include "core/Errors.h"
#include "results/ResultFileUnit.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

// Model "A" has 300 answers, model "B" 600, so that a mix of the two would show.
std::unique_ptr<TResultFileController> Model(const QString& AFilename, const QString& AName, int AAnswers)
{
    auto Controller = std::make_unique<TResultFileController>(10, AFilename);
    Controller->SetOrganization(AName);
    Controller->ScoreItemList().Clear();
    for (int Nr = 0; Nr < AAnswers; ++Nr) {
        TScoreItem* Item = Controller->ScoreItemList().Add(std::make_unique<TScoreItem>(Nr / 50, Nr % 50, 10));
        Item->Remark = AName + QStringLiteral(" remark ") + QString::number(Nr) + QString(200, u'.');
        Item->Scores[0] = 1 + Nr % 4;
    }
    return Controller;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication App(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <result file>\n", argv[0]);
        return 2;
    }
    const QString Filename = QString::fromLocal8Bit(argv[1]);
    const auto A = Model(Filename, QStringLiteral("A"), 300);
    const auto B = Model(Filename, QStringLiteral("B"), 600);
    for (long Nr = 0;; ++Nr) {
        try {
            (Nr % 2 == 0 ? A : B)->SaveXML();
        } catch (const EError&) {
            continue;
        }
        if (Nr == 0) {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
}
