/*
 * Stands in for the dictionary with a fixed table, loaded into a hash keyed by word. It counts
 * every lookup and answers nothing while readable is false. Tests may change entries, readable and
 * lookUps directly between calls.
 */
#pragma once
// A glossary of a few dozen words, shaped as ECDICT gives them, for the tests of looking words up;
// `readable` false stands for a dictionary that cannot be read.
#include "core/glossary/glossary.hpp"

#include <QHash>

class WordGlossary final : public Glossary {
public:
    WordGlossary() {
        // Inflected forms point back to their base, as went does with "0:go/1:p", and bases list
        // their forms, as go does with p:went. Keys are case-sensitive, so May and may are two
        // entries, and the only form of am is AM.
        const std::initializer_list<GlossaryEntry> entries = {
            {"student", "'stju:dәnt", {"n. 学生, 学者"}, {"zk", "gk", "cet4"}, "s:students", 1200},
            {"hello", "'he'lәu", {"int. 喂, 哈罗"}, {"zk"}, "", 2000},
            {"apple", "'æpl", {"n. 苹果"}, {"zk"}, "s:apples", 3000},
            {"apples", "", {"n. 苹果（复数）"}, {}, "0:apple/1:s", 0},
            {"go", "gəʊ", {"vi. 去, 走", "n. 尝试"}, {"zk", "gk"}, "i:going/p:went/d:gone/3:goes", 35},
            {"went", "went", {"go的过去式"}, {}, "0:go/1:p", 0},
            {"goes", "gәuz", {"go的第三人称单数"}, {}, "0:go/1:3", 0},
            {"child", "tʃaild", {"n. 儿童"}, {"zk"}, "s:children", 500},
            {"children", "'tʃildrәn", {"pl. 孩子"}, {}, "0:child/1:s", 0},
            {"good", "gud", {"a. 好的"}, {"zk"}, "r:better/t:best", 80},
            {"better", "'betә", {"a. 更好的"}, {}, "0:good/1:r", 0},
            {"John", "dʒɔn", {"n. 约翰"}, {}, "", 0},
            {"teacher", "'ti:tʃә", {"n. 教师"}, {"zk"}, "s:teachers", 900},
            {"teachers", "", {"n. 教师（复数）"}, {}, "0:teacher/1:s", 0},
            {"it's", "its", {"abbr. it is"}, {}, "", 0},
            {"U.S.", "", {"[经] 美国"}, {}, "", 0},
            {"o'clock", "ә'klɔk", {"n. ...点钟"}, {"zk"}, "", 4064},
            {"well-known", "", {"a. 众所周知的"}, {"cet4"}, "", 0},
            {"May", "mei", {"n. 五月"}, {}, "", 0},
            {"may", "mei", {"aux. 可能"}, {"zk"}, "", 50},
            {"I", "ai", {"pron. 我"}, {"zk"}, "", 10},
            {"a", "ә", {"art. 一"}, {"zk"}, "", 5},
            {"to", "tu:", {"prep. 到"}, {"zk"}, "", 7},
            {"school", "sku:l", {"n. 学校"}, {"zk"}, "s:schools", 300},
            {"he", "hi:", {"pron. 他"}, {"zk"}, "", 20},
            {"and", "ænd", {"conj. 和"}, {"zk"}, "", 3},
            {"home", "hәum", {"n. 家"}, {"zk"}, "", 200},
            {"AM", "", {"be的单数第一人称"}, {}, "s:ams", 0},
        };
        for (const GlossaryEntry& e : entries) {
            // QHash::insert replaces on a repeated key, so a later entry with the same word would
            // overwrite an earlier one; no word here repeats exactly.
            this->entries.insert(e.word, e);
        }
    }
    bool available() override { return readable; }
    std::optional<GlossaryEntry> entry(const QString& word) override {
        // Counted before the readable check, so lookups against an unreadable glossary still
        // count.
        ++lookUps;
        const auto found = entries.constFind(word);
        // A copy of the entry is returned only when the glossary is readable and the word is a
        // key. A known word therefore gives nothing while readable is false.
        return readable && found != entries.constEnd() ? std::optional<GlossaryEntry>(*found) : std::nullopt;
    }

    // By word, to change for a test.
    QHash<QString, GlossaryEntry> entries;
    bool readable = true;
    int lookUps = 0;
};
