#pragma once

#include "sources/DownloadClient.h"
#include "sources/DownloadFile.h"
#include "sources/MagyarNemzetiBankObject.h"
#include "sources/OTPRateTable.h"
#include "startup/SettingsFile.h"

#include <QDate>
#include <QStringList>
#include <QVector>
#include <optional>

// What the wizard keeps for a run: the two clients, the download file, OTP
// Bank's samples, and the rates of the last fetch, which the next fetch
// replaces.
struct RateSession {
    RateSession(const SourceSettings &sources, const ProxySettings &proxy, const TransferSettings &transfer);

    DownloadClient httpClient;
    MagyarNemzetiBankObject magyarNemzetiBankObject;
    DownloadFile downloadFile;
    QString otpBaseUrl;
    CurrencySampleList otpCurrencySampleList;
    QVector<OTPCurrencyRecord> currencyList;
    CurrencyObjectList currencyObjectList;
    bool currencyRatesCurrent = true;

    // What the last fetch asked for, and on what day: the writers hold back
    // an answer's rates that were not asked for.
    QDate fetchedOn;
    struct HistoryRequest {
        QDate first;
        QDate last;
        // In upper case.
        QStringList codes;
    };
    std::optional<HistoryRequest> historyRequest;

    // How far the writers trust a rate (the settings file's "Checks").
    CheckSettings checks;
};

// The transfer settings the settings file asks for.
TransferSettings transferSettings(const SourceSettings &sources);
