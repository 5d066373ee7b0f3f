#pragma once

// The shipped English questionnaire answered in three rounds, for the tests that read the
// documents made from it with tools we did not write.

#include "results/ResultFileUnit.h"
#include "support/OutsideTools.h"
#include "support/RecordingMessages.h"
#include "support/TempHome.h"
#include "template/ReadInputTemplate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// "Acme Care" in the rounds Baseline, Progress and Final (the current one), with Ann and Bob;
// item I of domain D scores 1 + (D + I + round) % 4, and the second item of each domain has
// an action in the final round.
class TAnsweredQuestionnaireTest : public ::testing::Test
{
protected:
    TAnsweredQuestionnaireTest()
    {
        Reader.ReadTemplate(QStringLiteral(QOVA_TEMPLATES "/QOVA-en-English.xml"));
        TQOVAObject& Q = *Reader.QOVAObject();
        Q.GeneralRTFFilename = QStringLiteral(QOVA_TEMPLATES "/QOVA-en-General.rtf");

        Results.SetOrganization(QStringLiteral("Acme Care"));
        const char* const Names[] = {"Baseline", "Progress", "Final"};
        for (int J = 0; J < 3; ++J) {
            TPhaseItem& Phase = Results.PhaseArray()[size_t(J)];
            Phase.PhaseName = QString::fromLatin1(Names[J]);
            Phase.Date = QStringLiteral("2025-0%1-01").arg(J + 1);
            Phase.Participants = QStringLiteral("Ann, Bob");
        }
        Results.SetCurrentPhase(2);
        for (int D = 0; D < Q.DomainList.Count(); ++D)
            for (int I = 0; I < Q.DomainList[D]->DomainItemList.Count(); ++I) {
                TScoreItem* Item = Results.ScoreItemList().Add(std::make_unique<TScoreItem>(D, I, 10));
                for (int J = 0; J < 3; ++J)
                    Item->Scores[size_t(J)] = 1 + (D + I + J) % 4;
                if (I == 1)
                    Item->Actions[2] = QStringLiteral("Action for %1.%2").arg(D + 1).arg(I + 1);
            }
    }

    TTempHome Home;
    TRecordingMessages Messages;
    TReadInputTemplateController Reader;
    TResultFileController Results{10, Home.ConfigFilename()};
    QTemporaryDir Dir;
};
