/*
 * Tests two helpers. Utf8 turns a QString into UTF-8 and XmlCharacters filters it for writing.
 * DocumentLanguage builds a document language tag from a template's language ID and a locale.
 */
#include "word/WordSteps.h"

#include "word/DocxWriter.h"

#include <gtest/gtest.h>

using namespace word;

namespace {

// Lone high or low surrogates must not become '?' in Utf8 and are dropped by XmlCharacters. A
// proper pair, and é, still come out as their UTF-8 bytes.
TEST(TUtf8Test, AnUnpairedSurrogateReachesTheEngineAsNothingItCanWriteAndIsDropped)
{
    const QChar High(char16_t(0xD83D));
    const QChar Low(char16_t(0xDE00));
    struct TCase {
        QString Text;
        std::string Written;
    };
    const TCase Cases[] = {
        {QStringLiteral("Acme ") + High + QStringLiteral("Care"), "Acme Care"},
        {Low + QStringLiteral("Acme") + High, "Acme"},
        {QString(Low) + High, ""},
        {QStringLiteral("Caf\u00e9 ") + High + Low, "Caf\xC3\xA9 \xF0\x9F\x98\x80"},
    };
    for (const TCase& Case : Cases) {
        const std::string Text = Utf8(Case.Text);
        EXPECT_EQ(Text.find('?'), std::string::npos) << Text;
        EXPECT_EQ(XmlCharacters(Text), Case.Written) << Text;
    }
}

// The cases expect the two-letter code before any '-' in lower case. The locale's region is added
// only when that locale speaks the same language. An empty prefix, or one that is not two letters,
// yields an empty result.
TEST(TDocumentLanguageTest, TheTemplatesLanguageWithTheRegionOfALocaleThatSpeaksIt)
{
    struct TCase {
        const char* FullLanguageID;
        const char* Locale;
        const char* Expected;
    };
    const TCase Cases[] = {
        {"fr-Francais", "fr_BE", "fr-BE"},
        {"fr-Francais", "de_DE", "fr"},
        {"en-English", "fr_BE", "en"},
        {"en-English", "en_US", "en-US"},
        {"en-English", "C", "en"},
        {"nl", "nl_NL", "nl-NL"},
        {"FR-Francais", "fr_FR", "fr-FR"},
        {"", "fr_FR", ""},
        {"Francais", "fr_FR", ""},
        {"f-x", "fr_FR", ""},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(DocumentLanguage(QString::fromLatin1(Case.FullLanguageID), QLocale(QString::fromLatin1(Case.Locale))),
                  QString::fromLatin1(Case.Expected))
            << Case.FullLanguageID << " " << Case.Locale;
}

} // namespace
