#pragma once

#include "sources/HttpSession.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// The central bank's exchange-rate web service, SOAP 1.1 over HTTP POST.
// The proxy is the system's own: the usual proxy environment variables.
// Every operation returns the answer's bytes as they came, unparsed: the
// reader of the rates parses them once, in place. It throws SourceError when
// the call fails: no answer, or an HTTP error status (a SOAP fault's string
// is then the message). A fault sent with success, or an answer that is not
// XML, is found by the reader.
class MNBArfolyamServiceSoap {
public:
    MNBArfolyamServiceSoap(const QString &endpoint, const TransferSettings &settings);

    QByteArray getCurrentExchangeRates();
    // Dates written "yyyy-mm-dd"; currencyNames comma-separated codes, e.g.
    // "EUR,USD".
    QByteArray getExchangeRates(const QString &startDate, const QString &endDate, const QString &currencyNames);

private:
    using Parameters = QList<std::pair<QString, QString>>;
    QByteArray call(const QString &operation, const Parameters &parameters);

    QString m_endpoint;
    HttpSession m_session;
};
