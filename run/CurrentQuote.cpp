/*
 * Finds one currency code in the session's download for the chosen bank, then judges whether its
 * current rate may be written. quoteOf chooses the central bank list or the OTP records by bank
 * index and walks every entry, so a later match overrides an earlier one. currentProblem reports a
 * duplicate first, then a bad value, and only for the central bank a rate day that does not fit
 * the fetch day.
 */
#include "run/CurrentQuote.h"

#include "run/RateChecks.h"
#include "run/RateSession.h"
#include "run/RunChoices.h"
#include "run/RunMessages.h"
#include "sources/BankCatalogue.h"

namespace {

bool sameRates(const CurrencyObject &a, const CurrencyObject &b)
{
    return a.sell() == b.sell() && a.buy() == b.buy() && a.middle() == b.middle();
}

void centralBankQuote(Quote &quote, const QString &wanted, const CurrencyObjectList &list)
{
    const CurrencyObject *first = nullptr;
    for (int i = 0; i < list.listCount(); ++i) {
        const CurrencyObject *o = list.getCurrency(i);
        // The date is set before the code test, so it ends as the list's last entry's date,
        // whether or not that entry matched.
        quote.date = o->day();
        if (o->code().toUpper() != wanted)
            continue;
        if (!first)
            first = o;
        else if (!quote.duplicate && !sameRates(*o, *first))
            quote.duplicate = duplicateProblem(first->middle(), o->middle());
        quote.listed = true;
        quote.sourceCode = o->code();
        quote.unit = o->currencyUnit();
        quote.sale = o->sell();
        quote.buy = o->buy();
        quote.middle = o->middle();
    }
}

void otpQuote(Quote &quote, const QString &wanted, const RunChoices &choices, const QVector<OTPCurrencyRecord> &records)
{
    for (const OTPCurrencyRecord &r : records) {
        quote.date = r.dateTime;
        if (r.code.toUpper() != wanted)
            continue;
        const RatePair pair = otpRatePair(r, choices.rateTypeIndex, choices.onlyMiddleRate);
        quote.listed = true;
        quote.sourceCode = r.code;
        quote.unit = r.priceQty;
        quote.sale = pair.sell;
        quote.buy = pair.buy;
        // The middle is divided by priceQty here, while sell and buy come already chosen from
        // otpRatePair.
        quote.middle = r.middle / r.priceQty;
    }
}

} // namespace

Quote quoteOf(const QString &code, const RunChoices &choices, const RateSession &session)
{
    Quote quote;
    // Any other bank index leaves the default Quote, which is unlisted and dated today.
    if (choices.bankIndex == MNBBankIndex)
        centralBankQuote(quote, code.toUpper(), session.currencyObjectList);
    else if (choices.bankIndex == OTPBankIndex)
        otpQuote(quote, code.toUpper(), choices, session.currencyList);
    return quote;
}

std::optional<QString> currentProblem(const Quote &quote, const RunChoices &choices, const RateSession &session)
{
    if (quote.duplicate)
        return quote.duplicate;
    if (const auto problem = valueProblem(quote.sourceCode, quote.unit, quote.sale, quote.buy, quote.middle))
        return problem;
    // OTP Bank's table keeps its own rule: a table not of today is undated.
    if (choices.bankIndex == MNBBankIndex && !quote.date.isZero())
        return currentDayProblem(quote.date.date(), session.fetchedOn);
    return std::nullopt;
}
