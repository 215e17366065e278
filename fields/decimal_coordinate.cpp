/*
 * Reads coordinates as people paste or type them: decimal degree pairs with signs, hemisphere
 * letters, degree signs and non-breaking spaces, or geo: links, and supports coordinate edit
 * fields while typing, cutting and inserting. A Scanner walks a string_view with a cursor.
 * readValue builds one Written value from it, plainPair and geoLink turn two values into a
 * DecimalPoint, and parseDecimalPair trims the text and picks between them. Every failure comes
 * back as an empty optional, never as a partly read value. decimalToDms and decimalCoordinateTexts
 * turn degrees back into degree, minute and second texts.
 */
#include "fields/decimal_coordinate.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

constexpr double kLatitudeMax = 90;
constexpr double kLongitudeMax = 180;
// Maps give at most 15 decimals; more digits than this are no coordinate.
constexpr std::size_t kMaxFractionDigits = 20;
// Counted after leading zeros are dropped, so "0051" passes and "1000" fails.
constexpr std::size_t kMaxIntegerDigits = 3;

constexpr std::string_view kDegreeSigns[] = {"\xC2\xB0", "\xC2\xBA"};  // °, º (often typed for it)
constexpr std::string_view kMinusSign = "\xE2\x88\x92";                // − as some maps print it
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

enum class Axis { Unknown, Latitude, Longitude };

// One value as written: magnitude, sign and hemisphere letter.
struct Written {
    double magnitude = 0;
    bool signGiven = false;
    bool negative = false;
    char letter = 0;  // 'N', 'S', 'E', 'W' or 0
    // Whether the number had a decimal point.
    bool point = false;
    bool degreeSign = false;

    Axis axis() const
    {
        if (letter == 'N' || letter == 'S')
            return Axis::Latitude;
        if (letter == 'E' || letter == 'W')
            return Axis::Longitude;
        return Axis::Unknown;
    }
    // With no letter a minus sign means south or west; a letter decides otherwise, and readValue
    // refuses a letter together with a sign.
    bool southOrWest() const { return letter == 'S' || letter == 'W' || (letter == 0 && negative); }
    double signedDegrees() const { return southOrWest() ? -magnitude : magnitude; }
    // Anything beyond a bare integer marks decimal degrees: "51" alone is not, but "51.0", "+51"
    // and "51N" are.
    bool decimal() const { return point || signGiven || letter != 0 || degreeSign; }
};

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Scanner {
public:
    explicit Scanner(std::string_view s) : m_s(s) {}

    bool atEnd() const { return m_i >= m_s.size(); }
    char peek() const { return atEnd() ? '\0' : m_s[m_i]; }
    std::string_view rest() const { return m_s.substr(m_i); }
    std::size_t pos() const { return m_i; }
    void seek(std::size_t i) { m_i = i; }

    // Skips spaces; true when there were any.
    bool skipSpace()
    {
        const std::size_t from = m_i;
        // Alternates ASCII white space and non-breaking spaces until neither starts the rest.
        for (;;) {
            if (!atEnd() && (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\r' || m_s[m_i] == '\n'))
                ++m_i;
            else if (!take(kNoBreakSpace))
                break;
        }
        return m_i != from;
    }
    bool take(std::string_view t)
    {
        if (!rest().starts_with(t))
            return false;
        m_i += t.size();
        return true;
    }
    bool takeNoCase(std::string_view t)
    {
        // Lower-cases the input only, so t must be given in lower case; "geo:" matches "GEO:".
        const std::string_view r = rest();
        if (r.size() < t.size())
            return false;
        for (std::size_t k = 0; k < t.size(); ++k)
            if (std::tolower(static_cast<unsigned char>(r[k])) != t[k])
                return false;
        m_i += t.size();
        return true;
    }
    // A hemisphere letter standing alone (not the start of a word): 'N', 'S', 'E', 'W' or 0.
    char takeLetter()
    {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(peek())));
        if (c != 'N' && c != 'S' && c != 'E' && c != 'W')
            return 0;
        // A letter followed by another ASCII letter starts a word, as in "South", so nothing is
        // taken.
        if (m_i + 1 < m_s.size() && isAsciiLetter(m_s[m_i + 1]))
            return 0;
        ++m_i;
        return c;
    }
    // An unsigned decimal number "51", "51.5074", "51.", ".5"; point tells whether it had one.
    std::optional<double> takeNumber(bool& point)
    {
        const std::size_t from = m_i;
        std::size_t whole = 0, fraction = 0;
        while (!atEnd() && isDigit(m_s[m_i])) {
            ++m_i;
            ++whole;
        }
        point = take(".");
        while (point && !atEnd() && isDigit(m_s[m_i])) {
            ++m_i;
            ++fraction;
        }
        // No digits at all (a lone ".") or too many fraction digits puts the cursor back and
        // fails.
        if (whole + fraction == 0 || fraction > kMaxFractionDigits) {
            m_i = from;
            return std::nullopt;
        }
        std::string_view digits = m_s.substr(from, whole);
        while (digits.size() > 1 && digits.front() == '0')
            digits.remove_prefix(1);
        if (digits.size() > kMaxIntegerDigits)
            return std::nullopt;
        // from_chars reads with the "C" locale's point whatever the process's locale is.
        const std::string text = (whole ? std::string(m_s.substr(from, whole)) : std::string("0")) + "." +
                                 (fraction ? std::string(m_s.substr(m_i - fraction, fraction)) : std::string("0"));
        double value = 0;
        // The text built above has digits on both sides of the point, e.g. ".5" becomes "0.5" and
        // "51." becomes "51.0"; from_chars must read all of it.
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size())
            return std::nullopt;
        return value;
    }

