// ECDICT's CSV as the build converts it: columns found by name in any order, quoted fields with
// commas, quotes and line breaks, the dictionary's escaped line breaks made lines, and the words
// without a Chinese translation left out.
#include "core/glossary/ecdict_csv.hpp"

#include <gtest/gtest.h>

namespace {

// Collects every entry readEcdict hands over, with the callback returning true to ask for more.
// When a pointer is given, it copies the reading's counts and problem out.
std::vector<GlossaryEntry> read(const QString& csv, EcdictReading* reading = nullptr) {
    std::vector<GlossaryEntry> kept;
    const EcdictReading r = readEcdict(csv, [&](const GlossaryEntry& e) {
        kept.push_back(e);
        return true;
    });
    if (reading != nullptr) {
        *reading = r;
    }
    return kept;
}

TEST(EcdictCsv, KeepsTheTranslatedWordsWithTheirLinesTagsFormsAndRank) {
    // The full header, then rows testing: a quoted comma, an escaped \n in a translation, doubled
    // quotes, and a real line break inside quotes. Also a row with no translation, and escaped
    // \r\n plus a trailing \r.
    const QString csv = QStringLiteral(
        "word,phonetic,definition,translation,pos,collins,oxford,tag,bnc,frq,exchange,detail,audio\r\n"
        "'s Gravenhage,\",skrɑ:vən'hɑ:ɡə\",,[荷兰语]海牙(= Hague),,,,,0,0,,,\r\n"
        "go,gəʊ,\"v. move, travel\",\"vi. 去, 走\\nn. 尝试\",v:98/n:2,5,1,zk gk,35,0,i:going/p:went,,\r\n"
        "\"say \"\"when\"\"\",,,\"int. 说\n停\",,,,,0,0,,,\r\n"
        "untranslated,ʌn,an English definition only,,,,,,0,0,,,\r\n"
        "went,went,,go的过去式,,,,,0,0,0:go/1:p,,\r\n"
        "a,ei,,第一个字母 A\\r\\nart. 一\\r,,,,,0,0,,,\r\n");
    EcdictReading reading;
    const std::vector<GlossaryEntry> kept = read(csv, &reading);
    EXPECT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
    // Five rows are kept; the row with an empty translation is only counted, never handed over.
    EXPECT_EQ(reading.kept, 5);
    EXPECT_EQ(reading.untranslated, 1);
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept[0],
              (GlossaryEntry{"'s Gravenhage", ",skrɑ:vən'hɑ:ɡə", {"[荷兰语]海牙(= Hague)"}, {}, "", 0}));
    // Tags split on spaces. frq is 0 here while bnc is 35, so the rank is 35.
    EXPECT_EQ(kept[1],
              (GlossaryEntry{"go", "gəʊ", {"vi. 去, 走", "n. 尝试"}, {"zk", "gk"}, "i:going/p:went", 35}))
        << "a rank from the second list when the first has none";
    EXPECT_EQ(kept[2].word, "say \"when\"");
    EXPECT_EQ(kept[2].meanings, (QStringList{"int. 说", "停"})) << "a real line break inside quotes";
    EXPECT_EQ(kept[3].exchange, "0:go/1:p");
    // The trailing escaped \r leaves no empty line after "art. 一".
    EXPECT_EQ(kept[4].meanings, (QStringList{"第一个字母 A", "art. 一"})) << "escaped carriage returns too";
}

TEST(EcdictCsv, ColumnsAreFoundByTheirNamesAndARowMayEndEarly) {
    // The columns come in another order, with definition and others absent. The row stops after
    // word, so later columns read as empty and the rank comes from frq: 120.
    const std::vector<GlossaryEntry> kept =
        read(QStringLiteral("translation,frq,word,exchange,tag,bnc,phonetic\nn. 猫,120,cat\n"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], (GlossaryEntry{"cat", "", {"n. 猫"}, {}, "", 120}));
}

TEST(EcdictCsv, AFileThatIsNotTheDictionarySaysWhy) {
    struct Case {
        const char* name;
        QString csv;
        const char* problem;
    };
    // Every problem leaves nothing kept: an empty text has no header, and a header without a word
    // column is refused. An unclosed quote names the line where it opened.
    const Case cases[] = {
        {"empty", "", "no header line"},
        {"another CSV", "english,chinese\nI am.,我是。\n", "no column \"word\""},
        {"cut in a quote", "word,phonetic,translation,tag,bnc,frq,exchange\ngo,,\"vi. 去\n",
         "a quote opened on line 2 never closes"},
    };
    for (const Case& c : cases) {
        EcdictReading reading;
        EXPECT_TRUE(read(c.csv, &reading).empty()) << c.name;
        EXPECT_EQ(reading.problem.toStdString(), c.problem) << c.name;
    }
}

TEST(EcdictCsv, StopsWhenTheEntriesAreNoLongerWanted) {
    int handed = 0;
    // The callback returns false on its second call (++handed makes 2, and 2 < 2 fails), so row c
    // is never handed over.
    readEcdict(QStringLiteral("word,phonetic,translation,tag,bnc,frq,exchange\na,,一\nb,,二\nc,,三\n"),
               [&](const GlossaryEntry&) { return ++handed < 2; });
    EXPECT_EQ(handed, 2);
}

} // namespace
