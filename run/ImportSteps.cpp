#include "run/ImportSteps.h"

#include "export/DatabaseError.h"
#include "export/SuiteLookups.h"
#include "run/RunMessages.h"
#include "run/RunView.h"
#include "sources/BankCatalogue.h"

#include <algorithm>

using namespace Qt::StringLiterals;

ImportSteps::ImportSteps(RunView &view, ImportResult &result)
    : m_view(view)
    , m_result(result)
{
}

bool ImportSteps::connect(const ConnectionSettings &settings)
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

void ImportSteps::writeThenFinish(const std::function<void()> &write)
{
    std::optional<QString> failure;
    try {
        write();
    } catch (const DatabaseError &e) {
        failure = e.message();
    }
    finish(failure);
}

SuiteCurrencies ImportSteps::setUp(const BankInfo &bank)
{
    m_connection->begin();
    SuiteCurrencies suite;
    suite.existing = existingCurrencies(*m_connection);
    const bool forintExists = std::any_of(suite.existing.begin(), suite.existing.end(),
                                          [](const QString &code) { return code.toUpper() == Forint; });
    suite.book = bookCurrency(*m_connection);
    // Only when the fixed code itself is missing: rates may go under
    // another code, and a second fixed row would break the table.
    ensureBank(*m_connection, bank.code, bank.suiteName);
    m_view.markStepDone(2);
    m_view.markStepActive(3);
    if (!forintExists)
        insertCurrency(*m_connection, Forint, u"Magyar forint"_s);
    return suite;
}

void ImportSteps::endSetUp()
{
    m_connection->commit();
    m_view.markStepDone(3);
    m_view.markStepActive(4);
}

void ImportSteps::hold(const HeldRate &rate)
{
    m_held.append(rate);
    ++m_result.heldBack;
}

void ImportSteps::count(const QList<EntryOutcome> &outcomes)
{
    for (const EntryOutcome &outcome : outcomes) {
        count(outcome.rate);
        if (outcome.cross)
            count(*outcome.cross);
        if (outcome.reversed)
            count(*outcome.reversed);
    }
}

void ImportSteps::skip(const QString &code, bool undated)
{
    ++m_pending.skipped;
    if (undated && !m_undated.contains(code))
        m_undated << code;
}

void ImportSteps::commitBatch(RateRows &rows)
{
    commit();
    rows.beginTransaction();
}

void ImportSteps::finish(const std::optional<QString> &failure)
{
    m_view.markStepDone(4);
    m_view.markStepActive(5);
    m_view.processMessages();
    const std::optional<QString> error = failure ? failure : lastCommit();
    m_connection.reset();
    if (error) {
        m_view.reportError(*error);
        m_view.showErrorPage();
        return;
    }
    m_result.succeeded = !reportLeftOut();
}

std::optional<QString> ImportSteps::lastCommit()
{
    try {
        commit();
    } catch (const DatabaseError &e) {
        return e.message();
    }
    return std::nullopt;
}

bool ImportSteps::reportLeftOut()
{
    // Nothing written must not read as success.
    if (!m_undated.isEmpty())
        m_view.reportError(undatedRatesMessage(m_undated));
    if (!m_held.isEmpty())
        m_view.reportError(heldRatesMessage(m_held));
    if (m_undated.isEmpty() && m_held.isEmpty())
        return false;
    m_view.showErrorPage();
    return true;
}

void ImportSteps::count(RowOutcome outcome)
{
    if (outcome == RowOutcome::Kept) {
        ++m_pending.kept;
        return;
    }
    ++m_pending.written;
    if (outcome == RowOutcome::Replaced)
        ++m_pending.replaced;
}

void ImportSteps::commit()
{
    m_connection->commit();
    m_result.written += m_pending.written;
    m_result.replaced += m_pending.replaced;
    m_result.kept += m_pending.kept;
    m_result.skipped += m_pending.skipped;
    m_pending = {};
}
