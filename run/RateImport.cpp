#include "run/RateImport.h"

#include "export/DatabaseError.h"
#include "export/RateRows.h"
#include "export/SuiteConnection.h"
#include "export/SuiteLookups.h"
#include "export/WorkingDays.h"
#include "run/RateChecks.h"
#include "run/RateSession.h"
#include "run/RunChoices.h"
#include "run/RunView.h"
#include "sources/BankCatalogue.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString Forint = u"HUF"_s;

// The steps both writers share: the connection, the set-up and the closing
// step, which also runs after a failure.
class ImportSteps {
public:
    ImportSteps(RunView &view, ImportResult &result)
        : m_view(view)
        , m_result(result)
    {
    }

    // Step 1; false, reported, when the database cannot be opened.
    bool connect(const ConnectionSettings &settings)
    {
        m_view.markStepActive(1);
        try {
            m_connection.emplace(settings);
        } catch (const DatabaseError &e) {
            m_view.reportError(e.message());
            m_view.showErrorPage();
        }
        m_view.markStepDone(1);
        m_view.markStepActive(2);
        return m_connection.has_value();
    }

    SuiteConnection &connection() { return *m_connection; }

    // Steps 2 and 3 up to their commit: HUF and the source's own bank code
    // exist afterwards. Returns the book-keeping currency.
    QString setUp(const BankInfo &bank, QStringList &existing, const std::function<void()> &createCurrencies)
    {
        m_connection->begin();
        existing = existingCurrencies(*m_connection);
        const bool forintExists =
            std::any_of(existing.begin(), existing.end(), [](const QString &code) { return code.toUpper() == Forint; });
        const QString book = bookCurrency(*m_connection);
        // Only when the fixed code itself is missing: rates may go under
        // another code, and a second fixed row would break the table.
        ensureBank(*m_connection, bank.code, bank.suiteName);
        m_view.markStepDone(2);
        m_view.markStepActive(3);
        if (!forintExists)
            insertCurrency(*m_connection, Forint, u"Magyar forint"_s);
        if (createCurrencies)
            createCurrencies();
        return book;
    }

    // The set-up's commit, and step 4 begins.
    void endSetUp()
    {
        m_connection->commit();
        m_view.markStepDone(3);
        m_view.markStepActive(4);
    }

    void hold(const HeldRate &rate)
    {
        m_held.append(rate);
        ++m_result.heldBack;
    }

    void count(const QList<EntryOutcome> &outcomes)
    {
        for (const EntryOutcome &outcome : outcomes) {
            count(outcome.rate);
            if (outcome.cross)
                count(*outcome.cross);
            if (outcome.reversed)
                count(*outcome.reversed);
        }
    }

    void skip(const QString &code, bool undated)
    {
        ++m_pending.skipped;
        if (undated && !m_undated.contains(code))
            m_undated << code;
    }

    // Commits what the rows since the last commit did, and goes on in a new
    // transaction.
    void commitBatch(RateRows &rows)
    {
        commit();
        rows.beginTransaction();
    }

    // The closing step. After a failure the open transaction is rolled
    // back, so that no key is left deleted and not written again, and the
    // error is reported once the connection is closed.
    void finish(const std::optional<QString> &failure)
    {
        m_view.markStepDone(4);
        m_view.markStepActive(5);
        m_view.processMessages();
        std::optional<QString> error = failure;
        if (!error) {
            try {
                commit();
            } catch (const DatabaseError &e) {
                error = e.message();
            }
        }
        m_connection.reset();
        if (error) {
            m_view.reportError(*error);
            m_view.showErrorPage();
            return;
        }
        // Nothing written must not read as success.
        if (!m_undated.isEmpty()) {
            m_view.reportError(u"A következő devizák árfolyamának dátuma ismeretlen vagy nem a mai nap, ezért nem "
                               "kerültek az adatbázisba: "_s
                               + m_undated.join(u", "_s));
        }
        if (!m_held.isEmpty())
            m_view.reportError(heldRatesMessage(m_held));
        if (!m_undated.isEmpty() || !m_held.isEmpty()) {
            m_view.showErrorPage();
            return;
        }
        m_result.succeeded = true;
    }

private:
    void count(RowOutcome outcome)
    {
        if (outcome == RowOutcome::Kept) {
            ++m_pending.kept;
            return;
        }
        ++m_pending.written;
        if (outcome == RowOutcome::Replaced)
            ++m_pending.replaced;
    }

    // What was counted since the last commit reaches the result only with
    // the commit: a rolled-back row was not written.
    void commit()
    {
        m_connection->commit();
        m_result.written += m_pending.written;
        m_result.replaced += m_pending.replaced;
        m_result.kept += m_pending.kept;
        m_result.skipped += m_pending.skipped;
        m_pending = {};
    }

