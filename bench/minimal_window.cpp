// The references for the start-up benchmark: the least a Qt Widgets program does to show a window
// of the trainer's size. `minimal_window` shows one line of Chinese text, as every window of a
// Chinese program does (so it pays for fontconfig and a CJK font); `bare_window`
// (BARE_WINDOW defined) shows nothing at all.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(640, 535);
    window.setWindowTitle(QStringLiteral("Minimal"));
#ifndef BARE_WINDOW
    QLabel line(QString::fromUtf8("当前题目：Minimal"), &window);
    line.setFont(QFont(QString::fromUtf8("WenQuanYi Micro Hei")));
    line.adjustSize();
#endif
    window.show();
    return application.exec();
}
