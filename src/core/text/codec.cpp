#include "core/text/codec.hpp"

#include "core/text/gb18030.hpp"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace codec {

namespace {
// Opening an ICU converter costs far more than a short conversion: keep one of each.
QStringDecoder& decoder() {
    thread_local QStringDecoder gbk("GB18030");
    gbk.resetState();
    return gbk;
}
QStringEncoder& encoder() {
    thread_local QStringEncoder gbk("GB18030");
    gbk.resetState();
    return gbk;
}

// How many bytes at the end of `gbk` start a character that it does not finish: a lead byte, or
// the first two or three bytes of a four-byte character.
std::size_t unfinishedTail(std::string_view gbk) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(gbk[i]); };
    const auto isLead = [&](std::size_t i) { return byte(i) >= 0x81 && byte(i) <= 0xFE; };
    const auto isDigit = [&](std::size_t i) { return byte(i) >= 0x30 && byte(i) <= 0x39; };
    // A byte below 0x30 is never inside a character: the characters are counted from past it.
    std::size_t i = gbk.size();
    while (i > 0 && byte(i - 1) >= 0x30) {
        --i;
    }
    const std::size_t end = gbk.size();
    while (i < end) {
        if (!isLead(i)) {
            ++i;
        } else if (i + 1 == end) {
            return 1;
        } else if (!isDigit(i + 1)) {
            // A second byte ends the character; any other byte reads on its own after it.
            i += byte(i + 1) >= 0x40 && byte(i + 1) != 0x7F && byte(i + 1) != 0xFF ? 2 : 1;
        } else if (i + 2 == end) {
            return 2;
        } else if (!isLead(i + 2)) {
            ++i;
        } else if (i + 3 == end) {
            return 3;
        } else {
            i += isDigit(i + 3) ? 4 : 1;
        }
    }
    return 0;
}

QString decodeUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
} // namespace

bool available() {
    return QStringDecoder("GB18030").isValid() && QStringEncoder("GB18030").isValid();
}

QString toUnicode(std::string_view gbk) {
    // The converter holds back a character the text starts but does not finish, waiting for its
    // other bytes, and would drop it. Those bytes are converted apart, with a line break after
    // them, which is never part of a character: they read as they would before any other byte.
    const std::size_t tail = unfinishedTail(gbk);
    const std::string_view whole = gbk.substr(0, gbk.size() - tail);
    QStringDecoder& d = decoder();
    QString text = d.decode(QByteArrayView(whole.data(), static_cast<qsizetype>(whole.size())));
    if (tail > 0) {
        char unfinished[gb18030::longestCharacter + 1] = {};
        gbk.copy(unfinished, tail, whole.size());
        unfinished[tail] = '\n';
        const QString read = d.decode(QByteArrayView(unfinished, static_cast<qsizetype>(tail + 1)));
        text += read.chopped(1);
    }
    return text;
}

QString toUnicode(const Utf8Text& utf8) {
    return decodeUtf8(utf8.bytes());
}

Text fromUnicode(const QString& s) {
    const QByteArray bytes = encoder().encode(s);
    return Text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

Utf8Text utf8Of(const QString& s) {
    return Utf8Text(s.toStdString());
}

Utf8Text toUtf8(std::string_view gbk) {
    return utf8Of(toUnicode(gbk));
}

Text fromUtf8(const Utf8Text& utf8) {
    return fromUnicode(toUnicode(utf8));
}

Text gbk(std::string_view utf8) {
    return fromUnicode(decodeUtf8(utf8));
}

QString fileName(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

} // namespace codec
