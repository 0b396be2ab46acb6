// The switch readers: the input split into arguments at NUL bytes, each
// read as UTF-8, given to the wizard's and the runner's readers.

#include "FuzzCheck.h"
#include "cli/CliOptions.h"
#include "startup/StartupSettings.h"
#include "startup/Switches.h"
#include "startup/TextHelpers.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// A fixed day passed to parseCliOptions as today, so repeated runs of one input see the same day.
const QDate Today(2026, 9, 18);
// The settings path parseCliOptions falls back on; checkOptions expects exactly this path whenever
// no settings switch was named.
const QString DefaultSettings = u"/opt/arfolyam/arfolyam.ini"_s;

bool beginsWith(const QString &argument, QStringView name)
{
    // A case-insensitive ASCII prefix test, so "/DBX" begins with "/d". An argument shorter than
    // the name never matches, so left() is never asked for more than the argument holds.
    return argument.size() >= name.size() && asciiEqualsIgnoreCase(QStringView(argument).left(name.size()), name);
}

bool sameLine(const CommandLine &a, const CommandLine &b)
{
    // Compares two readings over every switch in the table, through the member pointers: the text
    // member where spec.text is set, and the flag where spec.flag is set.
    for (const SwitchSpec &spec : switchTable()) {
        if (spec.text && a.*spec.text != b.*spec.text)
            return false;
        if (spec.flag && a.*spec.flag != b.*spec.flag)
            return false;
    }
    return true;
}

