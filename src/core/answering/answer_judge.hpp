#pragma once
// Whether a typed answer is right: the sentence or any of its accepted alternatives, under the
// check (spaces never count, letter case only when asked) and the lenient profile's switches.
#include "core/answering/answer_check.hpp"
#include "core/answering/lenient_profile.hpp"

#include <QString>
#include <QStringList>
#include <vector>

struct Verdict {
    bool right = false;
    // The accepted form the answer matched; for a wrong answer the one nearest to it, which its
    // marks are set against.
    QString form;
    // The rules without which a right answer would be wrong, in the order of lenientRules; empty
    // when the check alone finds it right.
    std::vector<LenientRule> rules;
};

// `accepted`: the sentence first, then its alternatives; never empty.
Verdict judgeAnswer(const QString& typed, const QStringList& accepted, LetterCase letterCase,
                    const LenientProfile& profile);

// "按宽松规则判对：缩写", the rules named in order and joined by "、".
QString lenientStatus(const std::vector<LenientRule>& rules);
