// The central bank's answer readers: readRateDocument on the bytes as a
// saved answer is read, and the service's path (SoapAnswer's result as
// text, then readRateDocument on that text), which must agree on an answer
// whose result is a plain rate document.

#include "FuzzCheck.h"
#include "sources/RateDocument.h"
#include "sources/SoapAnswer.h"
#include "sources/SourceError.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
struct Entry {
    QString code;
    quint16 unit;
    double buy, sell, middle;
    DateTime day;
    bool operator==(const Entry &) const = default;
};
using Entries = std::vector<Entry>;

// A list that already holds an entry: a reading appends after it and leaves
// it alone, and leaves the list as it was when it throws.
CurrencyObjectList startedList()
{
    CurrencyObjectList list;
    CurrencyObject first;
    first.fillWithData(u"XXX"_s, QString(), u"MNB"_s, DateTime(1), 4, 8, 8, 8);
    list.addCurrency(first);
    return list;
}

template<typename Input>
std::optional<Entries> read(const Input &input)
{
    CurrencyObjectList list = startedList();
    std::optional<Entries> entries;
    try {
        readRateDocument(input, list);
        entries.emplace();
    } catch (const SourceError &e) {
        FUZZ_CHECK(!e.message().isEmpty());
    }
    const CurrencyObject *first = list.getCurrency(0);
    FUZZ_CHECK(first && first->code() == u"XXX"_s && first->currencyUnit() == 4 && first->middle() == 2);
    if (!entries) {
        FUZZ_CHECK(list.listCount() == 1);
        return entries;
    }
    for (int i = 1; i < list.listCount(); ++i) {
        const CurrencyObject *o = list.getCurrency(i);
        // One rate per unit, finite, the same for buying, selling and middle.
        FUZZ_CHECK(std::isfinite(o->middle()));
        FUZZ_CHECK(o->buy() == o->middle() && o->sell() == o->middle());
        FUZZ_CHECK(o->day().value() == std::trunc(o->day().value()));
        entries->push_back({o->code(), o->currencyUnit(), o->buy(), o->sell(), o->middle(), o->day()});
    }
    FUZZ_CHECK(list.getCurrency(list.listCount()) == nullptr);
    return entries;
}

// The result text as MNBArfolyamServiceSoap hands it on, and whether it came
// through unchanged: QString replaces bytes that are no UTF-8, which can make
// a broken document whole ("<R\xA3te>" closed by "</R\xFFte>").
struct ServiceResult {
    QString text;
    bool exact;
};

// None when the answer has no result to give.
std::optional<ServiceResult> serviceResult(const QByteArray &bytes)
{
    SoapAnswer answer(bytes);
    if (!answer.isEnvelope())
        return std::nullopt;
    try {
        const char *raw = answer.result();
        QString text = QString::fromUtf8(raw);
        const bool exact = text.toUtf8() == QByteArrayView(raw);
        return ServiceResult{std::move(text), exact};
    } catch (const SourceError &) {
        return std::nullopt;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const std::optional<Entries> saved = read(bytes);
    if (saved)
        FUZZ_CHECK(saved->size() <= size);
    FUZZ_CHECK(read(bytes) == saved);

    SoapAnswer answer(bytes);
    if (const std::optional<QString> fault = answer.fault())
        FUZZ_CHECK(!fault->isEmpty() && !saved);

    if (const std::optional<ServiceResult> result = serviceResult(bytes)) {
        // A result that is itself an envelope is unwrapped once more by the
        // service's path only.
        if (!SoapAnswer(result->text.toUtf8()).isEnvelope()) {
            const std::optional<Entries> service = read(result->text);
            if (result->exact)
                FUZZ_CHECK(service == saved);
        }
    } else if (answer.isEnvelope()) {
        FUZZ_CHECK(!saved);
    }
    return 0;
}
