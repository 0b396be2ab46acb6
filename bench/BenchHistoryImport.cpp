// A history import of one year of the central bank's 32 currencies, with
// cross and reversed rows: embedded, beside a bare loop of the same block
// statements; then through a relay in front of the test server, counting
// the client's packets, and with half a millisecond held each way.

#include "export/RateRows.h"
#include "export/SuiteConnection.h"
#include "export/WorkingDays.h"
#include "fakes/FakeMnbServer.h"
#include "fakes/PacketRelay.h"
#include "fakes/RecordingView.h"
#include "fakes/SuiteDatabase.h"
#include "run/RateImport.h"
#include "run/RateSession.h"
#include "run/RunChoices.h"
#include "sources/BankCatalogue.h"

#include <QCoreApplication>
#include <QHash>
#include <QTextStream>
#include <chrono>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString Book = u"EUR"_s;

const QStringList SetUp = {
    u"INSERT INTO VHELY (KOD, NEV) VALUES ('MNB', 'Magyar Nemzeti Bank')"_s,
    u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('HUF', 'forint', 2)"_s,
    u"INSERT INTO CNFKOZOS (KONYVDEV) VALUES ('EUR')"_s,
};

// Newest day first, as the service answers.
CurrencyObjectList oneYear()
{
    CurrencyObjectList list;
    const QDate last(2026, 9, 18);
    for (QDate day = last; day > last.addYears(-1); day = day.addDays(-1)) {
        if (day.dayOfWeek() > 5)
            continue;
        for (const QString &code : FakeMnbServer::currencies()) {
            const double rate = FakeMnbServer::rate(code, day);
            CurrencyObject entry;
            entry.fillWithData(code, DateTime::fromDate(day), quint16(FakeMnbServer::unit(code)), rate, rate, rate);
            list.addCurrency(entry);
        }
    }
    return list;
}

RunChoices historyChoices()
{
    RunChoices choices;
    choices.bankIndex = MNBBankIndex;
    choices.history = true;
    choices.createCrossRates = true;
    choices.createReversedRates = true;
    return choices;
}

// The entries the writer makes of the list: every rate is complete and
// dated, the cross rate is against the day's first EUR middle.
QList<RateEntry> historyEntries(const CurrencyObjectList &list, int dayOffset)
{
    QHash<double, double> bookMiddles;
    for (int i = 0; i < list.listCount(); ++i) {
        const CurrencyObject *o = list.getCurrency(i);
        if (o->code() == Book && !bookMiddles.contains(o->day().value()))
            bookMiddles.insert(o->day().value(), o->middle());
    }
    QList<RateEntry> entries;
    for (int i = 0; i < list.listCount(); ++i) {
        const CurrencyObject *o = list.getCurrency(i);
        RateEntry entry{
            rateWriteDate(o->day(), dayOffset).toDateTime(), o->code(), o->sell(), o->buy(), o->middle(), {}, {}};
        if (o->code() != Book)
            entry.crossRate = o->middle() / bookMiddles.value(o->day().value());
        entry.reversedRate = 1 / o->middle();
        entries << entry;
    }
    return entries;
}

// A quiet view that notes the relay's packet count as each step begins, and
// counts the batches (the writer lets messages through after each).
class PhaseView : public RecordingView {
public:
    explicit PhaseView(const PacketRelay *relay = nullptr)
        : m_relay(relay)
    {
    }

    void markStepActive(int step) override { stepPackets[step] = packets(); }
    void processMessages() override { ++batches; }

    int packets() const { return m_relay ? m_relay->packets() : 0; }

    int stepPackets[6] = {};
    int batches = 0;

private:
    const PacketRelay *m_relay;
};

