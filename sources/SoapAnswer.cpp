/*
 * Parses an answer once into its own pugixml document and answers questions about it: whether it
 * is XML, whether its root is a SOAP Envelope, its fault string, and where its result text lies.
 * Elements are matched by local name, so any namespace prefix is accepted.
 */
#include "sources/SoapAnswer.h"

#include "sources/AnswerXml.h"
#include "sources/SourceError.h"
#include "sources/SourceMessages.h"

namespace {
pugi::xml_node body(const pugi::xml_node &envelope)
{
    return childByLocalName(envelope, "Body");
}
} // namespace

SoapAnswer::SoapAnswer(const QByteArray &bytes)
    : m_parsed(m_document.load_buffer(bytes.constData(), size_t(bytes.size()), AnswerParseFlags, pugi::encoding_utf8))
{
}

bool SoapAnswer::isEnvelope() const
{
    return isXml() && hasLocalName(root(), "Envelope");
}

// Gives no fault unless the root is an Envelope whose Body holds a Fault. A Fault with a blank
// faultstring still counts and gets a generic message.
std::optional<QString> SoapAnswer::fault() const
{
    if (!isEnvelope())
        return std::nullopt;
    const pugi::xml_node fault = childByLocalName(body(root()), "Fault");
    if (!fault)
        return std::nullopt;
    const QString text = textOf(childByLocalName(fault, "faultstring")).trimmed();
    return text.isEmpty() ? faultWithoutReasonMessage() : text;
}

void SoapAnswer::requireXml() const
{
    if (!isXml())
        throw SourceError(unreadableXmlMessage(m_parsed));
}

char *SoapAnswer::result()
{
    requireXml();
    if (const std::optional<QString> text = fault())
        throw SourceError(*text);
    for (pugi::xml_node response : body(root()).children()) {
        if (response.type() != pugi::node_element)
            continue;
        for (pugi::xml_node result : response.children()) {
            // The first element child of the Body's elements whose local name ends in Result is
            // taken, e.g. GetExchangeRatesResult.
            if (result.type() != pugi::node_element || !localName(result).ends_with("Result"))
                continue;
            // One piece of text is used where it lies. Several (text and
            // CDATA) are joined; none gives an empty result, not pugixml's
            // shared constant.
            const pugi::xml_node text = result.first_child();
            const bool single =
                text && !text.next_sibling() && (text.type() == pugi::node_pcdata || text.type() == pugi::node_cdata);
            // The pointer is into the document's own buffer: it stays valid while this object
            // lives, and the caller may parse it in place.
            if (single)
                return const_cast<char *>(text.value());
            // m_joined keeps the joined text alive, and a later call replaces it.
            m_joined = textOf(result).toUtf8();
            return m_joined.data();
        }
    }
    throw SourceError(missingResultMessage());
}
