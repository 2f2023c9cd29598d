#pragma once
// A word as the glossary gives it: ECDICT's entry, its texts as the dictionary writes them.
#include <QString>
#include <QStringList>

struct GlossaryEntry {
    QString word;
    // IPA without its slashes; "" when the dictionary has none.
    QString phonetic;
    // Lines of Chinese meaning, each usually a part of speech and its senses ("n. 学生；学者").
    QStringList meanings;
    // Exam tags as the dictionary spells them: zk, gk, cet4, cet6, ky, toefl, ielts, gre.
    QStringList tags;
    // The word's forms and, for a form, the word it is a form of: "p:went/d:gone", "0:go/1:p".
    QString exchange;
    // Its rank among the most frequent words of contemporary English; 0 for none.
    int frequency = 0;

    bool operator==(const GlossaryEntry&) const = default;
};
