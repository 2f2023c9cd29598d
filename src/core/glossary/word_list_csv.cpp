/*
 * Writes a chapter's word list as CSV through QSaveFile, so the file is replaced only on commit.
 */
#include "core/glossary/word_list_csv.hpp"

#include "core/text/csv_field.hpp"

#include <QSaveFile>

bool writeWordList(const std::vector<ChapterWord>& words, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QByteArray text("\xEF\xBB\xBF"
                    "word,phonetic,meaning,exams,sentences\r\n");
    for (const ChapterWord& w : words) {
        const GlossaryEntry none;
        // A word the glossary does not know gets empty phonetic, meaning and exam fields.
        const GlossaryEntry& entry = w.entry ? *w.entry : none;
        // Meanings stay one per line inside their field; exams are given by their Chinese names,
        // separated by spaces.
        for (const QString& field :
             {w.word, entry.phonetic, entry.meanings.join(u'\n'), examNames(entry.tags).join(u' ')}) {
            appendCsvField(text, field.toUtf8());
            text += ',';
        }
        text += QByteArray::number(w.sentences) + "\r\n";
    }
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
