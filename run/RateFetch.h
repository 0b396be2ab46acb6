#pragma once

#include "rates/CurrencyObjects.h"

#include <QString>

class DownloadClient;
class DownloadFile;
class MagyarNemzetiBankObject;

// Where the current rates come from: the network, or a saved answer. Both
// throw SourceError, its message meant for the user as it stands.
class RateFetch {
public:
    virtual ~RateFetch() = default;
    virtual CurrencyObjectList fetchCentralBankRates(MagyarNemzetiBankObject &client) = 0;
    // Puts OTP Bank's table into the download file; what arrived before a
    // failure stays there.
    virtual void fetchOTPTable(const QString &address, DownloadFile &file) = 0;
};

class NetworkRateFetch : public RateFetch {
public:
    explicit NetworkRateFetch(DownloadClient &http)
        : m_http(http)
    {
    }
    CurrencyObjectList fetchCentralBankRates(MagyarNemzetiBankObject &client) override;
    void fetchOTPTable(const QString &address, DownloadFile &file) override;

private:
    DownloadClient &m_http;
};
