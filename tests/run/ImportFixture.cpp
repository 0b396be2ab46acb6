/*
 * Builds the inputs and reads the outputs of the import tests. FilledSession fills a RateSession's
 * source lists by hand, and through widen() keeps its fetch day and history request in step with
 * each entry added. Free functions make run choices and OTP records. Text helpers turn ARFOLYAM
 * rows, rates and time stamps into strings that compare exactly. failingInserts() plants a
 * database trigger so that chosen inserts fail, and withError() and stepsOf() shape the call lists
 * a RecordingView records.
 */
#include "run/ImportFixture.h"

#include "fakes/RecordingView.h"
#include "fakes/SuiteDatabase.h"
#include "sources/BankCatalogue.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Turns text into an SQL string literal by doubling each single quote, so O'B becomes 'O''B'. The
// parameter is a copy, so replace() leaves the caller's string untouched.
QString quoted(QString text)
{
    return u'\'' + text.replace(u'\'', u"''"_s) + u'\'';
}

} // namespace

FilledSession::FilledSession()
    : m_session(std::make_unique<RateSession>(SourceSettings{}, ProxySettings{}, TransferSettings{}))
{
}

FilledSession &FilledSession::centralBank(const QString &code, const QDate &day, double middle, double buy, double sell)
{
    // A negative buying or selling rate means none was given, and the middle is used instead. The
    // overload called takes the unit first, then buy, sell and middle in that order, so the middle
    // moves to the end.
    return centralBank(code, day, 1, buy < 0 ? middle : buy, sell < 0 ? middle : sell, middle);
}

FilledSession &FilledSession::centralBank(const QString &code, const QDate &day, int unit, double buy, double sell,
                                          double middle)
{
    CurrencyObject entry;
    entry.fillWithData(code, DateTime::fromDate(day), quint16(unit), buy, sell, middle);
    m_session->currencyObjectList.addCurrency(entry);
    widen(code, day);
    return *this;
}

FilledSession &FilledSession::centralBank(const QString &code, DateTime day, double middle)
{
    CurrencyObject entry;
    entry.fillWithData(code, day, 1, middle, middle, middle);
    m_session->currencyObjectList.addCurrency(entry);
    // A zero date-time passes an invalid day, so widen() adds the code to the history request but
    // moves neither the fetch day nor the request's bounds.
    widen(code, day.isZero() ? QDate() : day.date());
    return *this;
}

FilledSession &FilledSession::otp(const OTPCurrencyRecord &record)
{
    m_session->currencyList.append(record);
    // Undated records leave the fetch day and bounds alone. Dated ones widen only the days, since
    // the empty code adds no code to the request.
    if (!record.dateTime.isZero())
        widen(QString(), record.dateTime.date());
    return *this;
}

FilledSession &FilledSession::asked(const QStringList &codes, const QDate &first, const QDate &last)
{
    m_session->historyRequest = RateSession::HistoryRequest{first, last, codes};
    // Once this is set, widen() returns before touching the request, so later entries leave it
    // exactly as given here.
    m_askedSet = true;
    return *this;
}

FilledSession &FilledSession::fetchedOn(const QDate &day)
{
    m_session->fetchedOn = day;
    m_fetchedOnSet = true;
    return *this;
}

FilledSession &FilledSession::checks(const CheckSettings &checks)
{
    m_session->checks = checks;
    return *this;
}

void FilledSession::widen(const QString &code, const QDate &day)
{
    // The fetch day follows the latest valid entry day unless fetchedOn() pinned it: EUR on day D,
    // then USD on D-1, leaves it at D.
    if (day.isValid() && !m_fetchedOnSet && (!m_session->fetchedOn.isValid() || day > m_session->fetchedOn))
        m_session->fetchedOn = day;
    if (m_askedSet)
        return;
    // With no request yet, one is started on this day; if the day is invalid, the bounds stay
    // invalid until a valid day replaces them. Codes are kept upper case and once each, so usd
    // after USD adds nothing. The example above ends with the request D-1 to D for EUR and USD.
    RateSession::HistoryRequest request = m_session->historyRequest.value_or(RateSession::HistoryRequest{day, day, {}});
    if (day.isValid()) {
        request.first = request.first.isValid() ? std::min(request.first, day) : day;
        request.last = request.last.isValid() ? std::max(request.last, day) : day;
    }
    if (!code.isEmpty() && !request.codes.contains(code.toUpper()))
        request.codes << code.toUpper();
    m_session->historyRequest = request;
}