private:
    std::string_view m_s;
    std::size_t m_i = 0;
};

// One value: [letter] [sign] number [degree sign] [letter]; one letter at most, and not
// together with a sign.
std::optional<Written> readValue(Scanner& sc)
{
    Written w;
    sc.skipSpace();
    w.letter = sc.takeLetter();
    sc.skipSpace();
    // Either minus form sets negative; a plus only records that a sign was given.
    if (sc.take("-") || sc.take(kMinusSign))
        w.signGiven = w.negative = true;
    else if (sc.take("+"))
        w.signGiven = true;
    const auto number = sc.takeNumber(w.point);
    if (!number)
        return std::nullopt;
    w.magnitude = *number;
    // Spaces after the number belong to it only when a degree sign or letter follows them.
    std::size_t end = sc.pos();
    sc.skipSpace();
    for (std::string_view sign : kDegreeSigns)
        if (sc.take(sign)) {
            w.degreeSign = true;
            end = sc.pos();
            sc.skipSpace();
            break;
        }
    // A trailing letter is looked for only when none came before the number, which leaves a second
    // letter to the next value.
    if (w.letter == 0 && (w.letter = sc.takeLetter()) != 0)
        end = sc.pos();
    sc.seek(end);
    // A letter with a sign, e.g. "N -51", is refused.
    if (w.letter != 0 && w.signGiven)
        return std::nullopt;
    return w;
}

bool inRange(const DecimalPoint& p)
{
    return std::fabs(p.latitude) <= kLatitudeMax && std::fabs(p.longitude) <= kLongitudeMax;
}

// Two values of a text (no "geo:"), each in its axis by its letters or its place.
std::optional<DecimalPoint> plainPair(std::string_view text)
{
    Scanner sc(text);
    const auto first = readValue(sc);
    if (!first)
        return std::nullopt;
    // The spaces and comma between the values decide below whether the text is a pair at all.
    const bool spaceBefore = sc.skipSpace();
    const bool comma = sc.take(",");
    const bool spaceAfter = sc.skipSpace();
    const auto second = readValue(sc);
    sc.skipSpace();
    if (!second || !sc.atEnd())
        return std::nullopt;
    const bool bothDecimal = first->decimal() && second->decimal();
    // "51,5" is one number with a decimal comma, and "51 30" degrees and minutes.
    if (!bothDecimal && !(comma && (spaceBefore || spaceAfter)))
        return std::nullopt;
    // Other values still need a comma or space between them, so "51.5-0.1" is refused.
    if (!comma && !(spaceBefore || spaceAfter))
        return std::nullopt;
    const Written* lat = &*first;
    const Written* lon = &*second;
    // Latitude comes first unless letters say otherwise: "0.1W 51.5N" gives latitude 51.5 and
    // longitude -0.1. If either value is still on the wrong axis afterwards, as in "51N 0.1N", the
    // text is refused.
    if (first->axis() == Axis::Longitude || second->axis() == Axis::Latitude)
        std::swap(lat, lon);
    if (lat->axis() == Axis::Longitude || lon->axis() == Axis::Latitude)
        return std::nullopt;
    const DecimalPoint p{lat->signedDegrees(), lon->signedDegrees()};
    if (!inRange(p))
        return std::nullopt;
    return p;
}

