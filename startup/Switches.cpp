/*
 * Drives the reading, matching and checking of command-line switches from one table.
 * readCommandLine walks the table and stores each entry's finding through its member pointer: a
 * flag for an exact switch, or the text after the name for a prefix switch. firstBadValue then
 * runs the entries' checks over the stored values, and switchOf names the entry a single argument
 * belongs to. All name comparisons fold only A to Z.
 */
#include "startup/Switches.h"

#include "startup/StartupMessages.h"
#include "startup/TextHelpers.h"

#include <QRegularExpression>
#include <array>

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> checkBank(QStringView name, const QString &value)
{
    if (bankIndexOfSwitchCode(value))
        return std::nullopt;
    return badBankSwitchMessage(name, value);
}

std::optional<QString> checkRateType(QStringView name, const QString &value)
{
    if (rateTypeOfSwitchValue(value))
        return std::nullopt;
    return badRateTypeSwitchMessage(name, value);
}

std::optional<QString> checkOffset(QStringView name, const QString &value)
{
    if (dayOffsetOfSwitchValue(value))
        return std::nullopt;
    return badOffsetSwitchMessage(name, value);
}

std::optional<QString> checkCurrencies(QStringView name, const QString &value)
{
    // Anchored at the very end: "$" would also let a final line break in.
    static const QRegularExpression code(QRegularExpression::anchoredPattern(u"[A-Za-z]{3}"_s));
    // An empty value splits into one empty piece and fails the match, as do "EUR,,USD" and a
    // trailing comma; "eur,USD" passes because lower case is allowed.
    for (const QString &c : value.split(u',')) {
        if (!code.match(c).hasMatch())
            return badCurrenciesSwitchMessage(name, value);
    }
    return std::nullopt;
}

// A path given apart from its switch would be read as another switch.
std::optional<QString> checkFileName(QStringView name, const QString &value)
{
    if (!value.isEmpty())
        return std::nullopt;
    return missingFileNameMessage(name);
}

using L = CommandLine;
constexpr auto Prefix = SwitchMatch::Prefix;
constexpr auto Exact = SwitchMatch::Exact;
// These fill SwitchSpec::runnerOnly: Both entries are read by the wizard and the runner, Runner
// entries by the runner alone.
constexpr bool Both = false;
constexpr bool Runner = true;

// No name begins with a prefix switch's name, so that no switch can be taken
// for another.
const std::array<SwitchSpec, 25> Switches = {{
    {u"/d", Prefix, Both, &L::database},
    {u"/server", Prefix, Both, &L::server},
    {u"/u", Prefix, Both, &L::userName},
    {u"/p", Prefix, Both, &L::password},
    {u"/silent", Exact, Both, nullptr, &L::silent},
    {u"/createcurrency", Exact, Both, nullptr, &L::createCurrency},
    {u"/middle", Exact, Both, nullptr, &L::middle},
    {u"/b", Prefix, Both, &L::bank, nullptr, checkBank},
    {u"/ct", Prefix, Both, &L::rateType, nullptr, checkRateType},
    {u"/cross", Exact, Both, nullptr, &L::cross},
    {u"/reversed", Exact, Both, nullptr, &L::reversed},
    {u"/crossenabled", Exact, Both, nullptr, &L::crossEnabled},
    {u"/settings", Prefix, Runner, &L::settings, nullptr, checkFileName},
    {u"/offset", Prefix, Runner, &L::offset, nullptr, checkOffset},
    {u"/suitecode", Prefix, Runner, &L::suiteCode},
    {u"/history", Exact, Runner, nullptr, &L::history},
    {u"/from", Prefix, Runner, &L::from},
    {u"/to", Prefix, Runner, &L::to},
    {u"/curr", Prefix, Runner, &L::currencies, nullptr, checkCurrencies},
    {u"/input", Prefix, Runner, &L::input, nullptr, checkFileName},
    {u"/suites", Prefix, Runner, &L::suites, nullptr, checkFileName},
    {u"/show", Exact, Runner, nullptr, &L::show},
    {u"/simulate", Exact, Runner, nullptr, &L::simulate},
    {u"/help", Exact, Runner, nullptr, &L::help},
    {u"/?", Exact, Runner, nullptr, &L::help},
}};

