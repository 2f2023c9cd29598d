/*
 * Writes the new-words book as CSV through QSaveFile, so the target file is replaced only on
 * commit. meaningOf supplies each row's meaning from the glossary.
 */
#include "core/glossary/new_words_csv.hpp"

#include "core/glossary/word_lookup.hpp"
#include "core/text/csv_field.hpp"

#include <QSaveFile>

QString meaningOf(Glossary& glossary, const QString& word) {
    const std::optional<LookedUp> found = lookUpWord(glossary, word);
    // Joins the meanings of the entry found, not of its lemma, with a full-width semicolon.
    return found ? found->entry.meanings.join(QStringLiteral("；")) : QString();
}

bool writeNewWords(const std::vector<NewWord>& words, Glossary& glossary, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QByteArray text("\xEF\xBB\xBF"
                    "word,meaning,sentence,added\r\n");
    for (const NewWord& w : words) {
        // The word's bytes are read as UTF-8 for the glossary lookup.
        const QByteArray word = QByteArray::fromStdString(w.word.bytes());
        for (const QByteArray& field : {word, meaningOf(glossary, QString::fromUtf8(word)).toUtf8(),
                                        QByteArray::fromStdString(w.sentence.bytes())}) {
            appendCsvField(text, field);
            text += ',';
        }
        text += QByteArray::fromStdString(w.at) + "\r\n";
    }
    // A short write discards the temporary file and leaves any earlier file untouched.
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
