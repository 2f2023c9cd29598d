/*
 * Builds a fixed-size top-level window from a WindowDescription. Menus are built first. The client
 * area is the outer size less a Windows frame, widened to hold every top-level control. Controls
 * are then created in table order, and each is registered by name. Every accessor reaches its
 * control through control(), which ends the program on an unknown name. Texts cross through the
 * GBK codec, and edit boxes use CR LF breaks. Handlers are std::function objects connected to Qt
 * signals. event() fits captions when the window shows or restyles and fires the first-activation
 * handler once. closeEvent() either hands the close to the close handler or emits windowClosed,
 * which ends runModal's loop.
 */
#include "platform/widgets/described_window.hpp"

#include "core/text/codec.hpp"
#include "platform/widgets/digits_validator.hpp"
#include "platform/widgets/elided_label.hpp"
#include "platform/widgets/fonts.hpp"
#include "platform/widgets/link_button.hpp"
#include "platform/widgets/text_fit.hpp"
#include "platform/widgets/whole_area_buttons.hpp"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <algorithm>

namespace {

// A Windows fixed frame: 3 px on each side, a 23 px caption, a 20 px menu bar.
constexpr int frameWidth = 6;
// 29 is the two 3 px borders plus the 23 px caption, just as frameWidth is the two side borders.
constexpr int frameHeight = 29;
constexpr int windowsMenuHeight = 20;

// Description strings are UTF-8, unlike Text, which crosses through the GBK codec.
QString fromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Here red sits in bits 16 to 23: 0x00FF8000 gives red 255, green 128, blue 0.
QColor toQColor(Colour c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// Edit boxes hold CR LF line breaks in their text, as the classic edit control does.
QString fromSystemText(const Text& text) {
    QString s = codec::toUnicode(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

Text toSystemText(QString s) {
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return codec::fromUnicode(s);
}

void applyColours(QWidget* widget, const ControlProperties& p) {
    QPalette colours = widget->palette();
    // Text colour is set for the active and inactive groups only, so a disabled control keeps the
    // style's own colour.
    if (p.textColour != noColour) {
        for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
            colours.setColor(QPalette::Active, role, toQColor(p.textColour));
            colours.setColor(QPalette::Inactive, role, toQColor(p.textColour));
        }
    }
    if (p.backgroundColour != noColour) {
        colours.setColor(QPalette::Base, toQColor(p.backgroundColour));
    }
    // The inactive selection is painted like the base and the plain text, so a selection is not
    // visible while the control has no focus.
    if (p.hideSelectionWithoutFocus) {
        colours.setColor(QPalette::Inactive, QPalette::Highlight,
                         colours.color(QPalette::Active, QPalette::Base));
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         colours.color(QPalette::Active, QPalette::Text));
    }
    widget->setPalette(colours);
}

QWidget* createTableView(QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->setVisible(false);
    // Rows as high as a line of text needs, not the style's roomy default.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setHighlightSections(false);
    return table;
}

// A multi-line box becomes a QPlainTextEdit and any other becomes a QLineEdit; only the line edit
// takes a digits validator, which it owns.
QWidget* createEditBox(const ControlRow& row, QWidget* parent) {
    const ControlProperties& p = row.properties;
    if (p.multiLine) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(p.readOnly);
        edit->setVerticalScrollBarPolicy(p.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                             : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setFrameStyle(p.sunkenBorder ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::Box);
        edit->setPlainText(fromUtf8(row.text));
        // A read-only display gives no context menu and no caret of its own.
        edit->setContextMenuPolicy(p.readOnly ? Qt::NoContextMenu : Qt::DefaultContextMenu);
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(p.readOnly);
    edit->setText(fromUtf8(row.text));
    if (p.digitsOnly) {
        edit->setValidator(new DigitsValidator(edit));
    }
    return edit;
}

} // namespace

// No parent, so the widget is a top-level window.
DescribedWindow::DescribedWindow(const WindowDescription& description) : QWidget(nullptr) {
    // A skin may paint the window's background.
    setAttribute(Qt::WA_StyledBackground, true);
    build(description);
}

DescribedWindow::~DescribedWindow() = default;

void DescribedWindow::build(const WindowDescription& description) {
    // CustomizeWindowHint shows only the buttons listed, so there is never a maximise button and
    // there is a minimise button only when the description asks for one.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (description.minimiseBox) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    setWindowFlags(flags);
    setWindowTitle(fromUtf8(description.title));

    // Built before the sizes are worked out, because the client height and the bar's height depend
    // on whether any menu sits in the bar.
    buildMenus(description);
    const bool hasMenuBar = std::any_of(description.menus.begin(), description.menus.end(),
                                        [](const MenuDescription& m) { return m.inMenuBar; });

    // The client area of the Windows frame, widened where a control reaches beyond it.
    int clientWidth = description.outerWidth - frameWidth;
    // For an outer size of 400 by 300 with a menu bar the client area is 394 by 251; a top-level
    // control at y 240 that is 20 high raises the height to 260. Child controls do not count,
    // because their places are relative to their parent.
    int clientHeight = description.outerHeight - frameHeight - (hasMenuBar ? windowsMenuHeight : 0);
    for (const ControlRow& row : description.controls) {
        if (row.parent.empty()) {
            clientWidth = std::max(clientWidth, row.x + row.width);
            clientHeight = std::max(clientHeight, row.y + row.height);
        }
    }
    // Qt's own bar height replaces the 20 px Windows estimate. A bar that holds only popup menus
    // is hidden and takes no height.
    const int menuHeight = hasMenuBar ? menuBar_->sizeHint().height() : 0;
    if (menuBar_) {
        menuBar_->setGeometry(0, 0, clientWidth, menuHeight);
        menuBar_->setVisible(hasMenuBar);
    }
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    client_->setGeometry(0, menuHeight, clientWidth, clientHeight);
    setFixedSize(clientWidth, menuHeight + clientHeight);

    for (const ControlRow& row : description.controls) {
        // A parent is looked up by name, so it must come earlier in the table; otherwise control()
        // ends the program.
        QWidget* parent = row.parent.empty() ? client_ : control(row.parent);
        QWidget* widget = createControl(row, parent);
        widget->setObjectName(fromUtf8(row.name));
        // Screen readers and test tools find a control by its name here.
        widget->setAccessibleDescription(fromUtf8(row.name));
        widget->setGeometry(row.x, row.y, row.width, row.height);
        // emplace keeps the first control of a name; a later control of the same name is still
        // built but cannot be reached by name.
        controls_.emplace(std::string(row.name), widget);
        // Only controls with a caption in the table are fitted when the window shows.
        if (!row.text.empty()) {
            captioned_.push_back(widget);
        }
    }
}

QWidget* DescribedWindow::createControl(const ControlRow& row, QWidget* parent) {
    const ControlProperties& p = row.properties;
    QWidget* widget = nullptr;
    switch (row.kind) {
    case ControlKind::label: {
        QLabel* label = p.elided ? new ElidedLabel(parent) : new QLabel(parent);
        label->setText(fromUtf8(row.text));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget = label;
        break;
    }
    case ControlKind::button:
        widget = new QPushButton(fromUtf8(row.text), parent);
        // TabFocus: a click does not take the focus away from where it was.
        widget->setFocusPolicy(Qt::TabFocus);
        break;
    case ControlKind::checkBox:
        widget = new WholeAreaCheckBox(fromUtf8(row.text), parent);
        break;
    case ControlKind::radioButton: {
        auto* radio = new WholeAreaRadioButton(fromUtf8(row.text), parent);
        // The window has a single group, so all of its radio buttons exclude each other whatever
        // their parents.
        if (!radioGroup_) {
            radioGroup_ = new QButtonGroup(this);
        }
        radioGroup_->addButton(radio);
        widget = radio;
        break;
    }
    case ControlKind::editBox:
        widget = createEditBox(row, parent);
        break;
    case ControlKind::comboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false);
        widget = combo;
        break;
    }
    case ControlKind::linkButton: {
        auto* link = new LinkButton(parent);
        link->setText(fromUtf8(row.text));
        widget = link;
        break;
    }
    case ControlKind::groupBox:
        widget = new QGroupBox(fromUtf8(row.text), parent);
        break;
    case ControlKind::tableView:
        widget = createTableView(parent);
        break;
    case ControlKind::area:
        widget = new QWidget(parent);
        break;
    }
    // A font is made only when the row asks for a face, a size or bold; whatever it leaves out
    // comes from the control's current font, and any underline that font had is kept.
    if (!p.fontFace.empty() || p.fontPixels > 0 || p.bold) {
        const QString face = p.fontFace.empty() ? widget->font().family() : fromUtf8(p.fontFace);
        const int pixels = p.fontPixels > 0 ? p.fontPixels : widget->fontInfo().pixelSize();
        QFont font = fonts::withCharacterHeight(face, pixels, p.bold);
        font.setUnderline(widget->font().underline());
        widget->setFont(font);
    }
    applyColours(widget, p);
    return widget;
}

