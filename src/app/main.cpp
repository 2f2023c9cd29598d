#include "app/application.hpp"
#include "core/text/codec.hpp"
#include "platform/program_style.hpp"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QApplication::setStyle(new ProgramStyle);
    if (!codec::available()) {
        QMessageBox::critical(nullptr, QStringLiteral("Venlorin"),
                              QStringLiteral("This system cannot convert Chinese (GBK) text: Qt was built "
                                             "without ICU. Venlorin cannot run."));
        return 0;
    }
    Application venlorin(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    venlorin.start();
    return qt.exec();
}
