#pragma once
// Skins as style sheets of our own, applied to the whole application: every window, the ones opened
// later and the message boxes too. Fonts and places stay those of the window tables.
#include "core/services/skin_engine.hpp"

#include <QObject>
#include <QString>

class StyleSheetSkins final : public QObject, public SkinEngine {
public:
    ~StyleSheetSkins() override;

    // While no window of the program is on screen, the look changes when the next one shows:
    // a skin and its effect chosen at the start restyle the widgets once, not once each.
    void attach(const std::filesystem::path& skinFile) override;
    void setAero(int on) override;
    void detach() override;

    // The extra effect: rounded, lit buttons over any skin.
    static const QString aeroSheet;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    void applyNow();

    QString sheet_;
    bool aero_ = false;
    bool pending_ = false;
};
