#include "platform/widgets/fonts.hpp"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>
#include <cstdlib>
#include <limits>

namespace fonts {

namespace {

const QString& windowsChineseFace() {
    static const QString face = QString::fromUtf8("微软雅黑");
    return face;
}

constexpr const char* chineseFaces[] = {"微软雅黑",         "Microsoft YaHei",    "WenQuanYi Micro Hei",
                                        "Noto Sans CJK SC", "Source Han Sans SC", "Droid Sans Fallback"};

// The first of the Chinese faces installed here, empty if none is. Found once, by the families'
// own names first: resolving a name as an alias asks fontconfig, which costs more than every font
// the windows make; a family known here by another name (its Chinese one) is still found.
const QString& chineseFace() {
    static const QString chosen = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* face : chineseFaces) {
            if (installed.contains(QString::fromUtf8(face), Qt::CaseInsensitive)) {
                return QString::fromUtf8(face);
            }
        }
        for (const char* face : chineseFaces) {
            if (QFontDatabase::hasFamily(QString::fromUtf8(face))) {
                return QString::fromUtf8(face);
            }
        }
        return QString();
    }();
    return chosen;
}

} // namespace

QString installedFace(const QString& face) {
    return face == windowsChineseFace() && !chineseFace().isEmpty() ? chineseFace() : face;
}

void preferChineseDefault() {
    QFont font = QGuiApplication::font();
    if (QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::SimplifiedChinese)) {
        return;
    }
    if (chineseFace().isEmpty()) {
        return;
    }
    font.setFamily(chineseFace());
    QGuiApplication::setFont(font);
}

QFont withCharacterHeight(const QString& face, int pixels, bool bold) {
    QFont font(installedFace(face));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont withCellHeight(const QString& face, int pixels, bool italic, bool underline, bool strikeOut) {
    QFont font(installedFace(face));
    // The em size whose line cell (not whose em) comes closest to the requested height.
    int best = pixels;
    int bestError = std::numeric_limits<int>::max();
    for (int em = std::max(1, pixels / 2); em <= pixels; ++em) {
        font.setPixelSize(em);
        const int error = std::abs(QFontMetrics(font).height() - pixels);
        if (error <= bestError) {
            best = em;
            bestError = error;
        }
    }
    font.setPixelSize(best);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

} // namespace fonts
