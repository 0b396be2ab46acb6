/*
 * Sends the exchange-rate service's SOAP 1.1 calls and returns the answer bytes. Each public
 * operation passes its name and parameters to call. call builds the envelope with requestBody and
 * posts it through the one HttpSession held for the object's life. It gathers the answer chunk by
 * chunk and turns a transfer failure or an HTTP error status into SourceError. A successful answer
 * is returned unparsed.
 */
#include "sources/MNBArfolyamServiceSoap.h"

#include "sources/SoapAnswer.h"
#include "sources/SourceError.h"
#include "sources/SourceMessages.h"

#include <pugixml.hpp>
#include <sstream>

using namespace Qt::StringLiterals;

namespace {

constexpr char ServiceNamespace[] = "http://www.mnb.hu/webservices/";

// Writes the envelope unindented (format_raw) after an XML declaration. The operation element
// carries the service namespace as its default, so the parameter elements, added in list order
// with their values as text, fall into that namespace too.
QByteArray requestBody(const QString &operation, const QList<std::pair<QString, QString>> &parameters)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node envelope = document.append_child("soap:Envelope");
    envelope.append_attribute("xmlns:soap") = "http://schemas.xmlsoap.org/soap/envelope/";
    pugi::xml_node call = envelope.append_child("soap:Body").append_child(operation.toUtf8().constData());
    call.append_attribute("xmlns") = ServiceNamespace;
    for (const auto &[name, value] : parameters)
        call.append_child(name.toUtf8().constData()).text() = value.toUtf8().constData();
    std::ostringstream out;
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

} // namespace

MNBArfolyamServiceSoap::MNBArfolyamServiceSoap(const QString &endpoint, const TransferSettings &settings)
    : m_endpoint(endpoint)
    , m_session(settings, std::nullopt)
{
}

QByteArray MNBArfolyamServiceSoap::getCurrentExchangeRates()
{
    return call(u"GetCurrentExchangeRates"_s, {});
}

QByteArray MNBArfolyamServiceSoap::getExchangeRates(const QString &startDate, const QString &endDate,
                                                    const QString &currencyNames)
{
    return call(u"GetExchangeRates"_s,
                {{u"startDate"_s, startDate}, {u"endDate"_s, endDate}, {u"currencyNames"_s, currencyNames}});
}

QByteArray MNBArfolyamServiceSoap::call(const QString &operation, const Parameters &parameters)
{
    // The SOAPAction header is the service namespace, then MNBArfolyamServiceSoap/ and the
    // operation name, all inside double quotes as SOAP 1.1 expects.
    const HttpRequest request{
        m_endpoint,
        {"Content-Type: text/xml; charset=utf-8",
         "SOAPAction: \"" + QByteArray(ServiceNamespace) + "MNBArfolyamServiceSoap/" + operation.toUtf8() + '"',
         // No "Expect: 100-continue" round trip before a large body.
         "Expect:"},
        requestBody(operation, parameters)};
    QByteArray bytes;
    HttpStatus status;
    try {
        // The lambda appends every chunk and returns true for each, so the whole answer ends up in
        // bytes.
        status = m_session.perform(request, [&bytes](long, QByteArrayView chunk) {
            bytes.append(chunk);
            return true;
        });
    } catch (const SourceError &e) {
        // Keeps the transfer's own message but wraps it with the endpoint, so the user sees which
        // service failed.
        throw SourceError(serviceUnreachableMessage(m_endpoint, e.message()));
    }
    // Any status of 300 or more fails, redirects included. A SOAP fault string in the body is
    // preferred over the bare status line.
    if (status.code >= 300) {
        // Only a failed call's answer is parsed here, for its fault string.
        if (const std::optional<QString> fault = SoapAnswer(bytes).fault())
            throw SourceError(*fault);
        throw SourceError(serviceErrorStatusMessage(m_endpoint, status.line));
    }
    return bytes;
}
