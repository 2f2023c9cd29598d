#pragma once
// A long sentence and a wrong answer to it, for the answer marks' test and benchmark.
#include <QStringList>

// Sixty words no two of which are alike, and the same sentence with twenty-one faults of four kinds.
inline const QStringList longSentence =
    QStringLiteral(
        "yesterday morning before breakfast my grandmother walked slowly through the quiet garden "
        "looking carefully at every flower while birds were singing above tall green trees and "
        "somewhere far away children laughed near an old river where fishermen usually waited "
        "patiently until evening came with golden light over distant hills beyond our small village "
        "people remember such days when nothing seemed")
        .split(u' ');

struct LongAnswer {
    QString expected = longSentence.join(u' ');
    QString typed;
    LongAnswer() {
        QStringList words;
        const QStringList inserted{"zebra", "quartz", "jigsaw", "oxygen", "muffin"};
        for (qsizetype i = 0; i < longSentence.size(); ++i) {
            QString word = longSentence[i];
            if (i % 10 == 3) {
                continue; // missing
            }
            if (i % 10 == 5) {
                word += word.back(); // misspelt
            } else if (i % 15 == 7) {
                word += u','; // punctuation
            }
            words << word;
            if (i % 12 == 8) {
                words << inserted[i / 12]; // extra
            }
        }
        typed = words.join(u' ');
    }
};
