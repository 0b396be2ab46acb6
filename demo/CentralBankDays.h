#pragma once

#include <QDate>

class FakeMnbServer;

// The days the central bank publishes rates on, as the demo's sample service
// answers them: the working days of the calendar the rates are written under
// (export/WorkingDays.h), less Good Friday from 2017 and 24 December.
bool hasCentralBankRates(const QDate &day);

// History for those days only, and the current rates those of the last such
// day up to today.
void answerOnCentralBankDays(FakeMnbServer &mnb, const QDate &today);