// A query value with its %XX escapes and "+" spaces decoded.
std::string decodeQueryValue(std::string_view v)
{
    std::string out;
    // "%2C" becomes ","; a % without two hex digits that from_chars reads fully stays as typed.
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '+') {
            out += ' ';
        } else if (v[i] == '%' && i + 2 < v.size()) {
            int value = 0;
            const auto r = std::from_chars(v.data() + i + 1, v.data() + i + 3, value, 16);
            if (r.ec == std::errc() && r.ptr == v.data() + i + 3) {
                out += static_cast<char>(value);
                i += 2;
            } else {
                out += v[i];
            }
        } else {
            out += v[i];
        }
    }
    return out;
}

// "geo:LAT,LON[,ALT][;param...][?query]". A query q=LAT,LON(label) gives the place when the
// path is 0,0 (the form phones use to name a place); a q of words at 0,0 is a search, no place.
std::optional<DecimalPoint> geoLink(std::string_view rest)
{
    Scanner sc(rest);
    // Here only an ASCII minus is taken, with no plus, letters or degree signs.
    auto number = [&sc]() -> std::optional<double> {
        const bool negative = sc.take("-");
        bool point = false;
        const auto v = sc.takeNumber(point);
        if (!v)
            return std::nullopt;
        return negative ? -*v : *v;
    };
    const auto lat = number();
    if (!lat || !sc.take(","))
        return std::nullopt;
    const auto lon = number();
    if (!lon)
        return std::nullopt;
    // An altitude is read if present and then dropped.
    if (sc.take(",") && !number())
        return std::nullopt;
    std::string_view tail = sc.rest();
    // After the numbers only the end, parameters or a query may follow, as in "51.5,-0.1;u=10".
    if (!tail.empty() && tail.front() != ';' && tail.front() != '?')
        return std::nullopt;
    const DecimalPoint path{*lat, *lon};
    if (!inRange(path))
        return std::nullopt;
    const std::size_t query = tail.find('?');
    // The query counts only when the path is exactly 0,0; any other path stands.
    if (query == std::string_view::npos || path.latitude != 0 || path.longitude != 0)
        return path;
    std::string_view q = tail.substr(query + 1);
    while (!q.empty()) {
        const std::size_t amp = q.find('&');
        const std::string_view item = q.substr(0, amp);
        // The first q= item decides: the label in parentheses is cut and the rest is read as a
        // plain pair, so "q=51.5,-0.1(Home)" gives that point and words give none. Without any q=
        // item, 0,0 is returned.
        if (item.starts_with("q=")) {
            std::string value = decodeQueryValue(item.substr(2));
            if (const std::size_t label = value.find('('); label != std::string::npos)
                value.erase(label);
            return plainPair(value);
        }
        if (amp == std::string_view::npos)
            break;
        q.remove_prefix(amp + 1);
    }
    return path;
}

std::string_view trimmed(std::string_view text)
{
    Scanner sc(text);
    sc.skipSpace();
    std::string_view s = sc.rest();
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    while (s.ends_with(kNoBreakSpace))
        s.remove_suffix(kNoBreakSpace.size());
    return s;
}

}  // namespace

std::optional<DecimalPoint> fields::parseDecimalPair(std::string_view text)
{
    // "geo:" is matched in any case at the start of the trimmed text.
    Scanner sc(trimmed(text));
    if (sc.takeNoCase("geo:"))
        return geoLink(sc.rest());
    return plainPair(sc.rest());
}

