// The downloaded-lines reader, against a strict UTF-8 decoder and line
// splitter written out here apart from it.

#include "FuzzCheck.h"
#include "sources/DownloadedLines.h"

#include <QStringList>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF, no
// sequence cut short.
std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    QString text;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const uchar lead = uchar(bytes[i]);
        if (lead < 0x80) {
            text.append(QChar(char16_t(lead)));
            ++i;
            continue;
        }
        int length = 0;
        char32_t point = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
        } else {
            return std::nullopt;
        }
        if (i + length > bytes.size())
            return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const uchar next = uchar(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        if ((length == 3 && point < 0x800) || (length == 4 && (point < 0x10000 || point > 0x10FFFF))
            || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        if (QChar::requiresSurrogates(point)) {
            text.append(QChar(QChar::highSurrogate(point)));
            text.append(QChar(QChar::lowSurrogate(point)));
        } else {
            text.append(QChar(char16_t(point)));
        }
        i += length;
    }
    return text;
}

QStringList expectedLines(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    std::optional<QString> text = strictUtf8(bytes);
    if (!text)
        return {};
    text->truncate(text->indexOf(QChar(u'\0')) >= 0 ? text->indexOf(QChar(u'\0')) : text->size());
    QString normalised = *text;
    normalised.replace(u"\r\n"_s, u"\n"_s);
    normalised.replace(u'\r', u'\n');
    QStringList lines = normalised.split(u'\n');
    // A final line break ends the last line; it does not start another.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QStringList lines = decodeDownloadedLines(bytes);
    FUZZ_CHECK(lines == expectedLines(bytes));
    FUZZ_CHECK(decodeDownloadedLines(bytes) == lines);

    for (const QString &line : lines) {
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n') && !line.contains(QChar(u'\0')));
    }
    // Written out again as UTF-8 after a mark, the lines read back as they are.
    QByteArray written = "\xEF\xBB\xBF";
    for (const QString &line : lines)
        written += line.toUtf8() + '\n';
    FUZZ_CHECK(decodeDownloadedLines(written) == lines);
    return 0;
}