    RunView &m_view;
    ImportResult &m_result;
    ImportResult m_pending;
    std::optional<SuiteConnection> m_connection;
    QStringList m_undated;
    QList<HeldRate> m_held;
};

// What the download says of a code: every entry whose code matches in upper
// case is looked at, a later one overriding an earlier; the date is the
// list's last entry's, today when the list is empty.
struct Quote {
    bool listed = false;
    QString sourceCode;
    int unit = 0;
    double sale = 0;
    double buy = 0;
    double middle = 0;
    DateTime date = DateTime::today();
    // The central bank's list gives the code twice with different rates.
    std::optional<QString> duplicate;

    bool complete() const { return sale != 0 && buy != 0 && middle != 0; }
};

Quote quoteOf(const QString &code, const RunChoices &choices, const RateSession &session)
{
    Quote quote;
    const QString wanted = code.toUpper();
    if (choices.bankIndex == MNBBankIndex) {
        const CurrencyObjectList &list = session.currencyObjectList;
        const CurrencyObject *first = nullptr;
        for (int i = 0; i < list.listCount(); ++i) {
            const CurrencyObject *o = list.getCurrency(i);
            quote.date = o->day();
            if (o->code().toUpper() != wanted)
                continue;
            if (!first)
                first = o;
            else if (!quote.duplicate
                     && (o->sell() != first->sell() || o->buy() != first->buy() || o->middle() != first->middle()))
                quote.duplicate = duplicateProblem(first->middle(), o->middle());
            quote.listed = true;
            quote.sourceCode = o->code();
            quote.unit = o->currencyUnit();
            quote.sale = o->sell();
            quote.buy = o->buy();
            quote.middle = o->middle();
        }
    } else if (choices.bankIndex == OTPBankIndex) {
        for (const OTPCurrencyRecord &r : session.currencyList) {
            quote.date = r.dateTime;
            if (r.code.toUpper() != wanted)
                continue;
            const RatePair pair = otpRatePair(r, choices.rateTypeIndex, choices.onlyMiddleRate);
            quote.listed = true;
            quote.sourceCode = r.code;
            quote.unit = r.priceQty;
            quote.sale = pair.sell;
            quote.buy = pair.buy;
            quote.middle = r.middle / r.priceQty;
        }
    }
    return quote;
}

// Why a listed current rate cannot be written; none when it can. An
// undated one is none of these: it is skipped and named on its own.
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

// One currency's rates of one day that passed the rules, and where its
// rows go.
struct Candidate {
    QString code;
    DateTime day;
    QDateTime writeDate;
    double sale = 0;
    double buy = 0;
    double middle = 0;
    bool jump = false;
};

// The rates stored before the candidates' write dates that the jump guard
// compares with.
QList<StoredRate> storedBefore(SuiteConnection &connection, const QString &bank, const QList<Candidate> &candidates)
{
    if (candidates.isEmpty())
        return {};
    QDateTime first = candidates.first().writeDate;
    QDateTime last = first;
    for (const Candidate &candidate : candidates) {
        first = std::min(first, candidate.writeDate);
        last = std::max(last, candidate.writeDate);
    }
    return storedMiddles(connection, bank, QDateTime(first.date().addDays(-StoredRateDays), QTime(0, 0)), last);
}

// Marks the candidates whose middle rate jumps, in order, and gives them;
// each one that does not is what the next of its code is compared with.
template<typename Candidates>
QList<HeldRate> markJumps(Candidates &candidates, JumpGuard &guard)
{
    QList<HeldRate> jumps;
    for (Candidate &candidate : candidates) {
        if (const auto problem = guard.jumpProblem(candidate.code, candidate.writeDate, candidate.middle)) {
            candidate.jump = true;
            jumps << HeldRate{candidate.code, candidate.day, *problem};
        } else {
            guard.accept(candidate.code, candidate.day, candidate.middle);
        }
    }
    return jumps;
}

// Whether the jumps are written: an interactive run's user may choose so.
// Otherwise they are held back, and an unattended run reports them; a user
// who chose is not told again.
bool jumpsWritten(const RunChoices &choices, RunView &view, ImportSteps &steps, int maxChange,
                  const QList<HeldRate> &jumps)
{
    if (jumps.isEmpty() || (!choices.silent && view.askQuestion(jumpQuestion(jumps, maxChange))))
        return true;
    if (choices.silent) {
        for (const HeldRate &jump : jumps)
            steps.hold(jump);
    }
    return false;
}

