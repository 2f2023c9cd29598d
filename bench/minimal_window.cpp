// The reference for the start-up benchmark: the least a Qt Widgets program does to show a window
// of the trainer's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(640, 535);
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.show();
    return application.exec();
}
