// Looking up a word of a sentence: the punctuation around it, possessives, letter case and forms;
// the words a sentence is clicked or counted by; the dictionary's codes told in Chinese.
#include "core/glossary/chapter_words.hpp"
#include "support/word_glossary.hpp"

#include <gtest/gtest.h>

namespace {

// One lookup: the token as typed, the glossary word it should find, and the base word shown for a
// form.
struct Case {
    const char* token;
    const char* found; // "" when the glossary knows none
    const char* lemma; // "" when no other word is shown
};

TEST(WordLookup, FindsEachWordAsALearnerMeansIt) {
    WordGlossary glossary;
    // Punctuation around a token is dropped, but inner dots and hyphens stay (U.S., well-known).
    // 's or ’s is cut unless the whole word is an entry (it's). A stored case wins (May, may);
    // otherwise another case is found (STUDENT, john, am). Numbers, bare punctuation, the empty
    // token and misspellings find nothing.
    const Case cases[] = {
        {"student", "student", ""},
        {"student.", "student", ""},
        {"Student,", "student", ""},
        {"\"Hello!\"", "hello", ""},
        {"(apples)", "apples", "apple"},
        {"STUDENT", "student", ""},
        {"went", "went", "go"},
        {"Went?", "went", "go"},
        {"children", "children", "child"},
        {"better", "better", "good"},
        {"goes", "goes", "go"},
        {"go", "go", ""},
        {"John's", "John", ""},
        {"John\u2019s", "John", ""},
        {"teacher's", "teacher", ""},
        {"teachers'", "teachers", "teacher"},
        {"it's", "it's", ""},
        {"It\u2019s", "it's", ""},
        {"U.S.", "U.S.", ""},
        {"o'clock.", "o'clock", ""},
        {"well-known", "well-known", ""},
        {"Well-known,", "well-known", ""},
        {"May", "May", ""},
        {"may", "may", ""},
        {"I", "I", ""},
        {"am", "AM", ""},
        {"john", "John", ""},
        {"a", "a", ""},
        {"2", "", ""},
        {"21st", "", ""},
        {"...", "", ""},
        {"", "", ""},
        {"xyzzy", "", ""},
        {"bnnanas", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        const std::optional<LookedUp> found = lookUpWord(glossary, QString::fromUtf8(c.token));
        if (*c.found == 0) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        // The lemma compares as "" when the found entry points to no other word.
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->entry.word.toStdString(), c.found);
        EXPECT_EQ(found->lemma ? found->lemma->word.toStdString() : std::string(), c.lemma);
    }
}

TEST(WordLookup, TellsFormsAndExamsInChinese) {
    // Forms come out in a fixed order whatever order the exchange text has: past, past participle,
    // present participle, third person.
    EXPECT_EQ(formsOf(QStringLiteral("i:going/p:went/d:gone/3:goes")),
              (QStringList{"过去式 went", "过去分词 gone", "现在分词 going", "第三人称单数 goes"}));
    // Codes 0 and 1 name the base word and its kind, not forms, so nothing is listed.
    EXPECT_EQ(formsOf(QStringLiteral("0:child/1:s")), QStringList{});
    // Parts with an empty value or empty code are skipped; r and t give the comparative and
    // superlative.
    EXPECT_EQ(formsOf(QStringLiteral("s:/p//:x/r:better/t:best")),
              (QStringList{"比较级 better", "最高级 best"}));
    // lemmaOf reads the 0: part and gives "" when there is none.
    EXPECT_EQ(lemmaOf(QStringLiteral("0:go/1:p")), "go");
    EXPECT_EQ(lemmaOf(QStringLiteral("p:went")), "");
    // Exam names follow a fixed order, not the input's, and unknown codes are dropped. examName
    // gives "" for a code it does not know.
    EXPECT_EQ(examNames({"gre", "cet4", "zk", "unknown", "ielts"}),
              (QStringList{"中考", "四级", "雅思", "GRE"}));
    EXPECT_EQ(examName("ky"), "考研");
    EXPECT_EQ(examName("cet5"), "");
}

TEST(WordLookup, DescribesAWordAndForAFormTheWordItIsAFormOf) {
    WordGlossary glossary;
    const EntryText went = describeEntry(*lookUpWord(glossary, QStringLiteral("went")));
    // The heading is the word, two spaces, then the phonetic between slashes. A form's own
    // translation comes first, then its base word with that word's phonetic and meanings. The base
    // word's forms follow, joined by "；", then its exams joined by "、".
    EXPECT_EQ(went.heading, "went  /went/");
    EXPECT_EQ(went.lines, (QStringList{"go的过去式", "原形：go  /gəʊ/", "vi. 去, 走", "n. 尝试",
                                       "词形：过去式 went；过去分词 gone；现在分词 going；第三人称单数 goes",
                                       "考试：中考、高考"}));
    const EntryText us = describeEntry(*lookUpWord(glossary, QStringLiteral("U.S.")));
    EXPECT_EQ(us.heading, "U.S.") << "no phonetic, no slashes";
    EXPECT_EQ(us.lines, QStringList{"[经] 美国"});
}

TEST(SentenceWords, SplitWhereWordsEnd) {
    struct Split {
        const char* sentence;
        QStringList words;
    };
    // A word stays whole through inner apostrophes, hyphens and abbreviation dots. Commas and
    // double hyphens split words; lone dashes and surrounding quotes are dropped. Numbers count as
    // words here, and blanks give none.
    const Split splits[] = {
        {"I am a student.", {"I", "am", "a", "student"}},
        {"It's two o'clock, isn't it?", {"It's", "two", "o'clock", "isn't", "it"}},
        {"A well-known U.S. city.", {"A", "well-known", "U.S.", "city"}},
        {"go,went--gone", {"go", "went", "gone"}},
        {"'Hello' - she said", {"Hello", "she", "said"}},
        {"The teachers' room", {"The", "teachers", "room"}},
        {"21 apples", {"21", "apples"}},
        {"  ", {}},
    };
    for (const Split& s : splits) {
        EXPECT_EQ(sentenceWords(QString::fromUtf8(s.sentence)), s.words) << s.sentence;
    }
}

TEST(SentenceWords, TheWordAtAPlaceIsTheOneAroundOrJustBeforeIt) {
    const QString sentence = QStringLiteral("He went, U.S. style.");
    struct At {
        qsizetype position;
        const char* word; // "" for none
    };
    // Positions index "He went, U.S. style.". 2 and 7 sit right after a word's last letter, so
    // that word is taken. 8 follows the comma and 20 the final dot, so neither has a word. 13
    // follows the dot ending U.S.
    for (const At at : {At{0, "He"}, At{2, "He"}, At{3, "went"}, At{7, "went"}, At{8, ""}, At{9, "U.S."},
                        At{13, "U.S."}, At{19, "style"}, At{20, ""}}) {
        const std::optional<WordSpan> span = wordAt(sentence, at.position);
        EXPECT_EQ(span ? sentence.mid(span->start, span->length).toStdString() : std::string(), at.word)
            << at.position;
    }
}

TEST(ChapterWords, CountsEachWordOncePerSentenceWithItsFormsUnderOneWord) {
    WordGlossary glossary;
    const std::vector<ChapterWord> words =
        chapterWords(glossary, {"I go to school.", "He went to school, and went home.", "Go, xyzzy!"});
    std::vector<std::pair<std::string, int>> counted;
    for (const ChapterWord& w : words) {
        counted.emplace_back(w.word.toStdString() + (w.entry ? "" : " (unknown)"), w.sentences);
    }
    EXPECT_EQ(counted, (std::vector<std::pair<std::string, int>>{{"I", 1},
                                                                 {"go", 3},
                                                                 {"to", 2},
                                                                 {"school", 2},
                                                                 {"he", 1},
                                                                 {"and", 1},
                                                                 {"home", 1},
                                                                 {"xyzzy (unknown)", 1}}));
    EXPECT_EQ(words[1].entry->phonetic, "gəʊ") << "the entry of the word forms are counted under";
}

TEST(WordLookup, AGlossaryThatCannotBeReadFindsNothing) {
    WordGlossary glossary;
    // With readable set to false, both the single lookup and the chapter count find no entry.
    glossary.readable = false;
    EXPECT_FALSE(lookUpWord(glossary, QStringLiteral("student")).has_value());
    EXPECT_TRUE(chapterWords(glossary, {"I am a student."})[0].entry == std::nullopt);
}

} // namespace
