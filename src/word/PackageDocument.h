#pragma once

#include "word/Automation.h"

#include <QString>

#include <functional>

class TQOVAObject;

namespace word {

struct TPackageInputs
{
    const TQOVAObject& QOVAObject;
    QString FullLanguageID;
    // The user's Documents folder, without a trailing "/".
    QString DocumentsFolder;
    // Brings the program's window to the front, after Word is made visible.
    std::function<void()> BringToFront;
};

enum class TPackageOutcome { WordNotFound, Saved, SaveFailed };

// ADocumentsFolder + "/Package-" + AFullLanguageID + ".docx".
QString PackageFilename(const QString& ADocumentsFolder, const QString& AFullLanguageID);

// Builds the blank questionnaire in Word (the running instance, else a new one), saves it
// as PackageFilename and shows Word. Messages: WordNotFound when Word cannot be reached;
// the file name and " ready" after the save; "Saving ", the file name, " failed: " and the
// reason when the save step fails. A failure while building throws (EAutomationError or EError):
// nothing is saved and Word stays hidden.
TPackageOutcome CreatePackage(TOleServer& AServer, const TPackageInputs& AInputs);

} // namespace word
