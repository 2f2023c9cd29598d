// The real message boxes: title, text, icon, buttons, and the answer of a question.
#include "core/text/codec.hpp"
#include "platform/services/qt_services.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Waits for the next message box and hands it to `answer`, which must close it. A box that
// never comes, or one left open, fails the test instead of hanging it.
class BoxAnswerer {
public:
    // The timer fires every 10 ms from inside the modal event loop that show() runs, so the answer
    // reaches the box while show() is still blocked. The clock gives the box five seconds to
    // appear.
    explicit BoxAnswerer(std::function<void(QMessageBox&)> answer) : answer_(std::move(answer)) {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }
    // This check runs when the answerer leaves scope, which is why each test puts it and show() in
    // their own braces before checking what was captured.
    ~BoxAnswerer() {
        timer_.stop();
        EXPECT_TRUE(answered_) << "no message box was shown";
    }

private:
    // Only a modal widget that is a QMessageBox is taken. The timer stops before answer_ runs so
    // it is called once, and a box left visible is closed with done(0) so show() can return.
    void poll() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer_.stop();
            answered_ = true;
            answer_(*box);
            if (box->isVisible()) {
                ADD_FAILURE() << "the box was left open";
                box->done(0);
            }
        } else if (clock_.elapsed() > 5000) {
            // After five seconds with no message box, every modal widget is closed one by one
            // until none is left. A blocked show() then returns and the destructor reports the
            // missing box.
            timer_.stop();
            for (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr;
                 modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        }
    }

    std::function<void(QMessageBox&)> answer_;
    QTimer timer_;
    QElapsedTimer clock_;
    bool answered_ = false;
};

// Sorted so that comparisons do not depend on the order in which the box lays out its buttons.
QStringList captions(const QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) {
        texts.append(button->text());
    }
    texts.sort();
    return texts;
}

TEST(MessageBoxes, ErrorBoxCarriesItsTextTitleIconAndAChineseButton) {
    QtMessageBoxService boxes;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    QStringList buttons;
    Qt::WindowModality modality = Qt::NonModal;
    bool hasParent = true;
    {
        // These values are captured while the box is open and checked only after the block ends,
        // once the destructor has confirmed that a box was answered.
        BoxAnswerer answerer([&](QMessageBox& box) {
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            modality = box.windowModality();
            hasParent = box.parentWidget() != nullptr;
            buttons = captions(box);
            box.button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(boxes.show(MessageKind::error, codec::gbk("读取配置信息失败！"), codec::gbk("信息：")),
                  MessageAnswer::ok);
    }
    EXPECT_EQ(title.toStdString(), "信息：");
    EXPECT_EQ(text.toStdString(), "读取配置信息失败！");
    EXPECT_EQ(icon, QMessageBox::Critical);
    // Application-modal with no parent widget, so the box blocks every window, not just one.
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_FALSE(hasParent);
    EXPECT_EQ(buttons, QStringList{QString::fromUtf8("确定")});
}

// The loop answers No and then Yes, each with a fresh answerer and a fresh icon set to Critical,
// so a box without an icon must overwrite it to NoIcon.
TEST(MessageBoxes, QuestionGivesNoOnlyForNo) {
    QtMessageBoxService boxes;
    for (auto [press, expected] :
         {std::pair{QMessageBox::No, MessageAnswer::no}, std::pair{QMessageBox::Yes, MessageAnswer::yes}}) {
        QMessageBox::Icon icon = QMessageBox::Critical;
        QStringList buttons;
        {
            // press is copied into the lambda so that each iteration clicks its own button.
            BoxAnswerer answerer([&, press = press](QMessageBox& box) {
                icon = box.icon();
                buttons = captions(box);
                box.button(press)->click();
            });
            EXPECT_EQ(boxes.show(MessageKind::question, "?", codec::gbk("消息")), expected);
        }
        EXPECT_EQ(icon, QMessageBox::NoIcon);
        // The sorted captions of the No and Yes buttons, each with its keyboard accelerator.
        EXPECT_EQ(buttons, (QStringList{QString::fromUtf8("否(&N)"), QString::fromUtf8("是(&Y)")}));
    }
}

} // namespace
