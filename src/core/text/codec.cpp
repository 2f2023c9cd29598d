#include "core/text/codec.hpp"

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

QString decodeUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
} // namespace

bool available() {
    return QStringDecoder("GB18030").isValid() && QStringEncoder("GB18030").isValid();
}

QString toUnicode(std::string_view gbk) {
    return decoder().decode(QByteArrayView(gbk.data(), static_cast<qsizetype>(gbk.size())));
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
