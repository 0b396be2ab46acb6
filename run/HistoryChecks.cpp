/*
 * Checks a history request in a fixed order and returns the first failure, together with the field
 * to focus. There must be a ticked currency, both dates must be readable, the period must stay
 * within one year, it must not start before 2000, and neither end may be after today. Readability
 * is checked before any date rule, so a bad last day is reported even when the first day is also
 * out of range.
 */
#include "run/HistoryChecks.h"

#include "run/RunMessages.h"
#include "startup/Formats.h"

std::optional<HistoryCheckFailure> checkHistoryPeriod(int tickedCurrencies, const QString &fromText,
                                                      const QString &toText, const QDate &today)
{
    if (tickedCurrencies < 1)
        return HistoryCheckFailure{noHistoryCurrencyMessage(), HistoryField::CurrencyList};
    const auto from = readShortDate(fromText);
    if (!from)
        return HistoryCheckFailure{badFirstDayMessage(), HistoryField::FromDate};
    const auto to = readShortDate(toText);
    if (!to)
        return HistoryCheckFailure{badLastDayMessage(), HistoryField::ToDate};
    // A period that runs across a new year fails here and focuses the first day, even though the
    // last day lies in the other year.
    if (from->year() != to->year())
        return HistoryCheckFailure{periodAcrossYearsMessage(), HistoryField::FromDate};
    if (from->year() < 2000)
        return HistoryCheckFailure{periodBefore2000Message(), HistoryField::FromDate};
    if (*from > today || *to > today)
        return HistoryCheckFailure{periodAfterTodayMessage(), HistoryField::FromDate};
    return std::nullopt;
}
