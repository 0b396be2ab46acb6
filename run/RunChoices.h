#pragma once

#include "startup/StartupSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>

// What a run is asked to do, in the run's own terms: the window and the
// runner translate their controls and switches into it at their edge.
struct RunChoices {
    int bankIndex = -1;
    int rateTypeIndex = -1;
    // Working days from a rate's day to the day it is written for, -2 to 2.
    int dayOffset = 0;
    bool onlyMiddleRate = false;
    bool history = false;
    bool createMissingCurrencies = false;
    bool createCrossRates = false;
    bool createReversedRates = false;
    // The suite's bank code the rates are written under, as it stands;
    // empty: the bank's own (MNB, OTP).
    QString suiteBankCode;
    // The currencies ticked in the rate list; an unattended run writes what
    // the suite knows instead.
    QStringList tickedCodes;
    // A history run's ticked currencies and its period.
    QStringList historyCodes;
    QDate firstDay;
    QDate lastDay;
    bool silent = false;
    // A dry run: rolled back, its result lists what a real run would change.
    bool simulate = false;
};

// The choices of an unattended run: the bank's defaults as choosing it sets
// them, then the rate type and middle-only switches where the bank offers
// them.
RunChoices unattendedChoices(const StartupSettings &settings);