RateEntry entryOf(const Candidate &candidate)
{
    return {candidate.writeDate, candidate.code, candidate.sale, candidate.buy, candidate.middle, {}, {}};
}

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

} // namespace

QString bankCodeOfRun(const RunChoices &choices)
{
    if (!choices.suiteBankCode.isEmpty())
        return choices.suiteBankCode;
    const BankInfo *bank = bankAt(choices.bankIndex);
    return bank ? bank->code : QString();
}

ImportResult writeCurrentRates(const RunChoices &choices, RunView &view, const RateSession &session,
                               const ConnectionSettings &settings)
{
    ImportResult result;
    const BankInfo *bank = bankAt(choices.bankIndex);
    ImportSteps steps(view, result);
    if (!bank || !steps.connect(settings))
        return result;

    std::optional<QString> failure;
    try {
        SuiteConnection &db = steps.connection();
        // An interactive run writes what the user ticked, whether the suite
        // knows the currency or not; an unattended one every currency the
        // suite knows.
        const QStringList selected = choices.silent ? QStringList() : tickedCodes(choices, session);
        QStringList existing;
        const QString book = steps.setUp(*bank, existing, [&] {
            if (!choices.createMissingCurrencies)
                return;
            for (const QString &code : selected) {
                // A code the rules hold back is not created either.
                if (!existing.contains(code) && !valueProblem(code, 1, 1, 1, 1))
                    insertCurrency(db, code.toUpper(), code.toLower());
            }
        });

        const QString bankCode = bankCodeOfRun(choices);
        QList<Candidate> candidates;
        QStringList walked;
        for (const QString &code : choices.silent ? existing : selected) {
            if (code.isEmpty() || code.toUpper() == Forint || walked.contains(code))
                continue;
            walked << code;
            const Quote quote = quoteOf(code, choices, session);
            if (!quote.listed || !quote.complete()) {
                steps.skip(code, false);
            } else if (const auto problem = currentProblem(quote, choices, session)) {
                steps.hold({code, quote.date, *problem});
            } else if (quote.date.isZero()) {
                // Written, such a rate would land on 1900-01-02.
                steps.skip(code, true);
            } else {
                candidates << Candidate{
                    code,       quote.date, rateWriteDate(quote.date, choices.dayOffset).toDateTime(),
                    quote.sale, quote.buy,  quote.middle};
            }
        }
        JumpGuard guard(session.checks.maxDailyChange, storedBefore(db, bankCode, candidates));
        steps.endSetUp();

        const QList<HeldRate> jumps = markJumps(candidates, guard);
        const bool jumpsToo = jumpsWritten(choices, view, steps, guard.maxChange(), jumps);
        if (!jumpsToo)
            candidates.removeIf([](const Candidate &c) { return c.jump; });
        // A book-keeping currency whose own rate was held back prices nothing.
        const bool bookHeld = !jumpsToo && std::any_of(jumps.begin(), jumps.end(), [&](const HeldRate &jump) {
            return jump.code.toUpper() == book;
        });

        // The book-keeping currency's middle per unit, when the download
        // gives one that may be written; OTP Bank's is its last record's, as
        // its rates are.
        const Quote bookQuote = quoteOf(book, choices, session);
        double bookMiddle = 0;
        if (bookQuote.listed && !bookHeld && !currentProblem(bookQuote, choices, session) && bookQuote.complete()
            && !bookQuote.date.isZero())
            bookMiddle = bookQuote.middle;
        if (choices.createCrossRates && book != Forint && !bookQuote.listed)
            view.showWarning(unknownBookCurrencyWarning(book));

        QList<RateEntry> entries;
        for (const Candidate &candidate : std::as_const(candidates)) {
            RateEntry entry = entryOf(candidate);
            if (bookMiddle != 0 && choices.createCrossRates && candidate.code.toUpper() != book)
                entry.crossRate = candidate.middle / bookMiddle;
            if (choices.createReversedRates && candidate.code.toUpper() != book)
                entry.reversedRate = 1 / candidate.middle;
            entries << entry;
        }
        RateRows rows(db, RateRowKey::Timestamp, bankCode, bank->code, book);
        rows.beginTransaction();
        steps.count(rows.write(entries));
        view.processMessages();
        rows.deleteUndatedRows();
    } catch (const DatabaseError &e) {
        failure = e.message();
    }
    steps.finish(failure);
    return result;
}

