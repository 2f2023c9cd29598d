/*
 * Puts a Chapter behind the QuestionSource interface. It opens chapters or substitutes for a
 * missing one, resumes at a stored question, and moves through questions while loading pairs only
 * as they are needed. At the chapter's end it asks the Recorder for a summary. open or
 * replaceMissing comes first. resume then marks the position as worth storing, and a substitution
 * recorded in replaced_ makes resume begin at the first question.
 */
#include "core/study/chapter_session.hpp"

#include "core/chapter/chapter_catalogue.hpp"
#include "core/chapter/question_list.hpp"
#include "core/text/codec.hpp"

#include <algorithm>

ChapterSession::ChapterSession(InstallFolder folder, Recorder& recorder)
    : chapter_(std::move(folder)), recorder_(recorder) {}

Chapter::Opening ChapterSession::open(const Text& number) {
    return chapter_.open(number);
}

bool ChapterSession::replaceMissing(const Text& number) {
    if (chapter_.exists(number)) {
        return false;
    }
    // Tries chapter folders in the order chapterFolderNumbers gives them, and keeps the first one
    // that opens. The stored number is remembered only when a substitute opens.
    for (const int candidate : chapterFolderNumbers(chapter_.folder())) {
        if (chapter_.open(text::numberToText(candidate)) == Chapter::Opening::opened) {
            replaced_ = number;
            return true;
        }
    }
    return false;
}

ChapterChoice ChapterSession::neighbour(int direction) const {
    // Only chapter "1" is refused for going backwards. Going forwards, the next chapter must
    // exist.
    if (direction < 0 && chapter_.number() == "1") {
        return {std::nullopt, codec::gbk("当前已经是第一章，没有上一章")};
    }
    const Text wanted = chapter_.neighbour(direction);
    if (direction > 0 && !chapter_.exists(wanted)) {
        return {std::nullopt, codec::gbk("已经是最后一章了，没有下一章")};
    }
    // A missing chapter before this one ends the program as it opens, as any chapter that cannot be.
    return {wanted, {}};
}

ChapterChoice ChapterSession::numbered(int number) const {
    // Existence is checked only. Whether the chapter opens is decided when it is opened.
    const Text wanted = text::numberToText(number);
    if (!chapter_.exists(wanted)) {
        return {std::nullopt, codec::gbk("没有第 ") + wanted + codec::gbk(" 章")};
    }
    return {wanted, {}};
}

Text ChapterSession::resume(const StoredQuestion& stored) {
    // Set on every path, so positionToStore gives a position after any resume.
    resumed_ = true;
    if (replaced_) {
        start();
        return codec::gbk("第 ") + *replaced_ + codec::gbk(" 章已不存在，现从第 ") + chapter_.number() +
               codec::gbk(" 章第 1 题开始");
    }
    // A stored first question loads one pair and moves to the last one loaded.
    if (stored.isFirst()) {
        chapter_.loadNextPair();
        chapter_.moveTo(chapter_.loadedCount());
        return chapter_.questionOnScreen() ? codec::gbk("已获取题目") : positionStatus(Text());
    }
    // For example, a stored 5 requests ceil(5 - 1e-7) = 5 pairs. If only 3 load, the clamp below
    // lands on question 3, and the status shows "3" rather than the stored text.
    chapter_.requestPairs(stored.pairsToRequest());
    const int wanted = stored.question();
    // A stored number below 1 requests no pairs, so one pair is still tried, to have something to
    // show.
    if (wanted < 1 && chapter_.loadedCount() == 0) {
        chapter_.loadNextPair();
    }
    // A stored number that names no loaded question shows the nearest one that loaded.
    const int loaded = chapter_.loadedCount();
    // The lower bound min(1, loaded) never exceeds loaded, so the clamp's range is always valid.
    // With nothing loaded, the move is to 0.
    chapter_.moveTo(std::clamp(wanted, std::min(1, loaded), loaded));
    // The stored text is shown only when the session landed exactly on the stored number.
    return positionStatus(chapter_.current() == wanted ? stored.written
                                                       : text::numberToText(chapter_.current()));
}

