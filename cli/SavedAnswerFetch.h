#pragma once

#include "run/RateFetch.h"

#include <QByteArray>

// The current rates read from a saved answer instead of the network.
class SavedAnswerFetch : public RateFetch {
public:
    explicit SavedAnswerFetch(QByteArray answer)
        : m_answer(std::move(answer))
    {
    }
    CurrencyObjectList fetchCentralBankRates(MagyarNemzetiBankObject &client) override;
    // Puts the saved table into the download file, so that it is read
    // exactly as a download would be.
    void fetchOTPTable(const QString &address, DownloadFile &file) override;

private:
    QByteArray m_answer;
};
