#pragma once

#include "rates/CurrencyObjects.h"
#include "sources/MNBArfolyamServiceSoap.h"

#include <QDate>
#include <QString>

// The wizard's client of the central bank: calls the rate operations and
// returns the rates each answers. Errors of the call or of the answer
// propagate as SourceError.
class MagyarNemzetiBankObject {
public:
    MagyarNemzetiBankObject(const QString &endpoint, const TransferSettings &settings);

    CurrencyObjectList getCurrentExchangeRates();
    // currencies: comma-separated codes, e.g. "EUR,USD".
    CurrencyObjectList getExchangeRates(const QDate &startDate, const QDate &endDate, const QString &currencies);

private:
    MNBArfolyamServiceSoap m_api;
};