ImportResult writeHistoricalRates(const RunChoices &choices, RunView &view, const RateSession &session,
                                  const ConnectionSettings &settings)
{
    ImportResult result;
    const BankInfo *bank = bankAt(MNBBankIndex);
    ImportSteps steps(view, result);
    if (!steps.connect(settings))
        return result;

    std::optional<QString> failure;
    try {
        SuiteConnection &db = steps.connection();
        QStringList existing;
        const QString book = steps.setUp(*bank, existing, {});

        const CurrencyObjectList &list = session.currencyObjectList;
        const int count = list.listCount();
        const QString bankCode = bankCodeOfRun(choices);
        const std::optional<RateSession::HistoryRequest> &request = session.historyRequest;
        // The entries that passed the rules, by their place in the list.
        QMap<int, Candidate> candidates;
        for (int i = 0; i < count; ++i) {
            const CurrencyObject *o = list.getCurrency(i);
            if (o->sell() == 0 || o->buy() == 0 || o->middle() == 0) {
                steps.skip(o->code(), false);
            } else if (const auto problem =
                           valueProblem(o->code(), o->currencyUnit(), o->sell(), o->buy(), o->middle())) {
                steps.hold({o->code(), o->day(), *problem});
            } else if (!request || !request->codes.contains(o->code().toUpper())) {
                steps.hold({o->code(), o->day(), notAskedProblem()});
            } else if (o->day().isZero()) {
                steps.skip(o->code(), true);
            } else if (const auto outside = periodProblem(o->day().date(), request->first, request->last)) {
                steps.hold({o->code(), o->day(), *outside});
            } else {
                candidates.insert(i,
                                  Candidate{o->code(), o->day(),
                                            rateWriteDate(o->day(), choices.dayOffset).toDateTime(), o->sell(),
                                            o->buy(), o->middle()});
            }
        }
        // A code twice on one day: the same rates count once, different
        // ones are both held back.
        QHash<std::pair<double, QString>, QList<int>> sameDay;
        for (auto c = candidates.cbegin(); c != candidates.cend(); ++c)
            sameDay[{c->day.value(), c->code.toUpper()}].append(c.key());
        for (const QList<int> &places : std::as_const(sameDay)) {
            const Candidate first = candidates.value(places.first());
            const auto different = std::find_if(places.begin() + 1, places.end(), [&](int place) {
                const Candidate &other = candidates[place];
                return other.sale != first.sale || other.buy != first.buy || other.middle != first.middle;
            });
            if (different != places.end()) {
                const QString problem = duplicateProblem(first.middle, candidates.value(*different).middle);
                for (const int place : places) {
                    steps.hold({candidates.value(place).code, first.day, problem});
                    candidates.remove(place);
                }
            } else {
                for (const int place : places.mid(1))
                    candidates.remove(place);
            }
        }

        JumpGuard guard(session.checks.maxDailyChange, storedBefore(db, bankCode, candidates.values()));
        steps.endSetUp();
        const QList<HeldRate> jumps = markJumps(candidates, guard);
        if (!jumpsWritten(choices, view, steps, guard.maxChange(), jumps))
            candidates.removeIf([](const auto &c) { return c->jump; });

        // The book-keeping currency's middle of each day: the first entry's
        // that is written.
        QHash<double, double> bookMiddles;
        for (const Candidate &candidate : std::as_const(candidates)) {
            if (candidate.code.toUpper() == book && !bookMiddles.contains(candidate.day.value()))
                bookMiddles.insert(candidate.day.value(), candidate.middle);
        }
        if (choices.createCrossRates && book != Forint && (!request || !request->codes.contains(book)))
            view.showWarning(unknownBookCurrencyWarning(book));

        RateRows rows(db, RateRowKey::Day, bankCode, bank->code, book);
        rows.beginTransaction();
        view.showProgress(count);
        // The entries up to each commit (after positions 0, 100, 200 …) go
        // to the database together.
        QList<RateEntry> batch;
        int batchStart = 0;
        for (int i = 0; i < count; ++i) {
            if (const auto found = candidates.constFind(i); found != candidates.cend()) {
                RateEntry entry = entryOf(*found);
                const double bookMiddle = bookMiddles.value(found->day.value(), 0);
                if (bookMiddle != 0 && choices.createCrossRates && found->code.toUpper() != book)
                    entry.crossRate = found->middle / bookMiddle;
                if (choices.createReversedRates)
                    entry.reversedRate = 1 / found->middle;
                batch << entry;
            }
            if (i % RateRows::BatchSize == 0 || i == count - 1) {
                steps.count(rows.write(batch));
                batch.clear();
                if (i % RateRows::BatchSize == 0)
                    steps.commitBatch(rows);
                for (; batchStart <= i; ++batchStart)
                    view.advanceProgress();
                view.processMessages();
            }
        }
        rows.deleteUndatedRows();
    } catch (const DatabaseError &e) {
        failure = e.message();
    }
    steps.finish(failure);
    return result;
}
