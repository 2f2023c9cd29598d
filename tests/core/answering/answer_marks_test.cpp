// The marks set on a wrong answer: which words are missing, extra, moved or misspelt, and inside
// a misspelt word which letters.
#include "core/answering/answer_marks.hpp"
#include "support/long_answer.hpp"

#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

// Letters as "x" same, "{typed>expected}" wrong, "(-x)" missing, "(+x)" extra.
std::string describedLetters(const std::vector<LetterPiece>& letters) {
    // Letter pieces are joined with no separator, and one piece can span several characters: in
    // the lodnon row, typed "dn" for expected "nd" is a single wrong piece, shown as "{dn>nd}".
    std::string out;
    for (const LetterPiece& l : letters) {
        // Both texts are read for every piece, though a missing piece shows only its expected text
        // and an extra piece only its typed text.
        const std::string e = l.expected.toStdString();
        const std::string t = l.typed.toStdString();
        switch (l.mark) {
        case LetterMark::same:
            out += e;
            break;
        case LetterMark::wrong:
            out += "{" + t + ">" + e + "}";
            break;
        case LetterMark::missing:
            out += "(-" + e + ")";
            break;
        case LetterMark::extra:
            out += "(+" + t + ")";
            break;
        }
    }
    return out;
}

// A piece as one token: "w" same, "-w" missing, "+w" extra, ">w" moved (where it belongs), "<w"
// moved (where it was typed), "w(case:t)", "↵" a line break typed, and the letters of a misspelt
// word after "*", of one whose punctuation differs after "~".
std::string described(const std::vector<WordPiece>& pieces) {
    // Tokens are joined by single spaces, and a word keeps its punctuation, so "student." is one
    // token; no pieces give an empty string.
    std::string out;
    for (const WordPiece& p : pieces) {
        std::string token;
        const std::string expected = p.expected.toStdString();
        const std::string typed = p.typed.toStdString();
        switch (p.mark) {
        case WordMark::same:
            token = expected;
            break;
        case WordMark::missing:
            token = "-" + expected;
            break;
        case WordMark::extra:
            token = "+" + typed;
            break;
        case WordMark::moved:
            token = expected.empty() ? "<" + typed : ">" + expected;
            break;
        case WordMark::caseOnly:
            token = expected + "(case:" + typed + ")";
            break;
        case WordMark::punctuationOnly:
            // Punctuation-only and misspelt words show only their letter pieces, never the whole
            // word, so a dropped full stop reads "~student(-.)".
            token = "~" + describedLetters(p.letters);
            break;
        case WordMark::misspelt:
            token = "*" + describedLetters(p.letters);
            break;
        case WordMark::lineBreak:
            token = "↵";
            break;
        }
        // The separator is skipped before the first token, so the result never starts with a
        // space.
        out += (out.empty() ? "" : " ") + token;
    }
    return out;
}

// One table row: the sentence, what was typed, whether letter case counts, and the marks written
// in described() notation.
struct Case {
    const char* name;
    const char* expected;
    const char* typed;
    LetterCase letterCase;
    const char* marks;
};

// gtest finds this overload to print a parameter in failure output; only the row's name is
// printed.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr LetterCase ignored = LetterCase::ignored;
constexpr LetterCase counts = LetterCase::counts;

