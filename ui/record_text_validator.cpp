/*
 * Checks each edit of a record text field against two rules: the text must convert to the record
 * code page, and it must fit maxBytes bytes there. Only Acceptable or Invalid is ever returned.
 * The field named in a refusal is held by pointer, so the string set passed to the constructor or
 * to setLimit must outlive the validator.
 */
#include "ui/record_text_validator.h"

#include "setfile/record_text.h"
#include "ui/qt_text.h"

RecordTextValidator::RecordTextValidator(int maxBytes, const S_UI_STRING_SET& fieldName, QObject* parent)
    : QValidator(parent), m_maxBytes(maxBytes), m_fieldName(&fieldName)
{
}

void RecordTextValidator::setLimit(int maxBytes, const S_UI_STRING_SET& fieldName)
{
    m_maxBytes = maxBytes;
    m_fieldName = &fieldName;
}

QValidator::State RecordTextValidator::validate(QString& input, int&) const
{
    const std::string utf8 = ui::stdText(input);
    std::string badChar;
    const auto bytes = setfile::recordTextFromUtf8(utf8, &badChar);
    S_FIELD_TEXT_FAILURE refusal;
    refusal.field = m_fieldName;
    if (!bytes) {
        refusal.problem = FieldTextProblem::NotEncodable;
        refusal.badChar = badChar;
    } else if (bytes->size() > static_cast<std::size_t>(m_maxBytes)) {
        refusal.problem = FieldTextProblem::TooLong;
        refusal.bytes = bytes->size();
        refusal.capacity = static_cast<std::size_t>(m_maxBytes);
    } else {
        return Acceptable;
    }
    m_lastRefusal = std::move(refusal);
    return Invalid;
}
