// venlorin-glossary: the glossary the trainer ships, made from ECDICT's CSV at build time.
//   venlorin-glossary <ecdict.csv> <glossary.sqlite>
#include "core/glossary/ecdict_csv.hpp"
#include "platform/glossary/sqlite_glossary.hpp"

#include <QFile>
#include <QString>
#include <chrono>
#include <cstdio>
#include <deque>

int main(int argc, char** argv) {
    // Exit codes: 2 for usage, 3 for an unreadable CSV, 4 for a file that is not ECDICT's, 5 for a
    // failed write.
    if (argc != 3) {
        std::fprintf(stderr, "usage: venlorin-glossary <ecdict.csv> <glossary.sqlite>\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    QFile csv(QString::fromLocal8Bit(argv[1]));
    if (!csv.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "venlorin-glossary: cannot read %s: %s\n", argv[1],
                     csv.errorString().toLocal8Bit().constData());
        return 3;
    }
    // The whole file is read into memory and decoded as UTF-8 before parsing starts.
    const QString text = QString::fromUtf8(csv.readAll());
    std::deque<GlossaryEntry> entries;
    // Every entry is collected first and the callback always asks for more, so a malformed file is
    // reported before the glossary is written at all.
    const EcdictReading reading = readEcdict(text, [&](const GlossaryEntry& entry) {
        entries.push_back(entry);
        return true;
    });
    if (!reading.problem.isEmpty()) {
        std::fprintf(stderr, "venlorin-glossary: %s is not ECDICT's CSV: %s\n", argv[1],
                     reading.problem.toLocal8Bit().constData());
        return 4;
    }
    // The writer pulls one entry per call; moving it out and popping frees each as it is written,
    // and nullopt marks the end.
    const std::string problem = writeGlossary(argv[2], [&]() -> std::optional<GlossaryEntry> {
        if (entries.empty()) {
            return std::nullopt;
        }
        GlossaryEntry next = std::move(entries.front());
        entries.pop_front();
        return next;
    });
    if (!problem.empty()) {
        std::fprintf(stderr, "venlorin-glossary: cannot write %s: %s\n", argv[2], problem.c_str());
        return 5;
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("venlorin-glossary: %lld words with a translation (%lld without left out) in %.1f s\n",
                reading.kept, reading.untranslated, seconds);
    return 0;
}