void ChapterSession::start() {
    chapter_.loadNextPair();
    chapter_.moveTo(chapter_.loadedCount());
}

void ChapterSession::goTo(int number) {
    // Only forward moves load more. For example, moving from question 2 to 6 requests 4 pairs, and
    // moving back requests none.
    if (number >= chapter_.current()) {
        chapter_.requestPairs(number - chapter_.current());
    }
    // The list may promise more questions than the files can give: stay within what loaded.
    chapter_.moveTo(std::min(number, chapter_.loadedCount()));
}

std::optional<std::pair<Text, int>> ChapterSession::positionToStore() const {
    if (!resumed_) {
        return std::nullopt;
    }
    return std::pair{chapter_.number(), chapter_.current()};
}

Text ChapterSession::heading() const {
    return codec::gbk("当前第 ") + chapter_.number() + codec::gbk(" 章，共 ") +
           text::numberToText(chapter_.questionCount()) + codec::gbk(" 道题目");
}

std::optional<Topic> ChapterSession::topic() const {
    const std::optional<QuestionPair>& first = chapter_.topic();
    if (!first) {
        return std::nullopt;
    }
    return Topic{codec::gbk("当前章节主题："),
                 first->answer + codec::gbk("（") + first->prompt + codec::gbk("）")};
}

Text ChapterSession::status() const {
    return positionStatus(text::numberToText(chapter_.current()));
}

Question ChapterSession::question() const {
    const QuestionPair& shown = chapter_.pair(chapter_.current());
    return {shown.answer,       shown.prompt, chapter_.number(),
            chapter_.current(), false,        chapter_.questionOnScreen(),
            shown.alternatives};
}

Step ChapterSession::next() {
    // Nothing is read ahead: a pair is loaded only when the learner goes past the last one loaded.
    if (chapter_.current() == chapter_.loadedCount() && !chapter_.loadNextPair()) {
        return {false, codec::gbk("已经是最后一题，没有下一题")};
    }
    chapter_.moveTo(chapter_.current() + 1);
    return {true, questionListItem(chapter_.current())};
}

Step ChapterSession::previous() {
    // The first question, or an empty chapter at 0, has no previous one.
    if (chapter_.current() <= 1) {
        return {false, codec::gbk("已经是第一题，没有上一题")};
    }
    chapter_.moveTo(chapter_.current() - 1);
    return {true, questionListItem(chapter_.current())};
}

AfterRightAnswer ChapterSession::afterRightAnswer() {
    // Anything short of the chapter's last question gets the default reaction.
    if (chapter_.questionCount() != chapter_.current()) {
        return {};
    }
    const std::optional<ChapterSummary> summary = recorder_.summarise(answers());
    // The learner stays on the last question. The summary line follows on a new line only when the
    // Recorder returns one.
    return {AfterRightAnswer::Next::stay,
            codec::gbk("恭喜你已学完本章！") + (summary ? "\r\n" + summaryLine(*summary) : Text())};
}

std::vector<Text> ChapterSession::answers() {
    // Read to the end now, as reaching the last question does; the question on screen stays.
    chapter_.requestPairs(chapter_.questionCount() - chapter_.loadedCount());
    std::vector<Text> all;
    // Relies on the request above having loaded every question up to questionCount.
    for (int question = 1; question <= chapter_.questionCount(); ++question) {
        all.push_back(chapter_.pair(question).answer);
    }
    return all;
}

Text ChapterSession::positionStatus(const Text& number) const {
    // With no question on screen, the number is ignored.
    return chapter_.questionOnScreen() ? codec::gbk("第 ") + number + codec::gbk(" 道题目")
                                       : codec::gbk("本章没有可以显示的题目");
}
