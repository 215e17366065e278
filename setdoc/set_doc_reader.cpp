#include "setdoc/set_doc_reader.h"

#include <cctype>
#include <cstdlib>
#include <regex>

std::string_view SetDoc_Trimmed(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

namespace {

std::string_view trimmed(std::string_view s) { return SetDoc_Trimmed(s); }

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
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

bool SetDoc_HasErrors(const SetDocIssues& issues)
{
    for (const S_SET_DOC_ISSUE& i : issues)
        if (!i.warning)
            return true;
    return false;
}

S_SET_DOC_PARSED SetDoc_Parse(const std::string& text)
{
    S_SET_DOC_PARSED out;
    // The object or array being read, and where it sits.
    struct Frame {
        bool object = true;
        std::string path;
        std::set<std::string, std::less<>> keys;
        std::string key;
        std::size_t next = 0;  // arrays: the index of the next element
    };
    std::vector<Frame> open;
    const auto childPath = [&open]() -> std::string {
        if (open.empty())
            return "";
        Frame& f = open.back();
        return f.path + "/" + (f.object ? pointerToken(f.key) : std::to_string(f.next++));
    };
    const SetDocJson::parser_callback_t watch = [&](int, SetDocJson::parse_event_t event, SetDocJson& parsed) {
        using E = SetDocJson::parse_event_t;
        switch (event) {
        case E::object_start:
        case E::array_start: {
            std::string path = childPath();
            open.push_back({event == E::object_start, std::move(path), {}, {}, 0});
            break;
        }
        case E::object_end:
        case E::array_end:
            if (!open.empty())
                open.pop_back();
            break;
        case E::key:
            if (!open.empty() && parsed.is_string()) {
                Frame& f = open.back();
                f.key = parsed.get<std::string>();
                if (!f.keys.insert(f.key).second)
                    out.issues.push_back({f.path + "/" + pointerToken(f.key),
                                          "the key is given more than once in its object; give it once"});
            }
            break;
        case E::value:
            if (!open.empty() && !open.back().object)
                ++open.back().next;
            break;
        }
        return true;
    };
    try {
        out.doc = SetDocJson::parse(text, watch);
    } catch (const SetDocJson::parse_error& e) {
        out.issues.push_back({"", std::string("not a JSON document: ") + e.what()});
    }
    if (!out.issues.empty())
        out.doc = SetDocJson();
    return out;
}

std::string SetDoc_OneLine(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> SetDoc_TextOf(const SetDocJson& value, const std::string& path, SetDocIssues& issues)
{
    if (value.is_string())
        return value.get<std::string>();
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

int SetDoc_FindEntry(std::string_view text, std::span<const std::string_view> entries)
{
    const std::string_view t = trimmed(text);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (sameIgnoringCase(t, trimmed(entries[i])))
            return static_cast<int>(i);
    return -1;
}

std::string SetDoc_AllowedList(std::span<const std::string_view> entries)
{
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

std::vector<std::string_view> SetDoc_EnglishTexts(std::span<const S_UI_STRING_SET> entries)
{
    std::vector<std::string_view> texts;
    for (const S_UI_STRING_SET& e : entries)
        texts.push_back(e.text[UI_LANGUAGE_ENGLISH]);
    return texts;
}

SetDocObject::SetDocObject(const SetDocJson* node, std::string path, SetDocIssues& issues)
    : m_node(node), m_path(std::move(path)), m_issues(issues)
{
}

bool SetDocObject::Has(std::string_view key) const { return m_node && m_node->contains(key); }

std::string SetDocObject::PathOf(std::string_view key) const { return m_path + "/" + pointerToken(key); }

void SetDocObject::Known(std::string_view key) { m_known.emplace(key); }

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

const SetDocJson* SetDocObject::Raw(std::string_view key)
{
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
    return SetDoc_TextOf(*v, PathOf(key), m_issues);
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
    if (v->is_number_unsigned() || (v->is_number_integer() && v->get<long long>() >= 0)) {
        digits = std::to_string(v->get<long long>());
    } else if (v->is_number()) {
        Report(key, "must be a whole number from 0 to " + std::to_string(max));
        return std::nullopt;
    } else {
        const auto t = SetDoc_TextOf(*v, PathOf(key), m_issues);
        if (!t)
            return std::nullopt;
        digits = *t;
    }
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
    const int i = SetDoc_FindEntry(*t, entries);
    if (i < 0) {
        if (entries.empty())
            Report(key, "this camera model has no such setting");
        else
            Report(key, "\"" + *t + "\" is not in the list; allowed: " + SetDoc_AllowedList(entries));
        return std::nullopt;
    }
    return i;
}

std::optional<int> SetDocObject::Choice(std::string_view key, std::span<const S_UI_STRING_SET> entries)
{
    const std::vector<std::string_view> texts = SetDoc_EnglishTexts(entries);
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
        for (const std::string& k : m_known)
            allowed += (allowed.empty() ? "\"" : ", \"") + k + "\"";
        Report(it.key(), "unknown key; this object takes " + (allowed.empty() ? std::string("no keys") : allowed));
    }
}

bool SetDoc_Coordinate(SetDocObject& o, std::string_view key, bool latitude,
                       std::span<const S_UI_STRING_SET> directions, int& dir, CoordTexts& texts)
{
    const auto t = o.Text(key);
    if (!t)
        return false;
    static const std::regex form(R"(\s*(\S+)\s+(\d+)\s+(\d+)\s+(\d+)\s*)");
    std::smatch m;
    const auto dirs = SetDoc_EnglishTexts(directions);
    const std::string example = latitude ? "N 39 54 27" : "E 116 23 29";
    if (!std::regex_match(*t, m, form)) {
        o.Report(key, "\"" + *t + "\" is not a coordinate (direction, degrees, minutes, seconds: \"" + example +
                          "\")");
        return false;
    }
    const int d = SetDoc_FindEntry(m[1].str(), dirs);
    if (d < 0) {
        o.Report(key, "direction \"" + m[1].str() + "\" is not in the list; allowed: " + SetDoc_AllowedList(dirs));
        return false;
    }
    const std::size_t degreeChars = latitude ? 2u : 3u;
    CoordTexts got{m[2].str(), m[3].str(), m[4].str()};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t limit = i == 0 ? degreeChars : 2u;
        if (got[i].size() > limit) {
            o.Report(key, "\"" + *t + "\": the page's field takes at most " + std::to_string(limit) + " digits");
            return false;
        }
    }
    // The rules the page runs on every change of each edit.
    CoordTexts checked = got;
    bool corrected = false;
    for (CoordEdit edit : {CoordEdit::Degree, CoordEdit::Minute, CoordEdit::Second}) {
        const CoordCheckResult r = FieldCheck_CoordinateChanged(checked, edit, latitude);
        corrected = corrected || r.corrected;
        checked = r.texts;
    }
    if (corrected) {
        o.Report(key, SetDoc_OneLine(UiText::kOutOfRange.text[UI_LANGUAGE_ENGLISH]) + " (\"" + *t + "\"; " +
                          (latitude ? "latitude up to 90" : "longitude up to 180") +
                          " degrees, minutes and seconds 0 to 59)");
        return false;
    }
    dir = d;
    texts = got;
    return true;
}

