/*
 * Lists how two settings documents differ. settingLeaves flattens each document into path and
 * value pairs, which are indexed by path and compared. A's leaves come first in A's order, then
 * the paths only B has. Values written as {"env": NAME} are compared through the environment when
 * the variable is set. Where both sides of a password are present and resolve, only the word
 * "differs" is written.
 */
#include "setdoc/set_doc_diff.h"

#include <cstdlib>
#include <map>

#include "setdoc/plain_words.h"
#include "setdoc/set_doc_run.h"

namespace {

constexpr const char* kArrow = " \xE2\x86\x92 ";
constexpr const char* kNotSet = "(not set)";

// Only an object with exactly the one key "env" holding text counts; {"env": 1} is an ordinary
// value.
bool isEnvironment(const SetDocJson& v) { return v.is_object() && v.size() == 1 && v.contains("env") && v["env"].is_string(); }

// A value from the environment as the variable holds it, when it is set.
SetDocJson resolved(const SetDocJson& v)
{
    // A variable that is not set returns the object unchanged, which is how the line lambda tells
    // an unset variable apart.
    if (isEnvironment(v)) {
        const char* text = std::getenv(v["env"].get_ref<const std::string&>().c_str());
        if (text)
            return SetDocJson(std::string(text));
    }
    return v;
}

bool sameValue(const SetDocJson& a, const SetDocJson& b, bool password)
{
    // Both sides are resolved first, and equal JSON is a match. Otherwise a password matches only
    // when both are primitives that read alike, so an unresolved variable object matches only an
    // identical one. Other values compare as valueWords reads them.
    const SetDocJson ra = resolved(a), rb = resolved(b);
    if (ra == rb)
        return true;
    // A password compares by its text; anything else as it reads ("465" and 465).
    if (password)
        return ra.is_primitive() && rb.is_primitive() && setdoc::valueWords(ra, false) == setdoc::valueWords(rb, false);
    return setdoc::valueWords(ra, false) == setdoc::valueWords(rb, false);
}

std::string modelNamed(const SetDocJson& doc)
{
    return doc.is_object() && doc.contains("model") && doc["model"].is_string() ? doc["model"].get<std::string>()
                                                                                  : std::string();
}

}  // namespace

std::vector<std::string> setdoc::documentDifferences(const SetDocJson& a, const SetDocJson& b)
{
    std::vector<std::string> lines;
    const std::string modelA = modelNamed(a), modelB = modelNamed(b);
    // When findModel knows A's name, the models are the same if B's name finds the same index;
    // otherwise the names must match as text.
    const bool sameModel = findModel(modelA) >= 0 ? findModel(modelA) == findModel(modelB) : modelA == modelB;
    if (!sameModel)
        lines.push_back("Different models: " + (modelA.empty() ? std::string(kNotSet) : modelA) + kArrow +
                        (modelB.empty() ? std::string(kNotSet) : modelB));

    const std::vector<S_SET_DOC_LEAF> leavesA = settingLeaves(a), leavesB = settingLeaves(b);
    // A path given twice keeps its last value.
    std::map<std::string, const SetDocJson*> inB;
    for (const S_SET_DOC_LEAF& leaf : leavesB)
        inB[leaf.path] = leaf.value;
    std::map<std::string, const SetDocJson*> inA;
    for (const S_SET_DOC_LEAF& leaf : leavesA)
        inA[leaf.path] = leaf.value;

    // The labels of the model each side names (A's first).
    auto line = [&](const std::string& path, const SetDocJson* va, const SetDocJson* vb) {
        // The model already has its own first line.
        if (path == "/model")
            return;
        const bool password = isPasswordPath(path);
        if (va && vb && sameValue(*va, *vb, password))
            return;
        std::string words = settingWords(path, modelA);
        // settingWords gives the path back when it has no label for A's model, so B's model is
        // tried next; with no label at all the line shows only the path.
        if (words == path)
            words = settingWords(path, modelB);
        std::string text = path + "  " + (words == path ? std::string() : words + ": ");
        // A variable that is not set cannot be compared: both sides are said as they stand.
        const auto unset = [](const SetDocJson& v) { return isEnvironment(resolved(v)); };
        // "differs" stands only when both sides resolve to values; otherwise each side is shown as
        // valueWords writes it.
        if (password && va && vb && !unset(*va) && !unset(*vb))
            text += "differs";
        else
            text += (va ? valueWords(*va, password) : std::string(kNotSet)) + kArrow +
                    (vb ? valueWords(*vb, password) : std::string(kNotSet));
        lines.push_back(text);
    };
    for (const S_SET_DOC_LEAF& leaf : leavesA) {
        const auto it = inB.find(leaf.path);
        line(leaf.path, leaf.value, it == inB.end() ? nullptr : it->second);
    }
    // Paths only B has come last, with A's side shown as "(not set)".
    for (const S_SET_DOC_LEAF& leaf : leavesB)
        if (!inA.count(leaf.path))
            line(leaf.path, nullptr, leaf.value);
    return lines;
}
