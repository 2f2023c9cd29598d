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

const QString& chineseStandIn() {
    static const QString standIn = [] {
        for (const char* face : {"Microsoft YaHei", "WenQuanYi Micro Hei", "Noto Sans CJK SC",
                                 "Source Han Sans SC", "Droid Sans Fallback"}) {
            if (QFontDatabase::hasFamily(QString::fromLatin1(face))) {
                return QString::fromLatin1(face);
            }
        }
        return windowsChineseFace();
    }();
    return standIn;
}

} // namespace

QString installedFace(const QString& face) {
    if (face != windowsChineseFace() || QFontDatabase::hasFamily(face)) {
        return face;
    }
    return chineseStandIn();
}

void preferChineseDefault() {
    QFont font = QGuiApplication::font();
    if (QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::SimplifiedChinese)) {
        return;
    }
    const QString standIn = installedFace(windowsChineseFace());
    if (standIn == windowsChineseFace()) {
        return;
    }
    font.setFamily(standIn);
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
