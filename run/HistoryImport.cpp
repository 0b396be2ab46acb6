/*
 * Writes a downloaded central bank history. Every list entry is screened into a candidate keyed by
 * its place in the list. Same-day repeats of a code are then merged or held back, and only after
 * that is the JumpGuard built from the stored rates. Jumps are settled, entries gain cross and
 * reversed rates, and they are written in batches that move the progress bar once per list place.
 * Skips and holds go through ImportSteps, which writeThenFinish wraps around the whole write.
 */
#include "run/RateImport.h"

#include "export/RateRows.h"
#include "export/WorkingDays.h"
#include "run/ImportCandidates.h"
#include "run/ImportSteps.h"
#include "run/RateSession.h"
#include "run/RunChoices.h"
#include "run/RunMessages.h"
#include "run/RunView.h"
#include "sources/BankCatalogue.h"

#include <QHash>
#include <QMap>
#include <algorithm>

namespace {

// The entry as a candidate when it passes the rules; skipped or held back
// when it does not.
std::optional<Candidate> candidateOf(const CurrencyObject &o, const std::optional<RateSession::HistoryRequest> &request,
                                     int dayOffset, ImportSteps &steps)
{
    // The rules run in order. A zero rate is skipped as incomplete, before any value check, and
    // only a rate that passes the value rules is compared with the request.
    if (o.sell() == 0 || o.buy() == 0 || o.middle() == 0)
        steps.skip(o.code(), o.day(), false);
    else if (const auto problem = valueProblem(o.code(), o.currencyUnit(), o.sell(), o.buy(), o.middle()))
        steps.hold({o.code(), o.day(), *problem});
    else if (!request || !request->codes.contains(o.code().toUpper()))
        steps.hold({o.code(), o.day(), notAskedProblem()});
    else if (o.day().isZero())
        steps.skip(o.code(), o.day(), true);
    else if (const auto outside = periodProblem(o.day().date(), request->first, request->last))
        steps.hold({o.code(), o.day(), *outside});
    else
        return Candidate{o.code(), o.day(), rateWriteDate(o.day(), dayOffset).toDateTime(),
                         o.sell(), o.buy(), o.middle()};
    return std::nullopt;
}

// The entries that pass the rules, by their place in the list.
QMap<int, Candidate> historyCandidates(const RunChoices &choices, const RateSession &session, ImportSteps &steps)
{
    const CurrencyObjectList &list = session.currencyObjectList;
    QMap<int, Candidate> candidates;
    // The map is keyed by list place, so later stages keep the download's order.
    for (int i = 0; i < list.listCount(); ++i) {
        if (auto candidate = candidateOf(*list.getCurrency(i), session.historyRequest, choices.dayOffset, steps))
            candidates.insert(i, *candidate);
    }
    return candidates;
}

// The place of the first of a day's candidates of one code whose rates
// differ from the first one's; none when they all agree.
std::optional<int> firstDifferent(const QMap<int, Candidate> &candidates, const QList<int> &places)
{
    // The list of places is never empty, since each one is built by appending at least one key.
    const Candidate first = candidates.value(places.first());
    const auto different = std::find_if(places.begin() + 1, places.end(), [&](int place) {
        const Candidate other = candidates.value(place);
        return other.sale != first.sale || other.buy != first.buy || other.middle != first.middle;
    });
    if (different == places.end())
        return std::nullopt;
    return *different;
}

// A code twice on one day: the same rates count once, different ones are
// both held back.
void dropSameDayDuplicates(QMap<int, Candidate> &candidates, ImportSteps &steps)
{
    // The key is the day's value with the code in upper case, so "usd" and "USD" on one day fall
    // in one group.
    QHash<std::pair<double, QString>, QList<int>> sameDay;
    for (auto c = candidates.cbegin(); c != candidates.cend(); ++c)
        sameDay[{c->day.value(), c->code.toUpper()}].append(c.key());
    // Places are appended in ascending map order, so the first place in a group is the earliest
    // entry in the list.
    for (const QList<int> &places : std::as_const(sameDay)) {
        const Candidate first = candidates.value(places.first());
        if (const auto different = firstDifferent(candidates, places)) {
            const QString problem = duplicateProblem(first.middle, candidates.value(*different).middle);
            // Every entry of the group is held back under the first entry's day, naming the first
            // middle and the first differing middle.
            for (const int place : places) {
                steps.hold({candidates.value(place).code, first.day, problem});
                candidates.remove(place);
            }
        } else {
            // The rates agree, so the earliest entry is kept and the rest are dropped silently.
            for (const int place : places.mid(1))
                candidates.remove(place);
        }
    }
}

// The entries to write, by their place in the list. The book-keeping
// currency's middle of each day is the first entry's that is written.
QMap<int, RateEntry> historyEntries(const QMap<int, Candidate> &candidates, const RunChoices &choices,
                                    const QString &book)
{
    // For each day only the first book-keeping candidate in list order sets the middle; later ones
    // on the same day are ignored.
    QHash<double, double> bookMiddles;
    for (const Candidate &candidate : candidates) {
        if (candidate.code.toUpper() == book && !bookMiddles.contains(candidate.day.value()))
            bookMiddles.insert(candidate.day.value(), candidate.middle);
    }
    QMap<int, RateEntry> entries;
    for (auto c = candidates.cbegin(); c != candidates.cend(); ++c) {
        RateEntry entry = entryOf(*c);
        const double bookMiddle = bookMiddles.value(c->day.value(), 0);
        if (bookMiddle != 0 && choices.createCrossRates && c->code.toUpper() != book)
            entry.crossRate = c->middle / bookMiddle;
        // The reversed rate is given to every entry, the book-keeping currency's own included.
        if (choices.createReversedRates)
            entry.reversedRate = 1 / c->middle;
        entries.insert(c.key(), entry);
    }
    return entries;
}

// The entries up to each commit (after places 0, 100, 200 …) go to the
// database together; the progress bar moves one step per place, written or
// not.
void writeInBatches(RateRows &rows, const QMap<int, RateEntry> &entries, int count, ImportSteps &steps, RunView &view)
{
    // The progress bar covers every list place, not just the places that are written.
    view.showProgress(count);
    QList<RateEntry> batch;
    int batchStart = 0;
    for (int i = 0; i < count; ++i) {
        if (const auto found = entries.constFind(i); found != entries.cend())
            batch << *found;
        // The batch is flushed at each multiple of BatchSize and at the last place. With a
        // BatchSize of 100 and 250 places, flushes fall at 0, 100, 200 and 249.
        if (i % RateRows::BatchSize != 0 && i != count - 1)
            continue;
        steps.write(rows, batch);
        batch.clear();
        // Only a flush on a multiple commits, so the final flush at 249 is written without a
        // commit here.
        if (i % RateRows::BatchSize == 0)
            steps.commitBatch(rows);
        // The bar catches up to place i, one step for each place since the last flush.
        for (; batchStart <= i; ++batchStart)
            view.advanceProgress();
        view.processMessages();
    }
}

// Steps 2 to 4 of a history run.
void writeHistory(const RunChoices &choices, RunView &view, const RateSession &session, ImportSteps &steps,
                  const BankInfo &bank)
{
    SuiteConnection &db = steps.connection();
    const SuiteCurrencies suite = steps.setUp(bank);
    const QString bankCode = bankCodeOfRun(choices);
    QMap<int, Candidate> candidates = historyCandidates(choices, session, steps);
    dropSameDayDuplicates(candidates, steps);
    // The guard is built only after duplicates are dropped, so held-back pairs never reach the
    // stored-rate lookup.
    JumpGuard guard(session.checks.maxDailyChange, storedBefore(db, bankCode, candidates.values()));
    steps.endSetUp();

    settleJumps(candidates, guard, choices, view, steps);
    const std::optional<RateSession::HistoryRequest> &request = session.historyRequest;
    // The warning appears when cross rates are wanted for a book-keeping currency that the request
    // did not ask for.
    if (choices.createCrossRates && suite.book != Forint && (!request || !request->codes.contains(suite.book)))
        view.showWarning(unknownBookCurrencyWarning(suite.book));

    RateRows rows(db, RateRowKey::Day, bankCode, bank.code, suite.book);
    steps.beginRows(rows);
    // The count is the whole list's length, so the progress also steps past entries that were
    // skipped or held back.
    writeInBatches(rows, historyEntries(candidates, choices, suite.book), session.currencyObjectList.listCount(), steps,
                   view);
    rows.deleteUndatedRows();
}

} // namespace

ImportResult writeHistoricalRates(const RunChoices &choices, RunView &view, const RateSession &session,
                                  const ConnectionSettings &settings)
{
    ImportResult result;
    // A history run always uses the central bank entry, whatever bank the choices name.
    const BankInfo *bank = bankAt(MNBBankIndex);
    ImportSteps steps(view, result, choices.simulate);
    if (!steps.connect(settings))
        return result;
    steps.writeThenFinish([&] { writeHistory(choices, view, session, steps, *bank); });
    return result;
}
