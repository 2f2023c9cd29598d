// Pictures of the learning record's two windows for a person to look at: a learner's three months of
// daily practice over four chapters (and one deleted), under each skin, with none and on a
// dark desktop, on the offscreen platform. Writes record-<skin>.png and mistakes-<skin>.png into the folder
// given.
//   cmake --build build/asan -t venlorin_window_pictures &&
//   build/asan/tests/pictures/venlorin_window_pictures build/pictures &&
//   cp build/pictures/record-none.png docs/record-window.png
#include "core/record/record_time.hpp"
#include "platform/skins/style_sheet_skins.hpp"
#include "platform/widgets/program_style.hpp"
#include "support/fakes.hpp"
#include "support/installation.hpp"
#include "support/time_zone.hpp"
#include "ui/mistakes_window.hpp"
#include "ui/record_window.hpp"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>
#include <random>

namespace {

using namespace std::chrono_literals;

// One practice pair: the English text the learner must type and the Chinese text shown to prompt
// it.
struct Sentence {
    const char* answer;
    const char* prompt;
};

const Sentence sentences[] = {
    {"I am a student.", "我是一名学生。"},
    {"She has two cats.", "她有两只猫。"},
    {"We went to the park yesterday.", "我们昨天去了公园。"},
    {"Could you open the window, please?", "请你把窗户打开好吗？"},
    {"The train leaves at half past seven.", "火车七点半开。"},
    {"He has lived here for ten years.", "他在这里住了十年。"},
    {"What would you like to drink?", "你想喝点什么？"},
    {"It is raining outside.", "外面在下雨。"},
    {"My brother is taller than me.", "我哥哥比我高。"},
    {"Don't forget to bring your umbrella.", "别忘了带伞。"},
    {"I have never been to Beijing.", "我从没去过北京。"},
    {"The book on the table is mine.", "桌上那本书是我的。"},
};

// What a learner who gets it wrong types instead.
std::string misspelt(const std::string& answer, std::mt19937& random) {
    // Swaps two neighbouring bytes at a random place. at is drawn from 1 to size - 2, so the first
    // byte can move but the last byte, the full stop or question mark, never does. Every answer
    // here is ASCII and longer than two bytes, which the range needs.
    std::string typed = answer;
    const std::size_t at = std::uniform_int_distribution<std::size_t>(1, typed.size() - 2)(random);
    std::swap(typed[at], typed[at - 1]);
    return typed;
}

std::string key(const std::string& answer) {
    std::string k;
    for (char c : answer) {
        if (c != ' ') {
            k += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    return k;
}

// Writes chapters 1 to 4 with 20, 15, 25 and 12 questions. Questions past the twelfth wrap round
// the sentences, so question 0 of chapter 1 is sentences[5].
void writeChapters(const Installation& installation) {
    const int sizes[] = {20, 15, 25, 12};
    for (int chapter = 1; chapter <= 4; ++chapter) {
        std::vector<std::string> answers;
        std::vector<std::string> prompts;
        for (int q = 0; q < sizes[chapter - 1]; ++q) {
            const Sentence& s = sentences[static_cast<std::size_t>((chapter * 5 + q) % std::size(sentences))];
            answers.emplace_back(s.answer);
            prompts.emplace_back(s.prompt);
        }
        installation.writeChapter(chapter, answers, prompts);
    }
}

// Practice most days from mid-September, more and better as the weeks go by, a week away in
// October (Monday 19 to Sunday 25); chapter 6, studied first, was deleted since.
void practise(MemoryRecord& record, Instant today) {
    // A fixed seed, so each run draws the same record and the pictures can be compared from run to
    // run.
    std::mt19937 random(20261212);
    std::uniform_real_distribution<double> chance(0, 1);
    // From first to today inclusive is 94 days; age runs from 0 to 93.
    const Instant first = today - std::chrono::days(93);
    for (Instant day = first; day <= today; day += std::chrono::days(1)) {
        const int age = static_cast<int>((day - first) / std::chrono::days(1));
        // Ages 39 to 45 are the week away; apart from those, about 18% of the remaining days are
        // skipped at random.
        if ((age >= 39 && age < 46) || chance(random) < 0.18) {
            continue;
        }
        // The upper bound grows with age: day 0 draws 4 to 12 answers, day 93 draws 4 to 43.
        const int answers = std::uniform_int_distribution<int>(4, 12 + age / 3)(random);
        // The chance of a correct answer rises from 0.45 on day 0 to 0.85 on day 93.
        const double skill = 0.45 + 0.4 * age / 93.0;
        // Chapter 6, which writeChapters never writes, for days 0 to 11. Then chapter 1 for days
        // 12 to 31, 2 for 32 to 51, 3 for 52 to 71 and 4 from 72; min caps day 92's 5 at 4.
        const int chapter = age < 12 ? 6 : std::min(4, 1 + (age - 12) / 20);
        for (int i = 0; i < answers; ++i) {
            const int question = std::uniform_int_distribution<int>(1, 12)(random);
            const Sentence& s =
                sentences[static_cast<std::size_t>((chapter * 5 + question - 1) % std::size(sentences))];
            Attempt a;
            // Each answer of a day comes three minutes after the one before.
            a.at = isoUtc(day - 7h + std::chrono::minutes(i * 3));
            a.chapter = chapter;
            a.question = question;
            // A card per question: the same sentence in two chapters would share one, which a
            // fixture of a dozen sentences would make too few.
            a.sentence =
                Utf8Text(key(s.answer) + "#" + std::to_string(chapter) + "-" + std::to_string(question));
            a.correct = chance(random) < skill;
            a.typed = Utf8Text(a.correct ? std::string(s.answer) : misspelt(s.answer, random));
            a.mode = "typed";
            a.seconds = 8;
            a.graded = chance(random) < 0.8;
            Card c;
            c.sentence = a.sentence;
            c.answer = Utf8Text(s.answer);
            c.prompt = Utf8Text(s.prompt);
            c.chapter = chapter;
            c.question = question;
            // Due again between 8 and 96 hours after the practice day.
            c.due = isoUtc(day + std::chrono::hours(std::uniform_int_distribution<int>(8, 24 * 4)(random)));
            record.attemptLog().keep(a, c);
        }
    }
}

// Shown and run through the event loop so the window is laid out and painted before grab. A failed
// save only prints to stderr; the exit code stays 0.
void save(QWidget& window, const QString& path) {
    window.show();
    QApplication::processEvents();
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    } else {
        std::printf("%s\n", qPrintable(path));
    }
    window.close();
}

} // namespace

// Exits with 2 unless exactly one folder is given.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder for the pictures>\n", argv[0]);
        return 2;
    }
    // Must come before QApplication is built, since the platform is chosen then. A platform
    // already given in the environment is kept; otherwise it is offscreen.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication qt(argc, argv);
    QApplication::setStyle(new ProgramStyle);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates the folder and any parents; does nothing if it already exists.
    QDir().mkpath(folder.path());

    const TimeZone zone("Asia/Shanghai");
    FakeClock clock;
    Installation installation;
    writeChapters(installation);
    MemoryRecord record;
    // The record is filled once, and every look below reads the same one.
    practise(record, clock.now());
    FakeMessageBoxes messages;

    struct Look {
        const char* name;
        const char* skinFile;
        bool dark;
    };
    // Three skin files and two looks without a skin: plain, and plain on a dark palette.
    const Look looks[] = {{"none", nullptr, false},
                          {"default", "SkinH.She", false},
                          {"vista", "vista.she", false},
                          {"silver", "银白经典.she", false},
                          {"dark-desktop", nullptr, true}};
    StyleSheetSkins skins;
    for (const Look& look : looks) {
        // The dark palette is set on the last look only, so the pictures before it keep the
        // default palette.
        if (look.dark) {
            QPalette dark;
            dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
            dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
            dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
            dark.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
            dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
            dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
            dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
            dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
            QApplication::setPalette(dark);
        }
        if (look.skinFile) {
            // u8path reads the file name as UTF-8 so the Chinese skin name finds its file.
            skins.attach(std::filesystem::path(VENLORIN_SOURCE_DIR "/data/skn") /
                         std::filesystem::u8path(look.skinFile));
            skins.setAero(1);
        } else {
            // Without this, a look with no skin file would keep the previous look's skin.
            skins.detach();
        }
        // Both windows are built anew for each look so they are drawn under the skin and palette
        // now in force.
        RecordWindow recordWindow(record.reports(), clock, installation.folder(), messages);
        save(recordWindow, folder.filePath(QStringLiteral("record-%1.png").arg(look.name)));
        MistakesWindow mistakesWindow(record.reports(), record.acceptedAnswers(), clock, messages,
                                      [](std::vector<Utf8Text>) {});
        save(mistakesWindow, folder.filePath(QStringLiteral("mistakes-%1.png").arg(look.name)));
    }
    return 0;
}
