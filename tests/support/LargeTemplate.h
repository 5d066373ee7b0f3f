/*
 * Builds the XML text of a large questionnaire template in memory, domain by domain, each with
 * LargeItemCount items of four choices; tests can check what is read back against the shared count
 * constants.
 */
#pragma once

#include <QByteArray>

constexpr int LargeDomainCount = 20;
constexpr int LargeItemCount = 50;

// A template of 20 domains with 50 items each: 1,000 questions of four choices.
inline QByteArray LargeTemplate()
{
    QByteArray Xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qova><common><title>Bench</title></common><domains>";
    for (int D = 0; D < LargeDomainCount; ++D) {
        Xml += "<domain><title>Domain " + QByteArray::number(D) + "</title><description>A domain</description>"
               "<rgbcolor>10,20,30</rgbcolor><items>";
        for (int I = 0; I < LargeItemCount; ++I) {
            // Question texts repeat in every domain and are told apart only by their domain's
            // title.
            Xml += "<item><question>How well does the organisation handle matter " + QByteArray::number(I) +
                   "?</question><choices>";
            for (int C = 1; C <= 4; ++C)
                Xml += "<choice>Level " + QByteArray::number(C) + " of maturity for this matter</choice>";
            Xml += "</choices></item>";
        }
        Xml += "</items></domain>";
    }
    return Xml + "</domains></qova>";
}
