#pragma once
// The lenient profile: rules under which an answer that differs from an accepted form only in the
// way a teacher would let pass is right. Each rule is a switch of its own, all off by default; with
// all off an answer is judged exactly as the strict check judges it.
#include <QString>
#include <array>

enum class LenientRule {
    // Typographic quotes, apostrophes and dashes equal their ASCII forms.
    typographicMarks,
    // Common contractions equal their long forms: I'm / I am, don't / do not, can't / cannot, ...
    contractions,
    // Numbers 0 to 100 as digits or words, ordinals first to tenth as 1st to 10th.
    numbers,
    // British and American spellings of a small table of common words.
    spellings,
    // Full-width punctuation (and the full-width forms of ASCII) equals ASCII.
    fullWidthPunctuation,
    // A line break in the answer counts as a space.
    lineBreaks,
};

constexpr std::array<LenientRule, 6> lenientRules{
    LenientRule::typographicMarks, LenientRule::contractions,         LenientRule::numbers,
    LenientRule::spellings,        LenientRule::fullWidthPunctuation, LenientRule::lineBreaks};

struct LenientProfile {
    bool typographicMarks = false;
    bool contractions = false;
    bool numbers = false;
    bool spellings = false;
    bool fullWidthPunctuation = false;
    bool lineBreaks = false;

    bool on(LenientRule rule) const;
    // The same profile with `rule` switched as given.
    LenientProfile with(LenientRule rule, bool switchedOn) const;
    bool any() const;
    bool operator==(const LenientProfile&) const = default;
};

// The rule as the status line names it: "引号与破折号", "缩写", "数字", "英美拼写", "全角标点", "换行".
QString lenientRuleName(LenientRule rule);

// `answer` as the switched-on rules read it: every form a rule equates written one way (ASCII
// marks, long forms, digits, American spellings), so that two texts the rules equate come out the
// same. Spaces and letter case are left to the check, which compares the results; a rewritten word
// keeps the letter case of what it replaces (letter by letter from the first, or all of it when all
// was capital), so that a word capitalised wrongly stays wrong where case counts.
QString lenientForm(const QString& answer, const LenientProfile& profile);

// lenientForm as the judge compares it, and the rules that changed anything in it. A number standing
// as a word of its own is set apart from its neighbours there, so that once spaces are gone "two
// one" does not run into 21, nor "A four" into A4.
struct LenientReading {
    QString form;
    // A rule that changed neither of two texts is not what makes them equal.
    LenientProfile changedBy;
};
LenientReading lenientReading(const QString& answer, const LenientProfile& profile);
