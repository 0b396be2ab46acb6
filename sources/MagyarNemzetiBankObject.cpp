/*
 * Adapts the SOAP client to the rest of the program. Dates become yyyy-MM-dd text, and each raw
 * answer is parsed by readServiceAnswer, which also throws on a fault, a bare document or a
 * missing result.
 */
#include "sources/MagyarNemzetiBankObject.h"

#include "sources/RateDocument.h"

using namespace Qt::StringLiterals;

MagyarNemzetiBankObject::MagyarNemzetiBankObject(const QString &endpoint, const TransferSettings &settings)
    : m_api(endpoint, settings)
{
}

CurrencyObjectList MagyarNemzetiBankObject::getCurrentExchangeRates()
{
    return readServiceAnswer(m_api.getCurrentExchangeRates());
}

CurrencyObjectList MagyarNemzetiBankObject::getExchangeRates(const QDate &startDate, const QDate &endDate,
                                                             const QString &currencies)
{
    return readServiceAnswer(
        m_api.getExchangeRates(startDate.toString(u"yyyy-MM-dd"_s), endDate.toString(u"yyyy-MM-dd"_s), currencies));
}
