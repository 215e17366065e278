/*
 * Reads settings documents and the values inside them. parseDocument checks the size, then runs
 * the JSON SAX parser into DocumentBuilder. The builder appends members in document order and
 * records duplicate keys, over-deep nesting and parse failures as issues at their JSON pointers;
 * any issue leaves a null document. SetDocObject then walks one object at a time: each reader
 * looks a key up, converts or matches it, reports problems under the key's path and marks the key
 * known. Finish can then report every key that no reader asked for. Free functions trim text,
 * match list entries ignoring case, resolve {"env": NAME} values and read coordinates.
 */
#include "setdoc/set_doc_reader.h"

#include <cctype>
#include <cstdlib>
#include <regex>
#include <unordered_set>

#include "fields/decimal_coordinate.h"

std::string_view setdoc::trimmedText(std::string_view s)
{
    // The cast keeps bytes above 127 from reaching std::isspace as negative values.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

namespace {

std::string_view trimmed(std::string_view s) { return setdoc::trimmedText(s); }

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    // ASCII case only, byte by byte: "photo" matches "Photo", but texts of different lengths never
    // match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A key inside a JSON pointer: "~" and "/" escaped.
std::string pointerToken(std::string_view key)
{
    // Escapes as JSON pointers require: "a/b" becomes "a~1b" and "~" becomes "~0".
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace

bool setdoc::hasErrors(const SetDocIssues& issues)
{
    // Warnings alone never count as errors.
    for (const S_SET_DOC_ISSUE& i : issues)
        if (!i.warning)
            return true;
    return false;
}

namespace {

// Builds the document from the parser's events. Members are appended in the order given, without
// the look-up the ordered object does on every insertion (which made a large object take time
// growing with the square of its keys); a key given twice is found in a set per object instead.
class DocumentBuilder final : public nlohmann::json_sax<SetDocJson> {
public:
    // Every issue goes into out.issues and the finished tree into out.doc.
    explicit DocumentBuilder(S_SET_DOC_PARSED& out) : m_out(out) {}

    bool null() override { return add(SetDocJson()); }
    bool boolean(bool v) override { return add(SetDocJson(v)); }
    bool number_integer(number_integer_t v) override { return add(SetDocJson(v)); }
    bool number_unsigned(number_unsigned_t v) override { return add(SetDocJson(v)); }
    bool number_float(number_float_t v, const string_t&) override { return add(SetDocJson(v)); }
    bool string(string_t& v) override { return add(SetDocJson(std::move(v))); }
    bool binary(binary_t&) override { return add(SetDocJson()); }
    bool start_object(std::size_t) override { return open(SetDocJson::object(), true); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(SetDocJson::array(), false); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override
    {
        // The key is kept until its value arrives, since place and childPath both use it.
        Frame& f = m_open.back();
        f.key = k;
        // The duplicate is reported but still appended, so the object would hold both.
        // parseDocument then discards the document because an issue exists.
        if (!f.keys.insert(k).second)
            issue("the key is given more than once in its object; give it once");
        return true;
    }
    // Returning false stops the parse; the overflow message carries the path the number would have
    // had.
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) override
    {
        // A number beyond what a double holds (1e400) is no value of any setting.
        if (e.id == kNumberOverflow)
            issue("the number " + token + " is too large");
        else
            m_out.issues.push_back({"", std::string("not a JSON document: ") + e.what()});
        return false;
    }

private:
    static constexpr int kNumberOverflow = 406;
    // Settings documents nest three levels; far deeper is no settings document (and its paths
    // would grow with the square of the depth).
    static constexpr std::size_t kMaxDepth = 64;

    // The object or array being filled, and where it sits.
    struct Frame {
        SetDocJson* node;
        // Tells whether key or next names the child being added.
        bool object;
        std::string path;
        // Keys already seen in this object, for the duplicate check.
        std::unordered_set<std::string> keys;
        std::string key;
        std::size_t next = 0;  // arrays: the index of the next element
    };

    // Where the next value goes.
    std::string childPath() const
    {
        // The root's path is empty. A member's path is the parent's path, a slash and the escaped
        // key; an element's is the parent's path, a slash and its index, as in "/a/0".
        if (m_open.empty())
            return "";
        const Frame& f = m_open.back();
        return f.path + "/" + (f.object ? pointerToken(f.key) : std::to_string(f.next));
    }
    void issue(std::string message) { m_out.issues.push_back({childPath(), std::move(message)}); }

    // The new value's place: the root, or a member or element appended to the open container.
    // The containers below the top one do not grow while it is open, so the pointers stay valid.
    SetDocJson* place(SetDocJson&& v)
    {
        if (m_open.empty()) {
            m_out.doc = std::move(v);
            return &m_out.doc;
        }
        Frame& f = m_open.back();
        if (f.object) {
            // ordered_map derives from std::vector, so the cast reaches the members' vector and
            // appends without the map's search on each insert.
            auto& members = static_cast<std::vector<std::pair<const std::string, SetDocJson>>&>(
                *f.node->get_ptr<SetDocJson::object_t*>());
            members.emplace_back(f.key, std::move(v));
            return &members.back().second;
        }
        auto& elements = *f.node->get_ptr<SetDocJson::array_t*>();
        elements.push_back(std::move(v));
        // Advanced after the push, so the next element's path names the next index.
        ++f.next;
        return &elements.back();
    }
    bool add(SetDocJson&& v)
    {
        place(std::move(v));
        return true;
    }
    bool open(SetDocJson&& v, bool object)
    {
        // Checked before the container is placed, so nothing deeper than kMaxDepth is ever built.
        if (m_open.size() >= kMaxDepth) {
            issue("nested more than " + std::to_string(kMaxDepth) + " levels deep; settings documents are flat");
            return false;
        }
        // The path is taken before place, which would advance an array's index past this element.
        std::string path = childPath();
        SetDocJson* node = place(std::move(v));
        m_open.push_back({node, object, std::move(path), {}, {}, 0});
        return true;
    }
    bool close()
    {
        m_open.pop_back();
        return true;
    }

    S_SET_DOC_PARSED& m_out;
    std::vector<Frame> m_open;
};

}  // namespace

std::string setdoc::tooLargeText(std::uint64_t bytes)
{
    if (bytes <= SET_DOC_MAX_BYTES)
        return {};
    // Megabytes with one decimal, rounded up: just over the limit never reads "1.0 MB".
    const std::uint64_t tenths = (bytes * 10 + SET_DOC_MAX_BYTES - 1) / SET_DOC_MAX_BYTES;
    return "settings documents are small; this one is " + std::to_string(tenths / 10) + "." +
           std::to_string(tenths % 10) + " MB";
}

S_SET_DOC_PARSED setdoc::parseDocument(const std::string& text)
{
    S_SET_DOC_PARSED out;
    // A document over the limit is not parsed at all.
    if (std::string tooLarge = setdoc::tooLargeText(text.size()); !tooLarge.empty()) {
        out.issues.push_back({"", std::move(tooLarge)});
        return out;
    }
    DocumentBuilder builder(out);
    try {
        SetDocJson::sax_parse(text, &builder);
    } catch (const std::exception& e) {
        // Nothing of the parser's should get here; a document is never worth ending the program.
        out.issues.push_back({"", std::string("not a JSON document: ") + e.what()});
    }
    // Any issue, even a duplicate key, discards the whole tree, so callers never see a partly
    // built document.
    if (!out.issues.empty())
        out.doc = SetDocJson();
    return out;
}

std::string setdoc::oneLine(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // CR, LF and any run of them become a single space, never one at the start: "a\r\nb" gives
        // "a b".
        if (c == '\r' || c == '\n') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> setdoc::textOf(const SetDocJson& value, const std::string& path, SetDocIssues& issues)
{
    if (value.is_string())
        return value.get<std::string>();
    // Only an object whose one key is a text "env" resolves. An unset variable, or a value of any
    // other kind, is an issue at path.
    if (value.is_object() && value.size() == 1 && value.contains("env") && value["env"].is_string()) {
        const std::string name = value["env"].get<std::string>();
        if (const char* v = std::getenv(name.c_str()))
            return std::string(v);
        issues.push_back({path, "environment variable " + name + " is not set"});
        return std::nullopt;
    }
    issues.push_back({path, "must be a text or {\"env\": \"NAME\"}"});
    return std::nullopt;
}

int setdoc::findEntry(std::string_view text, std::span<const std::string_view> entries)
{
    const std::string_view t = trimmed(text);
    // The first entry that matches after trimming both sides and ignoring case wins; -1 when none
    // matches or entries is empty.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (sameIgnoringCase(t, trimmed(entries[i])))
            return static_cast<int>(i);
    return -1;
}

std::string setdoc::allowedList(std::span<const std::string_view> entries)
{
    // Entries are trimmed, quoted and joined by commas: "A", "B".
    std::string out;
    for (std::string_view e : entries) {
        if (!out.empty())
            out += ", ";
        out += '"';
        out += trimmed(e);
        out += '"';
    }
    return out;
}

std::vector<std::string_view> setdoc::englishTexts(std::span<const S_UI_STRING_SET> entries)
{
    std::vector<std::string_view> texts;
    for (const S_UI_STRING_SET& e : entries)
        texts.push_back(e.text[UI_LANGUAGE_ENGLISH]);
    return texts;
}

// A null node stands for an absent or non-object value: every reader then finds nothing, while
// paths and issues still work.
SetDocObject::SetDocObject(const SetDocJson* node, std::string path, SetDocIssues& issues)
    : m_node(node), m_path(std::move(path)), m_issues(issues)
{
}

bool SetDocObject::Has(std::string_view key) const { return m_node && m_node->contains(key); }

std::string SetDocObject::PathOf(std::string_view key) const { return m_path + "/" + pointerToken(key); }

void SetDocObject::Known(std::string_view key) { m_known.emplace(key); }

// Marks every present key known, so Finish stays quiet about this object.
void SetDocObject::KnowAll()
{
    if (m_node && m_node->is_object())
        for (auto it = m_node->begin(); it != m_node->end(); ++it)
            m_known.emplace(it.key());
}

void SetDocObject::Report(std::string_view key, std::string message) const
{
    m_issues.push_back({PathOf(key), std::move(message)});
}

std::string SetDocObject::EnvironmentOf(std::string_view key) const
{
    if (!m_node)
        return {};
    const auto it = m_node->find(key);
    // Unlike textOf, any object with a text "env" member counts here.
    if (it == m_node->end() || !it->is_object())
        return {};
    const auto env = it->find("env");
    return env != it->end() && env->is_string() ? env->get<std::string>() : std::string();
}

std::string SetDocObject::Quoted(std::string_view key, std::string_view text) const
{
    // Messages name the variable rather than repeat its value.
    if (const std::string name = EnvironmentOf(key); !name.empty())
        return "the value of " + name;
    return "\"" + std::string(text) + "\"";
}

const SetDocJson* SetDocObject::Raw(std::string_view key)
{
    // Marked known even when absent or when the node is null, so asking for a key is enough to
    // keep it out of Finish's report.
    Known(key);
    if (!m_node)
        return nullptr;
    const auto it = m_node->find(key);
    return it == m_node->end() ? nullptr : &*it;
}

SetDocObject SetDocObject::Object(std::string_view key)
{
    const SetDocJson* v = Raw(key);
    if (v && !v->is_object()) {
        // The child still gets its path but a null node, so its reads find nothing and it raises
        // no further issues.
        Report(key, "must be an object");
        v = nullptr;
    }
    return SetDocObject(v, PathOf(key), m_issues);
}

std::optional<std::string> SetDocObject::Text(std::string_view key)
{
    const SetDocJson* v = Raw(key);
    if (!v)
        return std::nullopt;
    return setdoc::textOf(*v, PathOf(key), m_issues);
}

std::optional<bool> SetDocObject::Flag(std::string_view key)
{
    const SetDocJson* v = Raw(key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean()) {
        Report(key, "must be true or false");
        return std::nullopt;
    }
    return v->get<bool>();
}

std::optional<long long> SetDocObject::Number(std::string_view key, long long max)
{
    const SetDocJson* v = Raw(key);
    if (!v)
        return std::nullopt;
    std::string digits;
    // Accepts a non-negative JSON integer, or text made of digits ("007" reads 7); negative or
    // fractional numbers are issues.
    if (v->is_number_unsigned() || (v->is_number_integer() && v->get<long long>() >= 0)) {
        digits = std::to_string(v->get<long long>());
    } else if (v->is_number()) {
        Report(key, "must be a whole number from 0 to " + std::to_string(max));
        return std::nullopt;
    } else {
        const auto t = setdoc::textOf(*v, PathOf(key), m_issues);
        if (!t)
            return std::nullopt;
        digits = *t;
    }
    // At most 18 digits, so std::stoll cannot overflow before the comparison with max.
    const bool allDigits = !digits.empty() && digits.size() <= 18 &&
                           digits.find_first_not_of("0123456789") == std::string::npos;
    if (!allDigits || std::stoll(digits) > max) {
        Report(key, "must be a whole number from 0 to " + std::to_string(max));
        return std::nullopt;
    }
    return std::stoll(digits);
}

std::optional<int> SetDocObject::Choice(std::string_view key, std::span<const std::string_view> entries)
{
    const auto t = Text(key);
    if (!t)
        return std::nullopt;
    const int i = setdoc::findEntry(*t, entries);
    if (i < 0) {
        // An empty list means the model lacks the setting, so no allowed list is offered.
        if (entries.empty())
            Report(key, "this camera model has no such setting");
        else
            Report(key, Quoted(key, *t) + " is not in the list; allowed: " + setdoc::allowedList(entries));
        return std::nullopt;
    }
    return i;
}

std::optional<int> SetDocObject::Choice(std::string_view key, std::span<const S_UI_STRING_SET> entries)
{
    const std::vector<std::string_view> texts = setdoc::englishTexts(entries);
    return Choice(key, std::span<const std::string_view>(texts));
}

void SetDocObject::Finish()
{
    if (!m_node || !m_node->is_object())
        return;
    for (auto it = m_node->begin(); it != m_node->end(); ++it) {
        if (m_known.count(it.key()))
            continue;
        std::string allowed;
        // Each unknown key gets its own issue; the allowed keys follow the unordered set's order,
        // which is unspecified.
        for (const std::string& k : m_known)
            allowed += (allowed.empty() ? "\"" : ", \"") + k + "\"";
        Report(it.key(), "unknown key; this object takes " + (allowed.empty() ? std::string("no keys") : allowed));
    }
}

namespace {

// A coordinate in decimal degrees as maps give it: "51.5074" (north), "-0.1278" (west),
// "0.1278 W"; rounded to the nearest second.
bool decimalCoordinate(SetDocObject& o, std::string_view key, const std::string& text, bool latitude,
                       const std::vector<std::string_view>& dirs, int& dir, CoordTexts& texts)
{
    const std::string example = latitude ? "N 39 54 27" : "E 116 23 29";
    const std::string decimalExample = latitude ? "39.9075" : "116.3914";
    // Yields degrees and an optional south-or-west flag; nothing when the text is no coordinate in
    // range.
    const auto v = fields::parseDecimalValue(text, latitude);
    if (!v) {
        static const std::regex number(R"(\s*[-+]?(\d+\.?\d*|\.\d+)\s*)");
        // A plain number that did not parse is out of range. Any other text is no coordinate at
        // all, and the message shows both accepted forms.
        if (std::regex_match(text, number)) {
            o.Report(key, setdoc::oneLine(UiText::kOutOfRange.text[UI_LANGUAGE_ENGLISH]) + " (" + o.Quoted(key, text) +
                              "; " + (latitude ? "latitude -90 to 90" : "longitude -180 to 180") + " degrees)");
            return false;
        }
        o.Report(key, o.Quoted(key, text) + " is not a coordinate (direction, degrees, minutes, seconds: \"" + example +
                          "\"; or decimal degrees: \"" + decimalExample + "\")");
        return false;
    }
    // A value without sign or letter is north or east.
    const bool southOrWest = v->southOrWest.value_or(false);
    // The direction is looked up by its letter in the model's list, so a list without that letter
    // is an issue.
    const int d = setdoc::findEntry(southOrWest ? (latitude ? "S" : "W") : (latitude ? "N" : "E"), dirs);
    if (d < 0) {
        o.Report(key, "the direction of " + o.Quoted(key, text) + " is not in the list; allowed: " +
                          setdoc::allowedList(dirs));
        return false;
    }
    dir = d;
    // decimalCoordinateTexts produces the degree, minute and second texts the page's edits hold.
    texts = fields::decimalCoordinateTexts(v->degrees, latitude);
    return true;
}

}  // namespace

bool setdoc::readCoordinate(SetDocObject& o, std::string_view key, bool latitude,
                            std::span<const S_UI_STRING_SET> directions, int& dir, CoordTexts& texts)
{
    // Decimal degrees may also be written as a JSON number.
    const SetDocJson* raw = o.Raw(key);
    // A JSON number becomes its text (51.5074 becomes "51.5074") and is parsed below as decimal
    // degrees.
    const auto t = raw && raw->is_number() ? std::optional<std::string>(raw->dump()) : o.Text(key);
    if (!t)
        return false;
    static const std::regex form(R"(\s*(\S+)\s+(\d+)\s+(\d+)\s+(\d+)\s*)");
    std::smatch m;
    const auto dirs = setdoc::englishTexts(directions);
    // Anything not shaped as a direction followed by three numbers is tried as decimal degrees.
    if (!std::regex_match(*t, m, form))
        return decimalCoordinate(o, key, *t, latitude, dirs, dir, texts);
    const int d = setdoc::findEntry(m[1].str(), dirs);
    if (d < 0) {
        o.Report(key, (o.EnvironmentOf(key).empty() ? "direction \"" + m[1].str() + "\"" : "the direction in " + o.Quoted(key, *t)) + " is not in the list; allowed: " + setdoc::allowedList(dirs));
        return false;
    }
    // The page's degree field takes three digits for longitude and two for latitude; minutes and
    // seconds take two.
    const std::size_t degreeChars = latitude ? 2u : 3u;
    CoordTexts got{m[2].str(), m[3].str(), m[4].str()};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t limit = i == 0 ? degreeChars : 2u;
        if (got[i].size() > limit) {
            o.Report(key, o.Quoted(key, *t) + ": the page's field takes at most " + std::to_string(limit) + " digits");
            return false;
        }
    }
    // The rules the page runs on every change of each edit.
    CoordTexts checked = got;
    bool corrected = false;
    // Each rule runs on the previous rule's output, as on the page. Any correction rejects the
    // coordinate and leaves dir and texts unchanged.
    for (CoordEdit edit : {CoordEdit::Degree, CoordEdit::Minute, CoordEdit::Second}) {
        const CoordCheckResult r = fields::coordinateChanged(checked, edit, latitude);
        corrected = corrected || r.corrected;
        checked = r.texts;
    }
    if (corrected) {
        o.Report(key, setdoc::oneLine(UiText::kOutOfRange.text[UI_LANGUAGE_ENGLISH]) + " (" + o.Quoted(key, *t) + "; " +
                          (latitude ? "latitude up to 90" : "longitude up to 180") +
                          " degrees, minutes and seconds 0 to 59)");
        return false;
    }
    dir = d;
    // The document's own texts are stored, and only when the rules left them alone.
    texts = got;
    return true;
}

