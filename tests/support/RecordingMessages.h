#pragma once

#include "core/MessageDialogs.h"

#include <QList>
#include <QString>

// Records every message while it lives and answers confirmations with ConfirmAnswer.
class TRecordingMessages final : public TMessagePresenter
{
public:
    struct TMessage {
        TMessageKind Kind;
        QString Text;
    };

    TRecordingMessages();
    ~TRecordingMessages() override;

    bool Present(TMessageKind AKind, const QString& AText) override;
    // Recorded as an error.
    TSaveFailureAnswer AskAfterFailedSave(const QString& AText) override;

    QList<TMessage> Messages;
    bool ConfirmAnswer = false;
    // Taken from the front, one per question; Cancel once they run out.
    QList<TSaveFailureAnswer> SaveFailureAnswers;
};