const Case cases[] = {
    {"nothing_wrong", "I am a student.", "I am a student.", ignored, "I am a student."},
    {"a_word_missing", "I am a student.", "I am student.", ignored, "I am -a student."},
    {"a_word_extra", "I am a student.", "I am a good student.", ignored, "I am a +good student."},
    {"the_first_word_missing", "Good morning, sir.", "morning, sir.", ignored, "-Good morning, sir."},
    {"the_last_word_extra", "See you.", "See you. again", ignored, "See you. +again"},
    {"two_words_swapped", "I am a student.", "I a am student.", ignored, "I >am a <am student."},
    {"a_word_moved_to_the_end", "Yesterday I went home.", "I went home yesterday.", ignored,
     ">Yesterday I went ~home(-.) <yesterday."},
    {"letters_swapped", "I receive it.", "I recieve it.", ignored, "I *rec{ie>ei}ve it."},
    {"a_letter_missing", "I am a student.", "I am a studen.", ignored, "I am a *studen(-t)."},
    {"a_letter_extra", "I am a student.", "I am a studennt.", ignored, "I am a *stude(+n)nt."},
    {"a_wrong_letter", "The cat sat.", "The cut sat.", ignored, "The *c{u>a}t sat."},
    {"a_letter_beyond_ascii", "A café.", "A cafe.", ignored, "A *caf{e>é}."},
    {"case_ignored_is_no_difference", "Paris is big.", "paris IS big.", ignored, "Paris is big."},
    {"case_only_when_case_counts", "Paris is big.", "paris is big.", counts, "Paris(case:paris) is big."},
    {"case_and_a_letter_when_case_counts", "Paris is big.", "Parris is big.", counts, "*Pa(+r)ris is big."},
    {"a_capital_in_a_misspelt_word_counts", "I like London.", "I like lodnon.", counts,
     "I like *{l>L}o{dn>nd}on."},
    {"punctuation_only_at_the_end", "I am a student.", "I am a student", ignored, "I am a ~student(-.)"},
    {"punctuation_only_inside", "Yes, I do.", "Yes I do.", ignored, "~Yes(-,) I do."},
    {"an_apostrophe_only", "It's mine.", "Its mine.", ignored, "~It(-')s mine."},
    {"a_mark_typed_extra", "I want to give", "I want to give.", ignored, "I want to ~give(+.)"},
    {"a_mark_typed_for_another", "Yes, I do.", "Yes. I do.", ignored, "~Yes{.>,} I do."},
    {"a_line_break_typed_at_the_end", "See you.", "See you.\r\n", ignored, "See you. ↵"},
    {"line_breaks_typed_between_words", "See you.", "See\ryou.\n\n", ignored, "See ↵ you. ↵ ↵"},
    {"a_line_break_is_never_a_word_of_the_sentence", "I have homework.", "I have home\r\nwork.", ignored,
     "I have -homework. +home ↵ +work."},
    {"a_contraction_for_two_words", "I am here.", "I'm here.", ignored, "-I -am +I'm here."},
    {"a_number_for_a_word", "I have three cats.", "I have 3 cats.", ignored, "I have -three +3 cats."},
    {"chinese_left_in_the_answer", "I like apples.", "I like 苹果。", ignored, "I like -apples. +苹果。"},
    {"a_different_word_is_no_misspelling", "I am a teacher.", "I am a student.", ignored,
     "I am a -teacher. +student."},
    {"short_words_one_letter_apart_differ", "He has an apple.", "He has a apple.", ignored,
     "He has -an +a apple."},
    {"a_repeated_word_typed_once", "I know that that is true.", "I know that is true.", ignored,
     "I know -that that is true."},
    {"a_word_typed_twice", "The cat sat.", "The the cat sat.", ignored, "+The The cat sat."},
    {"nothing_typed", "See you.", "", ignored, "-See -you."},
    {"nothing_expected", "", "hello", ignored, "+hello"},
    {"nothing_alike", "Good morning.", "See you later.", ignored, "-Good -morning. +See +you +later."},
    {"spaces_tabs_and_full_width_spaces_divide_words", "I am here.", "  I\t am\u3000here. ", ignored,
     "I am here."},
    {"a_hyphen_dropped", "A well-known man.", "A well known man.", ignored,
     "A -well-known +well +known man."},
    // The check ignores spaces: words split or run together are no fault.
    {"a_word_split_in_two", "I have homework.", "I have home work.", ignored, "I have homework."},
    {"words_run_together", "I am a student.", "Iam a studnet.", ignored, "I am a *stud{ne>en}t."},
    {"a_word_split_in_three_beside_a_fault", "Do it anyway, please.", "Do it any w ay, pleas.", ignored,
     "Do it anyway, *pleas(-e)."},
    {"a_moved_word_and_a_misspelt_one", "She always reads books.", "She reads allways books.", ignored,
     "She >always reads <allways books."},
};

// A parameterised fixture that runs one test for each row of cases.
class AnswerMarks : public ::testing::TestWithParam<Case> {};

TEST_P(AnswerMarks, SetTheAnswerAgainstTheSentence) {
    const Case& c = GetParam();
    // markAnswer takes the typed text first and the expected sentence second, while the rows hold
    // them the other way round.
    EXPECT_EQ(described(markAnswer(QString::fromUtf8(c.typed), QString::fromUtf8(c.expected), c.letterCase)),
              c.marks);
}

// Each generated test is named after its row's name field, so names must stay unique and made of
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Table, AnswerMarks, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Each WordMark is counted over the whole long answer. The same count is 60 minus the missing,
// misspelt and punctuation-only words, since each of those takes one sentence word's place, while
// extra pieces take none.
TEST(AnswerMarksOfALongSentence, EveryFaultIsFoundAndNothingElse) {
    const LongAnswer answer;
    // The counts below assume exactly 60 words, so the test stops here if the sentence no longer
    // has 60.
    ASSERT_EQ(longSentence.size(), 60);
    // std::map value-initialises a mark it has not seen to zero, so a mark that never occurs reads
    // 0, which is what the moved check relies on.
    std::map<WordMark, int> found;
    for (const WordPiece& piece : markAnswer(answer.typed, answer.expected, LetterCase::ignored)) {
        ++found[piece.mark];
    }
    EXPECT_EQ(found[WordMark::missing], 6);
    EXPECT_EQ(found[WordMark::misspelt], 6);
    EXPECT_EQ(found[WordMark::punctuationOnly], 4);
    EXPECT_EQ(found[WordMark::extra], 5);
    EXPECT_EQ(found[WordMark::moved], 0);
    EXPECT_EQ(found[WordMark::same], 60 - 6 - 6 - 4);
}

// soleDifference names a kind only when it is the one kind of difference present. A dropped full
// stop plus a line break, or a case change plus a dropped full stop, give nullopt, as does a
// replaced word.
TEST(SoleDifference, NamesTheOnlyKindOfFault) {
    const struct {
        const char* expected;
        const char* typed;
        LetterCase letterCase;
        std::optional<WordMark> sole;
    } cases[] = {
        {"I am a student.", "I am a student", LetterCase::ignored, WordMark::punctuationOnly},
        {"I want to give", "I want to give.", LetterCase::ignored, WordMark::punctuationOnly},
        {"Paris is big.", "paris is big.", LetterCase::counts, WordMark::caseOnly},
        {"See you.", "See you.\r\n", LetterCase::ignored, WordMark::lineBreak},
        {"See you.", "See you\r\n", LetterCase::ignored, std::nullopt},
        {"Paris is big.", "paris is big", LetterCase::counts, std::nullopt},
        {"See you.", "See me.", LetterCase::ignored, std::nullopt},
    };
    // Each row's typed text is streamed on failure to tell the rows apart, as the loop has no
    // SCOPED_TRACE.
    for (const auto& c : cases) {
        EXPECT_EQ(soleDifference(
                      markAnswer(QString::fromUtf8(c.typed), QString::fromUtf8(c.expected), c.letterCase)),
                  c.sole)
            << c.typed;
    }
}