// Menus that are not in the bar are still made, owned by the window and found by title, so they
// can serve as popups.
void DescribedWindow::buildMenus(const WindowDescription& description) {
    if (description.menus.empty()) {
        return;
    }
    menuBar_ = new QMenuBar(this);
    // Keeps the bar inside the window, where the geometry computed in build() places it, instead
    // of on a platform's global menu bar.
    menuBar_->setNativeMenuBar(false);
    for (const MenuDescription& m : description.menus) {
        auto* menu = new QMenu(fromUtf8(m.title), this);
        for (std::string_view item : m.items) {
            menu->addAction(fromUtf8(item));
        }
        if (m.inMenuBar) {
            menuBar_->addMenu(menu);
        }
        menus_.emplace(std::string(m.title), menu);
    }
}

QWidget* DescribedWindow::control(std::string_view name) const {
    // std::less<> lets a string_view be looked up without building a std::string.
    const auto it = controls_.find(name);
    if (it == controls_.end()) {
        // A name missing from the table is a fault of the program, never of the learner's data.
        qFatal("The window \"%s\" has no control named \"%s\"", qPrintable(windowTitle()),
               std::string(name).c_str());
    }
    return it->second;
}

QMenu* DescribedWindow::menu(std::string_view title) const {
    const auto it = menus_.find(title);
    return it == menus_.end() ? nullptr : it->second;
}

