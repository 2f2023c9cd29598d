#pragma once
// Skins as style sheets of our own, applied to the whole application: every window, the ones opened
// later and the message boxes too. Fonts and places stay those of the window tables.
#include "core/trainer/services.hpp"

#include <QString>

class StyleSheetSkins final : public SkinEngine {
public:
    void attach(const std::filesystem::path& skinFile) override;
    void setAero(int on) override;
    void detach() override;

    // The extra effect: rounded, lit buttons over any skin.
    static const QString aeroSheet;

private:
    void apply() const;

    QString sheet_;
    bool aero_ = false;
};
