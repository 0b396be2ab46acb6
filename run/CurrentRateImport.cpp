#include "run/RateImport.h"

#include "export/RateRows.h"
#include "export/SuiteLookups.h"
#include "export/WorkingDays.h"
#include "run/CurrentQuote.h"
#include "run/ImportCandidates.h"
#include "run/ImportSteps.h"
#include "run/RateSession.h"
#include "run/RunChoices.h"
#include "run/RunMessages.h"
#include "run/RunView.h"
#include "sources/BankCatalogue.h"

#include <algorithm>

namespace {

// The codes the user ticked, in the order of the download; each OTP code
// once.
QStringList tickedCodes(const RunChoices &choices, const RateSession &session)
{
    QStringList sourceCodes;
    if (choices.bankIndex == MNBBankIndex) {
        const CurrencyObjectList &list = session.currencyObjectList;
        for (int i = 0; i < list.listCount(); ++i)
            sourceCodes << list.getCurrency(i)->code();
    } else {
        for (const OTPCurrencyRecord &r : session.currencyList)
            sourceCodes << r.code;
    }
    QStringList ticked;
    for (const QString &code : std::as_const(sourceCodes)) {
        if (!choices.tickedCodes.contains(code))
            continue;
        if (choices.bankIndex == MNBBankIndex || !ticked.contains(code))
            ticked << code;
    }
    return ticked;
}

// The ticked codes the suite does not know yet; a code the rules hold back
// is not created either.
void createTickedCurrencies(ImportSteps &steps, const QStringList &ticked, const QStringList &existing)
{
    for (const QString &code : ticked) {
        if (!existing.contains(code) && !valueProblem(code, 1, 1, 1, 1))
            steps.createCurrency(code.toUpper(), code.toLower());
    }
}

// The codes that pass the rules, each code once; the rest are skipped or
// held back.
QList<Candidate> currentCandidates(const RunChoices &choices, const RateSession &session, ImportSteps &steps,
                                   const QStringList &codes)
{
    QList<Candidate> candidates;
    QStringList walked;
    for (const QString &code : codes) {
        if (code.isEmpty() || code.toUpper() == Forint || walked.contains(code))
            continue;
        walked << code;
        const Quote quote = quoteOf(code, choices, session);
        if (!quote.listed || !quote.complete()) {
            steps.skip(code, quote.date, false);
        } else if (const auto problem = currentProblem(quote, choices, session)) {
            steps.hold({code, quote.date, *problem});
        } else if (quote.date.isZero()) {
            // Written, such a rate would land on 1900-01-02.
            steps.skip(code, quote.date, true);
        } else {
            candidates << Candidate{code,       quote.date, rateWriteDate(quote.date, choices.dayOffset).toDateTime(),
                                    quote.sale, quote.buy,  quote.middle};
        }
    }
    return candidates;
}

// The book-keeping currency's middle per unit, when the download gives one
// that may be written; 0 when not. OTP Bank's is its last record's, as its
// rates are. One whose own rate was held back prices nothing.
double bookMiddleOf(const Quote &bookQuote, const QString &book, const QList<HeldRate> &heldJumps,
                    const RunChoices &choices, const RateSession &session)
{
    const bool held = std::any_of(heldJumps.begin(), heldJumps.end(),
                                  [&](const HeldRate &jump) { return jump.code.toUpper() == book; });
    if (bookQuote.listed && !held && !currentProblem(bookQuote, choices, session) && bookQuote.complete()
        && !bookQuote.date.isZero())
        return bookQuote.middle;
    return 0;
}

QList<RateEntry> currentEntries(const QList<Candidate> &candidates, const RunChoices &choices, const QString &book,
                                double bookMiddle)
{
    QList<RateEntry> entries;
    for (const Candidate &candidate : candidates) {
        RateEntry entry = entryOf(candidate);
        if (bookMiddle != 0 && choices.createCrossRates && candidate.code.toUpper() != book)
            entry.crossRate = candidate.middle / bookMiddle;
        if (choices.createReversedRates && candidate.code.toUpper() != book)
            entry.reversedRate = 1 / candidate.middle;
        entries << entry;
    }
    return entries;
}

// Steps 2 to 4 of a current run.
void writeCurrent(const RunChoices &choices, RunView &view, const RateSession &session, ImportSteps &steps,
                  const BankInfo &bank)
{
    SuiteConnection &db = steps.connection();
    // An interactive run writes what the user ticked, whether the suite
    // knows the currency or not; an unattended one every currency the
    // suite knows.
    const QStringList selected = choices.silent ? QStringList() : tickedCodes(choices, session);
    const SuiteCurrencies suite = steps.setUp(bank);
    if (choices.createMissingCurrencies)
        createTickedCurrencies(steps, selected, suite.existing);
    const QString bankCode = bankCodeOfRun(choices);
    QList<Candidate> candidates =
        currentCandidates(choices, session, steps, choices.silent ? suite.existing : selected);
    JumpGuard guard(session.checks.maxDailyChange, storedBefore(db, bankCode, candidates));
    steps.endSetUp();

    const QList<HeldRate> heldJumps = settleJumps(candidates, guard, choices, view, steps);
    const Quote bookQuote = quoteOf(suite.book, choices, session);
    if (choices.createCrossRates && suite.book != Forint && !bookQuote.listed)
        view.showWarning(unknownBookCurrencyWarning(suite.book));
    const double bookMiddle = bookMiddleOf(bookQuote, suite.book, heldJumps, choices, session);

    RateRows rows(db, RateRowKey::Timestamp, bankCode, bank.code, suite.book);
    steps.beginRows(rows);
    steps.write(rows, currentEntries(candidates, choices, suite.book, bookMiddle));
    view.processMessages();
    rows.deleteUndatedRows();
}

} // namespace

ImportResult writeCurrentRates(const RunChoices &choices, RunView &view, const RateSession &session,
                               const ConnectionSettings &settings)
{
    ImportResult result;
    const BankInfo *bank = bankAt(choices.bankIndex);
    ImportSteps steps(view, result, choices.simulate);
    if (!bank || !steps.connect(settings))
        return result;
    steps.writeThenFinish([&] { writeCurrent(choices, view, session, steps, *bank); });
    return result;
}