// An item is found by its exact shown text, and the first match wins; an unknown menu or item
// gives null.
QAction* DescribedWindow::menuItem(std::string_view menuTitle, std::string_view item) const {
    QMenu* m = menu(menuTitle);
    if (!m) {
        return nullptr;
    }
    const QString wanted = fromUtf8(item);
    for (QAction* action : m->actions()) {
        if (action->text() == wanted) {
            return action;
        }
    }
    return nullptr;
}

Text DescribedWindow::caption(std::string_view name) const {
    return caption(control(name));
}

// The first cast that matches decides; a control of any other kind gives the empty text.
Text DescribedWindow::caption(const QWidget* w) {
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(w)) {
        return toSystemText(edit->toPlainText());
    }
    if (auto* line = qobject_cast<const QLineEdit*>(w)) {
        return codec::fromUnicode(line->text());
    }
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        return codec::fromUnicode(label->text());
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        // setCaption doubles each "&" on buttons, and undoing that here gives back the text that
        // was set.
        return codec::fromUnicode(button->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
    }
    if (auto* group = qobject_cast<const QGroupBox*>(w)) {
        return codec::fromUnicode(group->title());
    }
    if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        return codec::fromUnicode(combo->currentText());
    }
    return {};
}

void DescribedWindow::setCaption(std::string_view name, const Text& text) {
    setCaption(control(name), text);
}

