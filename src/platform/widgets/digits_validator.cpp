/*
 * Keeps only the digits and '-' of the input and moves the cursor back by the characters dropped
 * before it, so it always answers Acceptable.
 */
#include "platform/widgets/digits_validator.hpp"

QValidator::State DigitsValidator::validate(QString& input, int& position) const {
    QString kept;
    int keptBeforeCursor = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if ((c >= u'0' && c <= u'9') || c == u'-') {
            kept.append(c);
            keptBeforeCursor += i < position ? 1 : 0;
        }
    }
    input = kept;
    position = keptBeforeCursor;
    return Acceptable;
}