std::optional<DecimalValue> fields::parseDecimalValue(std::string_view text, bool latitude)
{
    Scanner sc(trimmed(text));
    const auto w = readValue(sc);
    sc.skipSpace();
    if (!w || !sc.atEnd())
        return std::nullopt;
    // A letter of the other axis is refused, e.g. "51E" for a latitude.
    if (w->axis() == (latitude ? Axis::Longitude : Axis::Latitude))
        return std::nullopt;
    if (w->magnitude > (latitude ? kLatitudeMax : kLongitudeMax))
        return std::nullopt;
    DecimalValue v;
    v.degrees = w->magnitude;
    // southOrWest is assigned only when a letter or sign says so, never for a bare number.
    if (w->letter != 0 || w->signGiven)
        v.southOrWest = w->southOrWest();
    v.decimal = w->decimal();
    return v;
}

DmsValue fields::decimalToDms(double degrees)
{
    // Rounding to whole seconds first lets carries reach minutes and degrees: 51.99999 is
    // 187199.964 s, which rounds to 187200 and gives 52, 0, 0. The sign is dropped.
    const long long total = std::llround(std::fabs(degrees) * 3600.0);
    return {static_cast<int>(total / 3600), static_cast<int>(total % 3600 / 60), static_cast<int>(total % 60)};
}

CoordTexts fields::decimalCoordinateTexts(double degrees, bool latitude)
{
    const DmsValue d = fields::decimalToDms(degrees);
    // The texts go through coordinateLoaded, so they are clamped like a loaded coordinate.
    return fields::coordinateLoaded({std::to_string(d.degree), std::to_string(d.minute), std::to_string(d.second)},
                                    latitude);
}

bool fields::isTypingDecimal(std::string_view text)
{
    // Digits with one point anywhere, at most 24 characters, e.g. "51." or ".5"; a sign or second
    // point is refused.
    const std::size_t point = text.find('.');
    if (text.size() > 24 || point == std::string_view::npos)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!isDigit(text[i]) && i != point)
            return false;
    return true;
}

std::optional<double> fields::typedDegrees(std::string_view text)
{
    if (!fields::isTypingDecimal(text))
        return std::nullopt;
    Scanner sc(text);
    bool point = false;
    // A lone "." passes the check above but has no digits, so nothing is returned.
    const auto v = sc.takeNumber(point);
    if (!v || !sc.atEnd())
        return std::nullopt;
    return v;
}

FieldCut fields::cutCoordinateField(std::string_view text, int cursor, int maxChars)
{
    FieldCut cut{std::string(text), std::clamp(cursor, 0, static_cast<int>(text.size())), false};
    const int excess = static_cast<int>(cut.text.size()) - maxChars;
    if (maxChars < 0 || excess <= 0)
        return cut;
    // The excess is taken first from just before the cursor, then any rest from the end: "123456",
    // cursor 4, max 3 gives "156" with cursor 1, and with cursor 1 it gives "234" with cursor 0.
    const int beforeCursor = std::min(excess, cut.cursor);
    cut.text.erase(static_cast<std::size_t>(cut.cursor - beforeCursor), static_cast<std::size_t>(beforeCursor));
    cut.cursor -= beforeCursor;
    cut.text.resize(static_cast<std::size_t>(maxChars));
    cut.cursor = std::min(cut.cursor, maxChars);
    cut.changed = true;
    return cut;
}

std::string fields::insertedCoordinateText(std::string_view before, std::string_view after, std::size_t caret)
{
    // Example: before "12", after "1a2", caret 2 gives kept 1, limit 1, head 1, and returns "a".
    caret = std::min(caret, after.size());
    // What stands after the caret was there before: what went in cannot start within it.
    const std::size_t kept = after.size() - caret;
    const std::size_t limit = std::min(caret, before.size() >= kept ? before.size() - kept : 0);
    std::size_t head = 0;
    while (head < limit && before[head] == after[head])
        ++head;
    // A character's bytes stay together.
    while (head > 0 && head < after.size() && (static_cast<unsigned char>(after[head]) & 0xC0) == 0x80)
        --head;
    return std::string(after.substr(head, caret - head));
}
