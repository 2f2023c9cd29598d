/*
 * Drives a described window's controls with QTest mouse and key events, so its handlers run as
 * they do for a learner.
 */
#include "ui/support/learner.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

void clickControl(const DescribedWindow& window, std::string_view control) {
    QWidget* widget = window.control(control);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void pickItem(const DescribedWindow& window, std::string_view list, int item) {
    auto* combo = qobject_cast<QComboBox*>(window.control(list));
    combo->showPopup();
    // An ASSERT here ends only this helper; the calling test is marked failed but goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo->view()->window()));
    combo->view()->setCurrentIndex(combo->model()->index(item, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
}
