// Judging an answer against the sentence and its alternatives, strictly and under the lenient
// profile's switches, and naming the rules a right answer needed.
#include "core/answering/answer_judge.hpp"
#include "core/text/codec.hpp"

#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// Short names for the six lenient rules, used by the case table below.
constexpr LenientRule marks = LenientRule::typographicMarks;
constexpr LenientRule contractions = LenientRule::contractions;
constexpr LenientRule numbers = LenientRule::numbers;
constexpr LenientRule spellings = LenientRule::spellings;
constexpr LenientRule fullWidth = LenientRule::fullWidthPunctuation;
constexpr LenientRule lineBreaks = LenientRule::lineBreaks;

constexpr LetterCase ignored = LetterCase::ignored;
constexpr LetterCase counts = LetterCase::counts;

// Turns on each listed rule, starting from a default profile. with is const and returns a new
// profile, hence the reassignment.
LenientProfile switchedOn(std::initializer_list<LenientRule> rules) {
    LenientProfile profile;
    for (const LenientRule rule : rules) {
        profile = profile.with(rule, true);
    }
    return profile;
}

// The default profile has every rule off, as LenientForm.ChangesNothingWithEverySwitchOff checks;
// everything turns on all six.
const LenientProfile none;
const LenientProfile everything =
    switchedOn({marks, contractions, numbers, spellings, fullWidth, lineBreaks});

// Every rule but one, to show that the one left off still decides the case.
LenientProfile allBut(LenientRule rule) {
    return everything.with(rule, false);
}

// Converts UTF-8 literals to QString, keeping the given order, which is the order of the accepted
// forms.
QStringList texts(const std::vector<const char*>& utf8) {
    QStringList list;
    for (const char* text : utf8) {
        list << QString::fromUtf8(text);
    }
    return list;
}

LenientProfile only(LenientRule rule) {
    return switchedOn({rule});
}

// One row of the case table. rules lists the rules the verdict must name, in order. right defaults
// to false, and letterCase to ignored.
struct Judgement {
    const char* typed;
    std::vector<const char*> accepted;
    LenientProfile profile;
    bool right = false;
    std::vector<LenientRule> rules;
    // The form matched, or for a wrong answer the nearest: the sentence unless told.
    const char* form = nullptr;
    LetterCase letterCase = ignored;
};

// form defaults to null, which the test reads as the first accepted form.
Judgement right(const char* typed, std::vector<const char*> accepted, LenientProfile profile,
                std::vector<LenientRule> rules = {}, const char* form = nullptr) {
    return {typed, std::move(accepted), profile, true, std::move(rules), form};
}

// nearest is the form a wrong answer is expected to be closest to; null again means the first
// accepted form.
Judgement wrong(const char* typed, std::vector<const char*> accepted, LenientProfile profile,
                const char* nearest = nullptr) {
    return {typed, std::move(accepted), profile, false, {}, nearest};
}

// Copies the case with letterCase set to counts and changes nothing else.
Judgement caseCounting(Judgement judgement) {
    judgement.letterCase = counts;
    return judgement;
}

// Lets gtest name a failing case by its typed text, with a note when case counts, instead of
// dumping the struct.
void PrintTo(const Judgement& j, std::ostream* out) {
    *out << j.typed << (j.letterCase == counts ? " (case counts)" : "");
}

class AnswerJudge : public ::testing::TestWithParam<Judgement> {};