OTPCurrencyRecord otpRecord(const QString &code, const QDateTime &published, double middle)
{
    OTPCurrencyRecord r;
    // An invalid published time gives the zero DateTime, which makes the record undated.
    r.dateTime =
        published.isValid() ? DateTime::fromDate(published.date()) + DateTime::fromTime(published.time()) : DateTime();
    r.code = code;
    r.name = code.toLower();
    r.priceQty = 1;
    r.middle = middle;
    r.currencyBuy = middle - 1;
    r.currencySale = middle + 1;
    r.cashBuy = middle - 3;
    r.cashSale = middle + 3;
    r.chequeBuy = middle - 2;
    r.chequeSale = middle + 2;
    return r;
}

RunChoices centralBankChoices(const QStringList &ticked)
{
    RunChoices c;
    c.bankIndex = MNBBankIndex;
    c.rateTypeIndex = 0;
    // The central bank quotes a single rate, so its runs take the middle rate only.
    c.onlyMiddleRate = true;
    c.tickedCodes = ticked;
    return c;
}

RunChoices otpChoices(int rateType, const QStringList &ticked)
{
    RunChoices c;
    c.bankIndex = OTPBankIndex;
    c.rateTypeIndex = rateType;
    c.tickedCodes = ticked;
    return c;
}

ConnectionSettings settingsOf(const SuiteDatabase &db)
{
    return {db.serverName(), db.path(), u"SYSDBA"_s, db.password(), 1s};
}

QString number(double value)
{
    // Seventeen significant digits tell any two doubles apart, so a rate on the expected side
    // matches the text the database hands back for it.
    return QString::number(value, 'g', 17);
}

QString stamp(const QDateTime &dateTime)
{
    return dateTime.toString(u"yyyy-MM-dd hh:mm:ss.zzz"_s);
}

QString stamp(const QDate &day)
{
    return stamp(QDateTime(day, QTime(0, 0)));
}

QStringList rateRow(const QString &dat, const QString &bank, const QString &code, const QString &priced, double sale,
                    double buy, double middle)
{
    // Same column order as the SELECT in rateRows().
    return {dat, bank, code, priced, number(sale), number(buy), number(middle)};
}

QList<QStringList> rateRows(const SuiteDatabase &db)
{
    // Sorted here, not by the database's collation, so that expected rows
    // can be sorted the same way.
    QList<QStringList> rows = db.rows(u"SELECT DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP FROM ARFOLYAM"_s);
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<QStringList> sorted(QList<QStringList> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString rateRowInsert(const QStringList &row)
{
    // The first four columns go in as quoted text; the rates go in unquoted, as the numeric text
    // number() made.
    return u"INSERT INTO ARFOLYAM (DAT, BANK, DKOD, DKKOD, ELAD, VESZ, KOZEP) VALUES (%1, %2, %3, %4, %5, %6, %7)"_s
        .arg(quoted(row[0]), quoted(row[1]), quoted(row[2]), quoted(row[3]), row[4], row[5], row[6]);
}

void failingInserts(const SuiteDatabase &db, const QString &table, const QString &column, const QString &value)
{
    // The trigger's name is built from the table, so a database can carry one such trigger per
    // table. Table and column go into the statement as given; only the value is quoted.
    db.execute({u"CREATE EXCEPTION FAILING_INSERT %1"_s.arg(quoted(InsertFailure))});
    db.execute({u"CREATE TRIGGER FAILING_%1 FOR %1 BEFORE INSERT AS BEGIN IF (NEW.%2 = %3) THEN EXCEPTION "
                "FAILING_INSERT; END"_s.arg(table, column, quoted(value))});
}

QStringList withError(QStringList calls, const QString &message)
{
    // The error report comes first, then the error page, the order in which a RecordingView
    // records them.
    return calls << u"error "_s + message << u"error page"_s;
}

QStringList stepsOf(const RecordingView &view)
{
    QStringList steps;
    for (const QString &call : view.calls) {
        // The trailing space in each prefix keeps only the step markers.
        if (call.startsWith(u"active "_s) || call.startsWith(u"done "_s))
            steps << call;
    }
    return steps;
}
