#pragma once
// A line edit's validator for texts that go into a record text field: the text must be
// encodable in the record code page and take at most maxBytes bytes there (a Chinese character
// takes two in GBK). Typing that would break either rule is refused; the validator remembers
// why, so the page can tell the user.

#include <QValidator>
#include <string>

#include "fields/field_text.h"

class RecordTextValidator : public QValidator {
    Q_OBJECT
public:
    RecordTextValidator(int maxBytes, const S_UI_STRING_SET& fieldName, QObject* parent = nullptr);

    void setLimit(int maxBytes, const S_UI_STRING_SET& fieldName);
    int maxBytes() const { return m_maxBytes; }

    State validate(QString& input, int& pos) const override;

    // Why the last refused text was refused (TooLong or NotEncodable), naming the field.
    const S_FIELD_TEXT_FAILURE& lastRefusal() const { return m_lastRefusal; }

private:
    int m_maxBytes;
    const S_UI_STRING_SET* m_fieldName;
    mutable S_FIELD_TEXT_FAILURE m_lastRefusal;
};
