// Submissions kept one after another in the record named on the command line, numbered from the
// second argument up to 999; each number is printed once its submission is kept. The kill test ends
// this program at random moments and checks that every number printed is in the record.
#include "platform/record/sqlite_record.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RECORD FIRST\n", argv[0]);
        return 2;
    }
    SqliteRecord record(argv[1]);
    if (record.open().outcome == RecordOpening::Outcome::unavailable) {
        std::fprintf(stderr, "the record cannot be opened\n");
        return 1;
    }
    for (int i = std::atoi(argv[2]); i < 1000; ++i) {
        const std::string sentence = "sentence" + std::to_string(i % 50);
        const Attempt attempt{"2026-12-12T08:00:00.000Z",    1,          i % 50 + 1, sentence,
                              "answer " + std::to_string(i), i % 3 != 0, "typed",    1.5};
        Card card{sentence, "Sentence.", "句子。", 1, i % 50 + 1, "2026-12-12T08:10:00.000Z",
                  2.3,      5.1,         1,        i, 0,          "2026-12-12T08:00:00.000Z"};
        if (!record.keep(attempt, card)) {
            std::fprintf(stderr, "submission %d was not kept\n", i);
            return 1;
        }
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
