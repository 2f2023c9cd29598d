#pragma once
// What the record's charts share: a sunken panel on the palette's Base, and a tooltip for whatever
// lies under the pointer.
#include <QFrame>

class ChartFrame : public QFrame {
    Q_OBJECT
public:
    explicit ChartFrame(QWidget* parent = nullptr);

    // What is under `position`, in words; empty where nothing is.
    virtual QString toolTipAt(QPoint position) const = 0;

protected:
    // Where the tooltip under `position` belongs: it goes when the pointer leaves it. Empty: the
    // whole chart.
    virtual QRect toolTipArea(QPoint position) const;
    bool event(QEvent* event) override;
};