// ElidedLabel is tested before QLabel because it is a QLabel as well, and it keeps its whole text
// apart from what it shows. A combo box is left as it is.
void DescribedWindow::setCaption(QWidget* w, const Text& text) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        edit->setPlainText(fromSystemText(text));
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(codec::toUnicode(text));
    } else if (auto* elided = qobject_cast<ElidedLabel*>(w)) {
        elided->setWholeText(codec::toUnicode(text));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        // Plain text: a chapter line must never be taken for markup.
        label->setTextFormat(Qt::PlainText);
        const QString shown = codec::toUnicode(text);
        label->setText(shown);
        // A long topic is cut at the label's edge: the whole of it shows on hover.
        const bool cut = label->fontMetrics().horizontalAdvance(shown) > label->width();
        label->setToolTip(cut ? shown : QString());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // "&" is a character of the caption, not a shortcut marker.
        QString caption = codec::toUnicode(text);
        // "A&B" is stored as "A&&B" and shown as A&B, without an underlined B.
        button->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(codec::toUnicode(text));
    }
}

// The area's horizontal layout is reused, or made with no margins so that the content fills the
// area. Earlier content is deleted, so pointers to it must not be used afterwards.
void DescribedWindow::fillArea(std::string_view name, QWidget* content) {
    QWidget* area = control(name);
    auto* layout = qobject_cast<QHBoxLayout*>(area->layout());
    if (!layout) {
        layout = new QHBoxLayout(area);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // takeAt gives null once the layout is empty, which ends the loop; an item with no widget
    // deletes a null pointer, which does nothing.
    while (QLayoutItem* before = layout->takeAt(0)) {
        delete before->widget();
        delete before;
    }
    layout->addWidget(content);
    // A child added to a window on screen would otherwise show only after the next events.
    if (area->isVisible()) {
        content->show();
    }
}

void DescribedWindow::appendToEditBox(std::string_view name, const Text& text) {
    appendToEditBox(control(name), text);
}

// The view is scrolled to the end both before and after the insertion, so the new text is in view.
// A line edit gets the text at its end, and other kinds of control are left as they are.
void DescribedWindow::appendToEditBox(QWidget* box, const Text& text) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        edit->moveCursor(QTextCursor::End);
        edit->ensureCursorVisible();
        edit->insertPlainText(fromSystemText(text));
        edit->ensureCursorVisible();
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->end(false);
        line->insert(codec::toUnicode(text));
    }
}

bool DescribedWindow::checked(std::string_view name) const {
    auto* button = qobject_cast<QAbstractButton*>(control(name));
    return button && button->isChecked();
}

void DescribedWindow::setChecked(std::string_view name, bool on) {
    auto* button = qobject_cast<QAbstractButton*>(control(name));
    if (!button) {
        return;
    }
    // An exclusive group refuses to uncheck its checked button; from code it may.
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    if (exclusive && !on) {
        group->setExclusive(false);
    }
    button->setChecked(on);
    if (exclusive && !on) {
        group->setExclusive(true);
    }
}

bool DescribedWindow::controlEnabled(std::string_view name) const {
    return control(name)->isEnabled();
}
void DescribedWindow::setControlEnabled(std::string_view name, bool on) {
    control(name)->setEnabled(on);
}
bool DescribedWindow::controlVisible(std::string_view name) const {
    // isHidden reports the control's own state, so the answer holds even while the window itself
    // is not yet shown.
    return !control(name)->isHidden();
}
void DescribedWindow::setControlVisible(std::string_view name, bool on) {
    control(name)->setVisible(on);
}

int DescribedWindow::itemCount(std::string_view name) const {
    auto* combo = qobject_cast<QComboBox*>(control(name));
    return combo ? combo->count() : 0;
}

void DescribedWindow::addItems(std::string_view name, const std::vector<Text>& items) {
    if (auto* combo = qobject_cast<QComboBox*>(control(name))) {
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(items.size()));
        for (const Text& item : items) {
            texts.append(codec::toUnicode(item));
        }
        // Blocked so that filling the list raises no change signal. Adding to an empty list would
        // select its first item, so the earlier index (-1 there) is put back.
        const QSignalBlocker quiet(combo);
        const int shown = combo->currentIndex();
        combo->addItems(texts);
        combo->setCurrentIndex(shown);
    }
}

void DescribedWindow::clearItems(std::string_view name) {
    if (auto* combo = qobject_cast<QComboBox*>(control(name))) {
        const QSignalBlocker quiet(combo);
        combo->clear();
    }
}