template<typename F>
double seconds(F &&work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

ConnectionSettings settingsOf(const SuiteDatabase &db, const QString &server = {})
{
    return {server, db.path(), u"SYSDBA"_s, db.password()};
}

ImportResult import(const ConnectionSettings &settings, PhaseView &view, const CurrencyObjectList &list)
{
    RateSession session({}, {}, {});
    session.currencyObjectList = list;
    // As the history fetch asks: every currency over the list's days.
    RateSession::HistoryRequest request{list.getCurrency(list.listCount() - 1)->day().date(),
                                        list.getCurrency(0)->day().date(), FakeMnbServer::currencies()};
    session.historyRequest = request;
    session.fetchedOn = request.last;
    const ImportResult result = writeHistoricalRates(historyChoices(), view, session, settings);
    if (!result.succeeded)
        qFatal("the import failed: %s", qPrintable(view.errors.join(u'\n')));
    return result;
}

// The writer's block statements with nothing around them. The batch text is
// RateRows' own, so the loop goes through RateRows: the same lock, the same
// block per hundred entries, the same undated delete. What it leaves out is
// the writer's own: the look-ups and set-up of steps 2 and 3, the view, and
// a commit with a new lock after every hundred entries; it commits once.
// The attach counts in both, as does the block's prepare, which is part of
// any run.
void bareLoop(const ConnectionSettings &settings, const QList<RateEntry> &entries)
{
    const RunChoices choices = historyChoices();
    SuiteConnection connection(settings);
    RateRows rows(connection, RateRowKey::Day, bankCodeOfRun(choices), bankAt(MNBBankIndex)->code, Book);
    rows.beginTransaction();
    rows.write(entries);
    rows.deleteUndatedRows();
    connection.commit();
}

void embedded(QTextStream &out, const CurrencyObjectList &list)
{
    const QList<RateEntry> entries = historyEntries(list, historyChoices().dayOffset);
    // Best of five rounds each, taking turns, on fresh databases.
    double writer = 1e9, bare = 1e9;
    int written = 0;
    for (int round = 0; round < 5; ++round) {
        {
            SuiteDatabase db;
            db.execute(SetUp);
            PhaseView view;
            writer = std::min(writer, seconds([&] { written = import(settingsOf(db), view, list).written; }));
        }
        {
            SuiteDatabase db;
            db.execute(SetUp);
            bare = std::min(bare, seconds([&] { bareLoop(settingsOf(db), entries); }));
        }
    }
    const int count = list.listCount();
    out << "history import, embedded: " << count << " entries, " << written << " rows (rate, cross and reversed)\n";
    out << u"  writer:    %1 s, %2 entries/s\n"_s.arg(writer, 0, 'f', 3).arg(count / writer, 0, 'f', 0);
    out << u"  bare loop: %1 s, %2 entries/s\n"_s.arg(bare, 0, 'f', 3).arg(count / bare, 0, 'f', 0);
    out << u"  writer's speed: %1% of the bare loop's (goal: at least 80%)\n"_s.arg(100 * bare / writer, 0, 'f', 0);
    out.flush();
}

void packets(QTextStream &out, const TestFirebirdServer &server, const CurrencyObjectList &list)
{
    SuiteDatabase db(server);
    db.execute(SetUp);
    PacketRelay relay(server.host.toUtf8(), server.port);
    PhaseView view(&relay);
    import(settingsOf(db, u"127.0.0.1/%1"_s.arg(relay.port())), view, list);
    relay.waitUntilClosed();
    const int total = relay.packets();
    const int count = list.listCount();
    const int *at = view.stepPackets;
    out << "history import through the test server: " << total << " packets from the client for " << count
        << " entries on " << relay.connections() << " connection(s)\n";
    out << u"  packets per entry: %1 (goal: at most 0.1)\n"_s.arg(double(total) / count, 0, 'f', 4);
    // Step 1 connects, 2 and 3 look up and set up, 4 writes, 5 commits and
    // closes.
    out << u"  connect %1, set-up %2, rates %3 (%4 batches), closing %5\n"_s.arg(at[2] - at[1])
               .arg(at[4] - at[2])
               .arg(at[5] - at[4])
               .arg(view.batches)
               .arg(total - at[5]);
    out.flush();
}

void delayed(QTextStream &out, const TestFirebirdServer &server, const CurrencyObjectList &list)
{
    const auto hop = std::chrono::microseconds(500);
    double best = 1e9;
    int total = 0;
    for (int round = 0; round < 3; ++round) {
        SuiteDatabase db(server);
        db.execute(SetUp);
        PacketRelay relay(server.host.toUtf8(), server.port, hop);
        PhaseView view(&relay);
        best =
            std::min(best, seconds([&] { import(settingsOf(db, u"127.0.0.1/%1"_s.arg(relay.port())), view, list); }));
        relay.waitUntilClosed();
        total = relay.packets();
    }
    out << u"history import through the test server, %1 ms held each way: %2 s, %3 packets "
           "(goal: under 3 s)\n"_s.arg(hop.count() / 1000.0)
               .arg(best, 0, 'f', 3)
               .arg(total);
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const CurrencyObjectList list = oneYear();

    embedded(out, list);
    const std::optional<TestFirebirdServer> server = TestFirebirdServer::fromEnvironment();
    if (!server) {
        out << "through the server: skipped, no test server (ARFOLYAM_TEST_SERVER_DIR is not set)\n";
        return 0;
    }
    packets(out, *server, list);
    delayed(out, *server, list);
    return 0;
}
