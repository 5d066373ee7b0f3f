/*
 * Installs itself as the message presenter while it lives, logs each message in order, and answers
 * from fields the test sets beforehand.
 */
#include "support/RecordingMessages.h"

TRecordingMessages::TRecordingMessages()
{
    SetMessagePresenter(this);
}

TRecordingMessages::~TRecordingMessages()
{
    SetMessagePresenter(nullptr);
}

bool TRecordingMessages::Present(TMessageKind AKind, const QString& AText)
{
    Messages.append({AKind, AText});
    // Messages other than confirmations are answered true.
    return AKind == TMessageKind::Confirmation ? ConfirmAnswer : true;
}

TSaveFailureAnswer TRecordingMessages::AskAfterFailedSave(const QString& AText)
{
    Messages.append({TMessageKind::Error, AText});
    return SaveFailureAnswers.isEmpty() ? TSaveFailureAnswer::Cancel : SaveFailureAnswers.takeFirst();
}