// Written out rather than as a pattern, whose "$" would also match before
// a final line break.
bool isCode(const QString &code)
{
    // Exactly three characters, each in A to Z; lower case or any other letter fails, so "usd" and
    // "US1" are rejected.
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

bool exactlyGiven(const QStringList &args, QStringView name)
{
    // The whole argument must equal the name, ignoring ASCII case: "/HELP" counts for "/help", but
    // "/helpx" does not.
    return std::any_of(args.begin(), args.end(), [&](const QString &a) { return asciiEqualsIgnoreCase(a, name); });
}

// Checks one reader's result against a model built here from the switch table and the raw
// arguments.
void checkLine(const QStringList &args, const CommandLine &line, SwitchReader reader)
{
    // The wizard reader skips switches marked runnerOnly; the runner reads every switch.
    const auto reads = [reader](const SwitchSpec &spec) { return reader == SwitchReader::Runner || !spec.runnerOnly; };
    // A flag is on when any switch that sets it is given ("/help" and "/?").
    CommandLine flags;
    for (const SwitchSpec &spec : switchTable()) {
        // The model starts from a fresh CommandLine and sets a flag for each exact switch this
        // reader reads and that appears as a whole argument.
        if (spec.match == SwitchMatch::Exact && reads(spec) && exactlyGiven(args, spec.name))
            flags.*spec.flag = true;
    }
    for (const SwitchSpec &spec : switchTable()) {
        if (spec.match == SwitchMatch::Exact) {
            // For exact switches only the flag is compared, so two switches that share one flag
            // agree through the model's combined value.
            FUZZ_CHECK(line.*spec.flag == flags.*spec.flag);
            continue;
        }
        // The first argument that begins with the name, the rest its value.
        const auto first =
            std::find_if(args.begin(), args.end(), [&](const QString &a) { return beginsWith(a, spec.name); });
        // A switch this reader skips, or one not given, leaves its text unset. Otherwise the first
        // matching argument wins and later repeats are ignored: "/dA" then "/dB" gives "A", and a
        // bare "/d" gives an empty but set value.
        if (!reads(spec) || first == args.end())
            FUZZ_CHECK(!(line.*spec.text).has_value());
        else
            FUZZ_CHECK(line.*spec.text == first->mid(spec.name.size()));
    }
}

void checkOptions(const QStringList &args, const std::variant<CliOptions, UsageError> &parsed)
{
    // A usage error only has to carry a message; none of the option rules below apply to it.
    if (const UsageError *error = std::get_if<UsageError>(&parsed)) {
        FUZZ_CHECK(!error->message.isEmpty());
        return;
    }
    const CliOptions &o = std::get<CliOptions>(parsed);
    for (const QString &arg : args)
        FUZZ_CHECK(arg.startsWith(u'/') && switchOf(arg));
    // A help request skips all the rules for a real run.
    if (o.help)
        return;
    FUZZ_CHECK(o.startup.silent);
    FUZZ_CHECK(o.startup.bankIndex == 0 || o.startup.bankIndex == 1);
    FUZZ_CHECK(o.startup.rateTypeIndex >= 0 && o.startup.rateTypeIndex <= 3);
    FUZZ_CHECK(o.dayOffset >= -2 && o.dayOffset <= 2);
    FUZZ_CHECK(!o.startup.userName.isEmpty() && !o.startup.password.isEmpty());
    FUZZ_CHECK(!o.settingsPath.isEmpty());
    FUZZ_CHECK(o.settingsNamed || o.settingsPath == DefaultSettings);
    FUZZ_CHECK(o.suiteCode == o.suiteCode.trimmed());
    for (const QString &c : o.currencies)
        FUZZ_CHECK(isCode(c));
    // A history run keeps bank index 0 and no input path; a currency list is allowed only in a
    // history run.
    if (o.history)
        FUZZ_CHECK(o.startup.bankIndex == 0 && o.inputPath.isEmpty());
    else
        FUZZ_CHECK(o.currencies.isEmpty());
    const bool databaseGiven =
        std::any_of(args.begin(), args.end(), [](const QString &a) { return beginsWith(a, u"/d"); });
    // Something must name what to work on: show, a database from the settings, any "/d" switch, or
    // a suites list.
    FUZZ_CHECK(o.show || !o.startup.database.isEmpty() || databaseGiven || !o.suitesPath.isEmpty());
    // A list names the databases itself, and is never only shown.
    if (!o.suitesPath.isEmpty())
        FUZZ_CHECK(!o.show && !databaseGiven && o.startup.server.isEmpty());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList args;
    // Zero bytes give no arguments. Otherwise each NUL ends one argument, so "a\0\0b" gives three,
    // the middle one empty. Malformed UTF-8 still yields a string through fromUtf8.
    if (size > 0) {
        for (const QByteArray &part : fuzzBytes(data, size).split('\0'))
            args.append(QString::fromUtf8(part));
    }

    // Whatever switchOf recognises must match its spec's own rule: a prefix switch by its
    // beginning, an exact switch by the whole argument.
    for (const QString &arg : std::as_const(args)) {
        const SwitchSpec *spec = switchOf(arg);
        if (!spec)
            continue;
        if (spec->match == SwitchMatch::Prefix)
            FUZZ_CHECK(beginsWith(arg, spec->name));
        else
            FUZZ_CHECK(asciiEqualsIgnoreCase(arg, spec->name));
    }

    const CommandLine wizard = readCommandLine(args, SwitchReader::Wizard);
    const CommandLine runner = readCommandLine(args, SwitchReader::Runner);
    checkLine(args, wizard, SwitchReader::Wizard);
    checkLine(args, runner, SwitchReader::Runner);
    // A second reading of the same arguments must equal the first, so the reader keeps no state
    // between calls.
    FUZZ_CHECK(sameLine(readCommandLine(args, SwitchReader::Runner), runner));

    // When firstBadValue finds nothing, each value the runner did read must convert through its
    // own lookup.
    if (!firstBadValue(runner)) {
        if (runner.bank)
            FUZZ_CHECK(bankIndexOfSwitchCode(*runner.bank).has_value());
        if (runner.rateType)
            FUZZ_CHECK(rateTypeOfSwitchValue(*runner.rateType).has_value());
        if (runner.offset)
            FUZZ_CHECK(dayOffsetOfSwitchValue(*runner.offset).has_value());
    }

    const StartupSettings s = readStartupSettings(args);
    // Given a database switch the wizard reads, the startup settings take its value and must hold
    // credentials. Here either index may be -1.
    if (wizard.database) {
        FUZZ_CHECK(s.database == *wizard.database);
        FUZZ_CHECK(!s.userName.isEmpty() && !s.password.isEmpty());
        FUZZ_CHECK(s.bankIndex >= -1 && s.bankIndex <= 1);
        FUZZ_CHECK(s.rateTypeIndex >= -1 && s.rateTypeIndex <= 3);
        FUZZ_CHECK(s.silent == wizard.silent);
    } else {
        // Without a database switch the settings stay at their defaults: no database, not silent,
        // and both indices 0.
        FUZZ_CHECK(s.database.isEmpty() && !s.silent && s.bankIndex == 0 && s.rateTypeIndex == 0);
    }

    checkOptions(args, parseCliOptions(args, DefaultSettings, Today));
    return 0;
}
