/*
 * Starts the program in a fixed order: command-line questions are answered before Qt exists, then
 * Qt, style, fonts and translations are set up, GBK conversion is checked, and the learning folder
 * is found or laid out. That folder keys a single-instance claim, and only the first instance
 * builds the Application and runs the event loop. Each failure shows a message box and returns 0.
 */
#include "app/application.hpp"
#include "app/command_line.hpp"
#include "core/installation/installation.hpp"
#include "core/text/codec.hpp"
#include "platform/services/qt_translations.hpp"
#include "platform/services/single_trainer.hpp"
#include "platform/widgets/fonts.hpp"
#include "platform/widgets/program_style.hpp"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <cstdio>

int main(int argc, char** argv) {
    // Runs before QApplication is built, so --help and --version work without a display.
    if (const std::optional<int> answered = answerCommandLine(argc, argv)) {
        return *answered;
    }
    QApplication qt(argc, argv);
    // Desktops that know windows by their desktop entry (Wayland) find its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VENLORIN_APP_ID));
    QApplication::setStyle(new ProgramStyle);
    fonts::preferChineseDefault();
    installQtTranslations(qt);
    if (!codec::available()) {
        QMessageBox::critical(nullptr, QStringLiteral("Venlorin"),
                              QStringLiteral("This system cannot convert Chinese (GBK) text: Qt was built "
                                             "without ICU. Venlorin cannot run."));
        return 0;
    }
    const installation::Found found =
        installation::find(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
                           installation::dataHome(), VENLORIN_VERSION);
    // The failing path and its error go both to standard error and to the dialog.
    if (found.problem) {
        const QString where = QFile::decodeName(found.problem->path.c_str());
        const QString why = QString::fromLocal8Bit(found.problem->error.message());
        std::fprintf(stderr, "venlorin: cannot lay out %s: %s\n", found.problem->path.c_str(),
                     found.problem->error.message().c_str());
        QMessageBox::critical(
            nullptr, QStringLiteral("信息："),
            QStringLiteral("无法建立你的学习文件夹，程序无法继续运行！\n%1：%2").arg(where, why));
        return 0;
    }
    SingleTrainer single(found.places.folder);
    // A second launch that woke the running instance quits quietly; one that could not reach it
    // tells the user instead.
    switch (single.claim()) {
    case SingleTrainer::Claim::first:
        break;
    case SingleTrainer::Claim::wokeTheRunning:
        return 0;
    case SingleTrainer::Claim::unreachable:
        QMessageBox::information(nullptr, QStringLiteral("信息："), QStringLiteral("Venlorin 已在运行"));
        return 0;
    }
    Application venlorin(found.places, syncFolderOption(argc, argv));
    // Connected before start, so any later launch raises this window; the lambda's reference stays
    // valid because venlorin outlives exec().
    QObject::connect(&single, &SingleTrainer::woken, [&venlorin] { venlorin.bringToFront(); });
    venlorin.start();
    return qt.exec();
}
