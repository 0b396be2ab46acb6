#include "cli/SavedAnswerFetch.h"

#include "sources/DownloadFile.h"
#include "sources/RateDocument.h"
#include "sources/SourceError.h"

using namespace Qt::StringLiterals;

CurrencyObjectList SavedAnswerFetch::fetchCentralBankRates(MagyarNemzetiBankObject &)
{
    return readRateDocument(m_answer);
}

void SavedAnswerFetch::fetchOTPTable(const QString &, DownloadFile &file)
{
    QFile &out = file.create();
    if (out.write(m_answer) != m_answer.size() || !out.flush())
        throw SourceError(u"A letöltési fájl nem írható (%1): %2"_s.arg(out.fileName(), out.errorString()));
    out.close();
}
