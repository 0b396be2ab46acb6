#include "demo/CentralBankDays.h"

#include "export/WorkingDays.h"
#include "fakes/FakeMnbServer.h"

bool hasCentralBankRates(const QDate &day)
{
    // The writers' calendar keeps both days working. Good Friday has been a
    // holiday since 2017; 24 December has been a rest day by decree in every
    // recent year it fell on a weekday, so the demo takes it as one always.
    const bool goodFriday = day.year() >= 2017 && day == easterMonday(day.year()).addDays(-3);
    const bool christmasEve = day.month() == 12 && day.day() == 24;
    return !goodFriday && !christmasEve && isWorkingDay(DateTime::fromDate(day));
}

void answerOnCentralBankDays(FakeMnbServer &mnb, const QDate &today)
{
    QDate current = today;
    while (!hasCentralBankRates(current))
        current = current.addDays(-1);
    mnb.setCurrentDay(current);
    mnb.setRateDays(hasCentralBankRates);
}
