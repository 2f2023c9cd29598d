#include "core/text/gb18030.hpp"

#include <QStringEncoder>
#include <memory>

namespace gb18030 {

namespace {

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

std::size_t characterLength(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    if (byte(at) < 0x80) {
        return 1;
    }
    return at + 1 < bytes.size() && byte(at + 1) >= 0x30 && byte(at + 1) <= 0x39 ? 4 : 2;
}

std::uint32_t packed(const QByteArray& bytes, qsizetype at, std::size_t length) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < length && at + static_cast<qsizetype>(i) < bytes.size(); ++i) {
        value |= std::uint32_t{static_cast<unsigned char>(bytes[at + static_cast<qsizetype>(i)])} << (8 * i);
    }
    return value;
}

QByteArray encoded(const QString& s) {
    return QStringEncoder("GB18030").encode(s);
}

// Each code point's bytes from one call for the whole plane, which costs about a millisecond; one
// call per code point costs fifty times that, so it is only the fallback should the bytes not
// line up one character per code point.
std::unique_ptr<BmpTable> filledTable() {
    QString plane;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (!isSurrogate(c)) {
            plane.append(QChar(static_cast<char16_t>(c)));
        }
    }
    const QByteArray bytes = encoded(plane);
    const QByteArray replacement = encoded(QString(QChar::ReplacementCharacter));
    auto table = std::make_unique<BmpTable>();
    qsizetype at = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (isSurrogate(c)) {
            (*table)[c] = packed(replacement, 0, static_cast<std::size_t>(replacement.size()));
        } else if (at < bytes.size()) {
            const std::size_t length = characterLength(bytes, at);
            (*table)[c] = packed(bytes, at, length);
            at += static_cast<qsizetype>(length);
        }
    }
    if (at != bytes.size()) {
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (!isSurrogate(c)) {
                const QByteArray one = encoded(QString(QChar(static_cast<char16_t>(c))));
                (*table)[c] = packed(one, 0, static_cast<std::size_t>(one.size()));
            }
        }
    }
    return table;
}

} // namespace

const BmpTable& bmpTable() {
    static const std::unique_ptr<BmpTable> table = filledTable();
    return *table;
}

} // namespace gb18030