bool beginsWith(QStringView argument, QStringView prefix)
{
    // The size check keeps the compared slice as long as prefix; "/BOTP" begins with "/b", while
    // "/" does not.
    return argument.size() >= prefix.size() && asciiEqualsIgnoreCase(argument.left(prefix.size()), prefix);
}

} // namespace

std::span<const SwitchSpec> switchTable()
{
    return Switches;
}

const SwitchSpec *switchOf(QStringView argument)
{
    // The first matching entry wins, in table order; a prefix entry takes any argument starting
    // with its name, so "/dbase.fdb" is the "/d" switch.
    for (const SwitchSpec &spec : Switches) {
        const bool matches = spec.match == SwitchMatch::Prefix ? beginsWith(argument, spec.name)
                                                               : asciiEqualsIgnoreCase(argument, spec.name);
        if (matches)
            return &spec;
    }
    return nullptr;
}

CommandLine readCommandLine(const QStringList &args, SwitchReader reader)
{
    CommandLine line;
    for (const SwitchSpec &spec : Switches) {
        // For the wizard the runner's entries are skipped, so their values stay absent and their
        // flags false.
        if (reader == SwitchReader::Wizard && spec.runnerOnly)
            continue;
        if (spec.match == SwitchMatch::Exact) {
            // Or-ing keeps a flag already set, so "/help" and "/?", which share one member, both
            // turn help on.
            line.*spec.flag = line.*spec.flag || hasSwitch(args, spec.name);
        } else if (findParamByPrefix(args, spec.name) != 0) {
            line.*spec.text = getParamValue(args, spec.name);
        }
    }
    return line;
}

std::optional<QString> firstBadValue(const CommandLine &line)
{
    for (const SwitchSpec &spec : Switches) {
        if (!spec.check || !spec.text)
            continue;
        // Absent values are skipped but empty ones are checked, which is how a bare "/input"
        // reaches checkFileName.
        if (const std::optional<QString> &value = line.*spec.text) {
            if (std::optional<QString> message = spec.check(spec.name, *value))
                return message;
        }
    }
    return std::nullopt;
}

std::optional<int> bankIndexOfSwitchCode(const QString &code)
{
    // toUpper is not limited to ASCII, unlike the switch names; "otp" and "Bb" both give 1.
    const QString upper = code.toUpper();
    if (upper == u"MNB")
        return 0;
    for (const char16_t *c : {u"OTP", u"BB", u"CITI", u"KHB", u"MKB"}) {
        if (upper == QStringView(c))
            return 1;
    }
    return std::nullopt;
}

std::optional<int> rateTypeOfSwitchValue(const QString &value)
{
    // Exactly one character: "03", "+1" and " 2" are rejected.
    if (value.size() == 1 && value[0] >= u'0' && value[0] <= u'3')
        return value[0].unicode() - u'0';
    return std::nullopt;
}

std::optional<int> dayOffsetOfSwitchValue(const QString &value)
{
    static const QStringList allowed = {u"-2"_s, u"-1"_s, u"0"_s, u"1"_s, u"+1"_s, u"2"_s, u"+2"_s};
    // The list is matched exactly, so "+1" passes and toInt reads it as 1, while "01" and " 1"
    // fail.
    if (!allowed.contains(value))
        return std::nullopt;
    return value.toInt();
}

int findParamByPrefix(const QStringList &args, QStringView prefix)
{
    // The result is 1-based: for {"/bOTP", "/ct2"} and "/ct" it is 2, and 0 means no argument
    // begins with prefix.
    for (int i = 0; i < args.size(); ++i) {
        if (beginsWith(args[i], prefix))
            return i + 1;
    }
    return 0;
}

QString getParamValue(const QStringList &args, QStringView prefix)
{
    const int number = findParamByPrefix(args, prefix);
    if (number == 0)
        return {};
    // Drops as many characters as the name has, whatever their case: "/CT2" gives "2".
    return args[number - 1].mid(prefix.size());
}

bool hasSwitch(const QStringList &args, QStringView name)
{
    for (const QString &arg : args) {
        // The whole argument must equal the name, so "/silentx" is not "/silent".
        if (asciiEqualsIgnoreCase(arg, name))
            return true;
    }
    return false;
}
