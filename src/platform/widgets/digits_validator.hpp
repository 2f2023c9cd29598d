#pragma once
// Number boxes take "0" to "9" and "-" only: anything else typed or pasted is dropped, so a paste
// of "8 0\n0" gives "800" and no letter or line break reaches the settings file.
#include <QValidator>

class DigitsValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};
