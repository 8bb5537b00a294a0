/*
 * Applies the unit rules by plain text checks. The firmware parser splits the trimmed text at its
 * first point and joins two digit runs. The name helpers all walk a string one code point at a
 * time through forEachCodePoint, so a surrogate pair counts and is judged as one character.
 * NameHasRefusedCharacters only reports the refused classes; DisplayName drops or blanks them and
 * adds a direction isolate when needed.
 */
#include "UnitRules.h"

#include <QStringList>

namespace {

bool allAsciiDigits(QStringView text)
{
    // An empty part is refused, so "1." (empty minor) and ".5" (empty major) both give 0.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The code points of text; a surrogate without its partner is kept as itself.
template <typename Visit> void forEachCodePoint(const QString &text, Visit visit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            // A lone high or low surrogate arrives here as its own value, which isLoneSurrogate
            // then catches.
            visit(char32_t(c.unicode()));
        }
    }
}

bool isDirectionControl(char32_t c)
{
    return c == 0x061C                      // Arabic letter mark
           || c == 0x200E || c == 0x200F    // left-to-right and right-to-left marks
           || (c >= 0x202A && c <= 0x202E) // embeddings, pop, overrides
           || (c >= 0x2066 && c <= 0x2069); // isolates and their pop
}

bool breaksTheLine(char32_t c)
{
    // C0 controls (tab, CR and LF among them), DEL, the C1 range, and the line and paragraph
    // separators.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool isLoneSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

bool isRefused(char32_t c)
{
    return breaksTheLine(c) || isDirectionControl(c) || isLoneSurrogate(c);
}

// Letters and digits that a left-to-right line would reorder around themselves.
bool turnsRightToLeft(char32_t c)
{
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
        return true;
    default:
        return false;
    }
}

} // namespace

int FirmwareVersionNumber(const QString &softver)
{
    const QString text = softver.trimmed();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QStringView major = point < 0 ? QStringView(text) : QStringView(text).left(point);
    // Only the first two characters after the point count: "1.225" gives minor "22" and so 122.
    const QStringView minor = point < 0 ? QStringView(u"00") : QStringView(text).mid(point + 1, 2);
    if (!allAsciiDigits(major) || !allAsciiDigits(minor))
        return 0;
    // toInt refuses anything beyond int, so an absurdly long version reads as unknown.
    bool ok = false;
    const int number = (major.toString() + minor.toString()).toInt(&ok, 10);
    return ok ? number : 0;
}

bool IsExtendedSystem(const QString &model, int firmwareVersion)
{
    // These two models become extended only from 115 on (text "1.15"). The models listed below are
    // extended whatever their firmware, and any other model never is.
    if (model == QLatin1String("SORNAVEX-K1") || model == QLatin1String("SORNAVEX-K2"))
        return firmwareVersion >= 115;
    static const QStringList always = {
        QStringLiteral("SORNAVEX-K3"), QStringLiteral("SORNAVEX-K4"), QStringLiteral("SORNAVEX-K5"),
        QStringLiteral("SORNAVEX-K6"), QStringLiteral("SORNAVEX-L4"), QStringLiteral("SORNAVEX-L5"),
    };
    return always.contains(model);
}

bool ReportsPowerCondition(int firmwareVersion)
{
    return firmwareVersion >= 122;
}

int CharacterCount(const QString &text)
{
    int n = 0;
    forEachCodePoint(text, [&n](char32_t) { ++n; });
    return n;
}

bool NameHasRefusedCharacters(const QString &name)
{
    bool refused = false;
    // The walk does not stop at the first refused character; the flag simply stays set.
    forEachCodePoint(name, [&refused](char32_t c) { refused = refused || isRefused(c); });
    return refused;
}

QString DisplayName(const QString &name)
{
    QString shown;
    shown.reserve(name.size());
    bool rightToLeft = false;
    forEachCodePoint(name, [&](char32_t c) {
        if (breaksTheLine(c)) {
            // A blank keeps the words on either side apart where a line break or tab stood.
            shown += QLatin1Char(' ');
        } else if (!isDirectionControl(c) && !isLoneSurrogate(c)) {
            // One right-to-left character is enough to wrap the whole name.
            rightToLeft = rightToLeft || turnsRightToLeft(c);
            shown += QString::fromUcs4(&c, 1);
        }
    });
    if (!rightToLeft)
        return shown;
    return QChar(0x2068) + shown + QChar(0x2069);
}