// All three parts of the verdict are checked. On failure, the named rules are printed through
// lenientStatus.
TEST_P(AnswerJudge, JudgesAndNamesTheRulesNeeded) {
    const Judgement& j = GetParam();
    const QStringList accepted = texts(j.accepted);
    const Verdict verdict = judgeAnswer(QString::fromUtf8(j.typed), accepted, j.letterCase, j.profile);
    EXPECT_EQ(verdict.right, j.right);
    EXPECT_EQ(verdict.rules, j.rules) << lenientStatus(verdict.rules).toStdString();
    EXPECT_EQ(verdict.form, j.form ? QString::fromUtf8(j.form) : accepted.front());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerJudge,
    ::testing::Values(
        // Quotes, apostrophes and dashes.
        wrong("It’s “fine” — really.", {"It's \"fine\" - really."}, none),
        right("It’s “fine” — really.", {"It's \"fine\" - really."}, only(marks), {marks}),
        right("Say \"hi\" - now.", {"Say „hi‟ − now."}, only(marks), {marks}),

        // Contractions, both ways, with either apostrophe, in the case of what they replace.
        wrong("I don't know.", {"I do not know."}, none),
        right("I don't know.", {"I do not know."}, only(contractions), {contractions}),
        right("I do not know.", {"I don't know."}, only(contractions), {contractions}),
        right("I don’t know.", {"I do not know."}, only(contractions), {contractions}),
        right("I don’t know.", {"I do not know."}, switchedOn({marks, contractions}), {contractions}),
        right("It’s mine.", {"It's mine."}, switchedOn({marks, contractions}), {marks}),
        caseCounting(right("Don't go.", {"Do not go."}, only(contractions), {contractions})),
        caseCounting(wrong("don't go.", {"Do not go."}, only(contractions))),
        right("don't go.", {"Do not go."}, only(contractions), {contractions}),
        caseCounting(right("DON'T GO.", {"DO NOT GO."}, only(contractions), {contractions})),
        caseCounting(wrong("i'm here.", {"I am here."}, only(contractions))),
        right("I can't swim.", {"I can not swim."}, only(contractions), {contractions}),
        wrong("John's here.", {"John is here."}, everything),
        right("It's John's book.", {"It is John's book."}, only(contractions), {contractions}),
        right("Yesterday we weren't sure whether they'd come to the party at all.",
              {"Yesterday we were not sure whether they would come to the party at all."}, only(contractions),
              {contractions}),

        // Numbers as whole words only.
        wrong("I have twenty-one books.", {"I have 21 books."}, none),
        right("I have twenty-one books.", {"I have 21 books."}, only(numbers), {numbers}),
        right("I have 21 books.", {"I have twenty one books."}, only(numbers), {numbers}),
        right("She came first, he came tenth.", {"She came 1st, he came 10th."}, only(numbers), {numbers}),
        right("A hundred people, zero or ninety-nine?", {"100 people, 0 or 99?"}, only(numbers), {numbers}),
        wrong("Print it on A four paper.", {"Print it on A4 paper."}, everything),
        wrong("Play the mp three.", {"Play the mp3."}, everything), wrong("B two B", {"B2B"}, everything),
        wrong("Room two one.", {"Room 21."}, everything),
        wrong("Some1 10 hums a t1.", {"Someone often hums a tone."}, everything),

        // British and American spellings.
        wrong("My favourite colour is grey.", {"My favorite color is gray."}, none),
        right("My favourite colour is grey.", {"My favorite color is gray."}, only(spellings), {spellings}),
        right("We traveled to the theater.", {"We travelled to the theatre."}, only(spellings), {spellings}),
        caseCounting(wrong("Colour it.", {"color it."}, only(spellings))),
        caseCounting(right("Colour it.", {"Color it."}, only(spellings), {spellings})),
        caseCounting(right("THEY ORGANISED IT.", {"THEY ORGANIZED IT."}, only(spellings), {spellings})),

        // Full-width punctuation.
        wrong("Hello，world！", {"Hello, world!"}, none),
        right("Hello，world！", {"Hello, world!"}, only(fullWidth), {fullWidth}),
        right("\"Yes\", she said.", {"「Yes」、she said。"}, only(fullWidth), {fullWidth}),
        right("ｉ am here.", {"I am here."}, only(fullWidth), {fullWidth}),
        caseCounting(wrong("ｉ am here.", {"I am here."}, only(fullWidth))),

        // Line breaks, typed or in the sentence.
        wrong("I am\na student.", {"I am a student."}, none),
        right("I am\r\na\u2028student.", {"I am a student."}, only(lineBreaks), {lineBreaks}),
        wrong("I am a student.", {"I am\na student."}, none),
        right("I am a student.", {"I am\na student."}, only(lineBreaks), {lineBreaks}),

        // Punctuation no switched-on rule covers still counts.
        wrong("Hello.", {"Hello!"}, everything), wrong("Hello", {"Hello."}, everything),
        wrong("Hello！", {"Hello!"}, allBut(fullWidth)),
        wrong("I am\na student.", {"I am a student."}, allBut(lineBreaks)),

        // Alternatives, under the check and under the rules; the nearest form for a wrong answer.
        right("Hi there.", {"Hello there.", "Hi there."}, none, {}, "Hi there."),
        right("I'm fine.", {"Fine, thanks.", "I am fine."}, only(contractions), {contractions}, "I am fine."),
        wrong("I am a studnt.", {"He is a teacher.", "I am a student."}, everything, "I am a student."),
        wrong("cat", {"cut", "cot"}, everything, "cut"),
        right("i am a student.", {"I am a student."}, everything),
        right("I’m fine", {"I am fine"}, everything, {contractions}),

        // Rules needed together are all named.
        right("I do not have twenty-one books.", {"I don't have 21 books."},
              switchedOn({contractions, numbers}), {contractions, numbers}),
        wrong("I don＇t know.", {"I do not know."}, only(contractions)),
        right("I don＇t know.", {"I do not know."}, switchedOn({contractions, fullWidth}),
              {contractions, fullWidth}),
        right("twenty–one", {"21"}, switchedOn({marks, numbers}), {marks, numbers}),
        right("twenty\none", {"21"}, everything, {numbers, lineBreaks})));

