// The central bank's answer readers: readRateDocument on the bytes as a
// saved answer is read, and readServiceAnswer as the service's answer is,
// which must agree on every envelope.

#include "FuzzCheck.h"
#include "sources/RateDocument.h"
#include "sources/SoapAnswer.h"
#include "sources/SourceError.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {
struct Entry {
    QString code;
    quint16 unit;
    double buy, sell, middle;
    DateTime day;
    bool operator==(const Entry &) const = default;
};
using Entries = std::vector<Entry>;

// None when the reader throws, which it must do with words for the user.
template<typename Reader>
std::optional<Entries> read(Reader reader, const QByteArray &bytes)
{
    std::optional<CurrencyObjectList> list;
    try {
        list = reader(bytes);
    } catch (const SourceError &e) {
        FUZZ_CHECK(!e.message().isEmpty());
        return std::nullopt;
    }
    Entries entries;
    for (int i = 0; i < list->listCount(); ++i) {
        const CurrencyObject *o = list->getCurrency(i);
        // One rate per unit, finite, the same for buying, selling and middle.
        FUZZ_CHECK(std::isfinite(o->middle()));
        FUZZ_CHECK(o->buy() == o->middle() && o->sell() == o->middle());
        FUZZ_CHECK(o->day().value() == std::trunc(o->day().value()));
        entries.push_back({o->code(), o->currencyUnit(), o->buy(), o->sell(), o->middle(), o->day()});
    }
    FUZZ_CHECK(list->getCurrency(list->listCount()) == nullptr);
    return entries;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const std::optional<Entries> saved = read(readRateDocument, bytes);
    if (saved)
        FUZZ_CHECK(saved->size() <= size);
    FUZZ_CHECK(read(readRateDocument, bytes) == saved);

    const SoapAnswer answer(bytes);
    if (const std::optional<QString> fault = answer.fault())
        FUZZ_CHECK(!fault->isEmpty() && !saved);

    // The service's answer is read as a saved one is, and only an envelope
    // is one.
    const std::optional<Entries> service = read(readServiceAnswer, bytes);
    FUZZ_CHECK(service == (answer.isEnvelope() ? saved : std::nullopt));
    return 0;
}
