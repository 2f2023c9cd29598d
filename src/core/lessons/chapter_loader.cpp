/*
 * Opens a chapter's two text files, counts its questions and loads question and answer pairs a
 * line at a time. TXT1.TXT holds the answers and TXT2.TXT the questions, read in step, and the
 * loaded pairs grow in state as the learner moves on.
 */
#include "core/files/chapter_paths.hpp"
#include "core/text/codec.hpp"
#include "core/trainer/trainer.hpp"

void Trainer::openChapter(const Text& chapterNo) {
    AppState& s = state_;
    const Text title = codec::gbk("第") + chapterNo + codec::gbk("章");
    s.answerFile = files_.open(folder_.locate(chapterFolder(chapterNo) + "\\TXT1.TXT"));
    // A handle below 1 means the open failed; the program ends rather than run without the
    // chapter.
    if (s.answerFile < 1) {
        showMessage(MessageKind::error, codec::gbk("打开txt1.txt失败，无法继续运行！"), title);
        endProgram();
        return;
    }
    s.questionFile = files_.open(folder_.locate(chapterFolder(chapterNo) + "\\TXT2.TXT"));
    if (s.questionFile < 1) {
        showMessage(MessageKind::error, codec::gbk("打开txt2.txt失败，无法继续运行！"), title);
        endProgram();
        return;
    }
    files_.rewind(s.answerFile);
    files_.rewind(s.questionFile);
    // countQuestions reads to the end and rewinds both files itself, leaving them at the start for
    // loadNextPair.
    const int count = countQuestions();
    view_.showChapterHeading(codec::gbk("当前第 ") + chapterNo + codec::gbk(" 章，共 ") +
                             text::numberToText(count) + codec::gbk(" 道题目"));
    view_.selectQuestionListItem(0);
}

int Trainer::countQuestions() {
    AppState& s = state_;
    int count = 0;
    // Counting stops at the first empty line, so lines after a blank one are not counted.
    for (;;) {
        if (files_.readLine(s.answerFile).empty()) {
            break;
        }
        ++count;
        if (files_.atEnd(s.answerFile)) {
            break;
        }
    }
    // The list makes its items when they are shown: a chapter of many thousand lines fills it at once.
    s.questionCount = count;
    view_.setQuestionListLength(count);
    files_.rewind(s.answerFile);
    files_.rewind(s.questionFile);
    return count;
}

bool Trainer::loadNextPair() {
    AppState& s = state_;
    if (files_.position(s.answerFile) == 0) {
        s.atChapterStart = 1;
    }
    const Text answer = files_.readLine(s.answerFile);
    // A blank answer loads nothing, though its line has been consumed.
    if (text::removeSpaces(answer).empty()) {
        return false;
    }
    // While more follows, each answer is paired with the next question line; the first pair of a
    // chapter also becomes the shown topic.
    if (!files_.atEnd(s.answerFile)) {
        s.answers.push_back(answer);
        const Text question = files_.readLine(s.questionFile);
        s.questions.push_back(question);
        if (s.atChapterStart == 1) {
            view_.showTopic(codec::gbk("当前章节主题：") + answer + codec::gbk("（") + question +
                            codec::gbk("）"));
            s.atChapterStart = 0;
        }
        return true;
    }
    // The final line reads with the file already at its end; lastLineTaken lets it in once, and
    // closeChapter clears it for the next chapter.
    if (s.lastLineTaken == 0) {
        s.answers.push_back(answer);
        s.questions.push_back(files_.readLine(s.questionFile));
        s.lastLineTaken = 1;
        return true;
    }
    return false;
}

PairRequest Trainer::requestNextPair() {
    const std::int64_t before = files_.position(state_.answerFile);
    if (loadNextPair()) {
        return PairRequest::added;
    }
    // A call that read nothing stands at the end of the readable text: every later call
    // reads nothing too.
    return files_.position(state_.answerFile) == before ? PairRequest::exhausted : PairRequest::skipped;
}