// With every switch off the judgement is the check's, which compares GBK texts.
TEST(AnswerJudgeStrict, AgreesWithTheCheckOnTrickyInputs) {
    // Pairs that differ by a full-width space, a tab, a space between Chinese characters, a
    // full-width or ASCII stop, two different CJK characters, a full-width letter, case, a
    // non-ASCII capital, a trailing newline or a full-width capital. Under both case settings,
    // each verdict must equal answerMatches on the GBK bytes and name no rule.
    const std::pair<const char*, const char*> pairs[] = {
        {"I　am a student.", "I am a student."},
        {"I am\ta student.", "I am a student."},
        {"我是 学生。", "我是学生。"},
        {"我是学生。", "我是学生."},
        {"丄", "乤"},
        {"ｉ am", "i am"},
        {"I AM", "i am"},
        {"Über", "über"},
        {"I am a student\n", "I am a student"},
        {"Ａ", "a"},
    };
    for (const auto& [typed, expected] : pairs) {
        for (const LetterCase letterCase : {ignored, counts}) {
            const bool checked = answerMatches(codec::gbk(typed), codec::gbk(expected), letterCase);
            const Verdict verdict =
                judgeAnswer(QString::fromUtf8(typed), texts({expected}), letterCase, LenientProfile{});
            EXPECT_EQ(verdict.right, checked) << typed << " / " << expected;
            EXPECT_TRUE(verdict.rules.empty());
        }
    }
}

// With no accepted form there is nothing to be near, so form stays empty even with every rule on.
TEST(AnswerJudgeStrict, NoAcceptedFormIsWrongWithoutAForm) {
    const Verdict verdict = judgeAnswer(QStringLiteral("x"), {}, ignored, everything);
    EXPECT_FALSE(verdict.right);
    EXPECT_TRUE(verdict.form.isEmpty());
}

// Forms of many letters are set against a long answer as short ones are.
TEST(AnswerJudgeStrict, TheNearestOfLongFormsIsFound) {
    // Forty words, word0 to word39; changed turns every o into x in the chosen words. The typed
    // text differs from near only in word 30, from the plain sentence in words 5 and 30, and from
    // the first form also by two extra words. So near, the last form, must be found.
    QStringList words;
    for (int i = 0; i < 40; ++i) {
        words << QStringLiteral("word%1").arg(i);
    }
    const QString sentence = words.join(u' ');
    const auto changed = [&](std::initializer_list<int> at) {
        QStringList altered = words;
        for (const int i : at) {
            altered[i].replace(u'o', u'x');
        }
        return altered.join(u' ');
    };
    const QString typed = changed({5, 30});
    const QString near = changed({5});
    const QStringList accepted{sentence + QStringLiteral(" and more"), sentence, near};
    EXPECT_EQ(judgeAnswer(typed, accepted, ignored, none).form, near);
}

TEST(LenientForm, WritesEveryRuleOneWayKeepingSpacesAndCase) {
    // Each case shows lenientForm writing one way. It expands contractions, turns number words
    // into digits and ordinals into 1st, British spellings into American, typographic and
    // full-width marks into ASCII, and a line break into a space. Doubled spaces, capitals and
    // words mixing letters and digits stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"DON'T SAY “TWENTY-ONE” COLOURS", "DO NOT SAY \"21\" COLORS"},
        {"Let’s  meet at the Centre\nFirst", "Let us  meet at the Center 1st"},
        {"HE’S FIRST", "HE IS 1ST"},
        {"mp3, A4 and B2B: someone often hums a tone", "mp3, A4 and B2B: someone often hums a tone"},
        {"Ｉ’ｍ ＯＫ。", "I am OK."},
        {"She's John's mum.", "She is John's mom."},
    };
    for (const auto& [answer, form] : cases) {
        EXPECT_EQ(lenientForm(QString::fromUtf8(answer), everything), QString::fromUtf8(form)) << answer;
    }
}

TEST(LenientForm, ChangesNothingWithEverySwitchOff) {
    // Every kind of text some rule covers appears here, yet with all rules off it comes back
    // unchanged.
    const QString answer = QString::fromUtf8("I don’t have twenty-one colours，\nreally！");
    EXPECT_EQ(lenientForm(answer, none), answer);
}

TEST(LenientStatus, NamesTheRulesInOrder) {
    // Names are joined with 、 after a fixed prefix, in the rules' own order; an empty list gives
    // an empty string.
    EXPECT_EQ(lenientStatus({contractions, numbers}), QString::fromUtf8("按宽松规则判对：缩写、数字"));
    EXPECT_EQ(lenientStatus({marks, spellings, fullWidth, lineBreaks}),
              QString::fromUtf8("按宽松规则判对：引号与破折号、英美拼写、全角标点、换行"));
    EXPECT_TRUE(lenientStatus({}).isEmpty());
}

} // namespace