int DescribedWindow::selectedIndex(std::string_view name) const {
    auto* combo = qobject_cast<QComboBox*>(control(name));
    return combo ? combo->currentIndex() : -1;
}

void DescribedWindow::setSelectedIndex(std::string_view name, int index) {
    if (auto* combo = qobject_cast<QComboBox*>(control(name))) {
        const QSignalBlocker quiet(combo);
        // With 3 items, an index of 7 selects item 2, -5 selects nothing, and an empty list always
        // gets -1.
        combo->setCurrentIndex(combo->count() == 0 ? -1 : std::clamp(index, -1, combo->count() - 1));
    }
}

void DescribedWindow::setMenuItemEnabled(std::string_view menuTitle, std::string_view item, bool on) {
    if (QAction* action = menuItem(menuTitle, item)) {
        action->setEnabled(on);
    }
}

bool DescribedWindow::menuItemEnabled(std::string_view menuTitle, std::string_view item) const {
    QAction* action = menuItem(menuTitle, item);
    return action && action->isEnabled();
}

void DescribedWindow::onClicked(std::string_view name, std::function<void()> handler) {
    if (auto* button = qobject_cast<QAbstractButton*>(control(name))) {
        // The window is the connection's context, so the handler is dropped with the window. A
        // control that is not a button gets no handler.
        connect(button, &QAbstractButton::clicked, this, [handler = std::move(handler)] { handler(); });
    }
}

void DescribedWindow::onPressed(std::string_view name, std::function<void()> handler) {
    if (auto* link = qobject_cast<LinkButton*>(control(name))) {
        connect(link, &LinkButton::pressed, this, [handler = std::move(handler)] { handler(); });
    }
}

void DescribedWindow::onItemSelected(std::string_view name, std::function<void(int)> handler) {
    if (auto* combo = qobject_cast<QComboBox*>(control(name))) {
        connect(combo, &QComboBox::activated, this,
                [handler = std::move(handler)](int index) { handler(index); });
    }
}

void DescribedWindow::onMenuItem(std::string_view menuTitle, std::string_view item,
                                 std::function<void()> handler) {
    if (QAction* action = menuItem(menuTitle, item)) {
        connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    }
}

void DescribedWindow::onFirstActivated(std::function<void()> handler) {
    // A single handler is kept, and a later call replaces the earlier one; onCloseRequested works
    // the same way.
    firstActivated_ = std::move(handler);
}

void DescribedWindow::onCloseRequested(std::function<void()> handler) {
    closeRequested_ = std::move(handler);
}

void DescribedWindow::centreOnScreen() {
    // Falls back to the primary screen, and with no screen at all the window stays where it is.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void DescribedWindow::runModal() {
    setWindowModality(Qt::ApplicationModal);
    centreOnScreen();
    closed_ = false;
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    connect(this, &DescribedWindow::windowClosed, &loop, &QEventLoop::quit);
    // closed_ covers a close made during show or activation, before the loop was connected;
    // without this check exec would wait for a signal that has already been sent.
    if (!closed_) {
        loop.exec();
    }
}

bool DescribedWindow::event(QEvent* event) {
    // The base class handles the event first, so the new style is in place before captions are
    // measured.
    const bool handled = QWidget::event(event);
    // Measured as the window is shown, in the skin it is shown in.
    if (event->type() == QEvent::Show || event->type() == QEvent::StyleChange) {
        for (QWidget* widget : captioned_) {
            fitText(*widget);
        }
    }
    // activatedOnce_ makes the handler run on the first activation only, even when a later one
    // comes.
    if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
        activatedOnce_ = true;
        if (firstActivated_) {
            firstActivated_();
        }
    }
    return handled;
}

void DescribedWindow::closeEvent(QCloseEvent* event) {
    if (closeRequested_) {
        // With a handler set, the close box never closes the window itself, and windowClosed is
        // not emitted from here.
        event->ignore();
        closeRequested_();
        return;
    }
    event->accept();
    closed_ = true;
    emit windowClosed();
}
