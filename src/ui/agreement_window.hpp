#pragma once
// The user agreement shown at the first start on a computer, and the service the trainer asks.
#include "core/services/agreement_service.hpp"
#include "platform/services/agreement_marker.hpp"
#include "platform/widgets/described_window.hpp"

// The window's controls, their places and texts.
const WindowDescription& agreementWindowDescription();

class AgreementWindow final : public DescribedWindow {
    Q_OBJECT
public:
    AgreementWindow();
    // Shows the window modally; true when the learner accepted with "下一步".
    bool ask();

private:
    bool accepted_ = false;
};

// The agreement as the trainer sees it: the marker of this computer and the window.
class WindowAgreement final : public AgreementService {
public:
    explicit WindowAgreement(AgreementMarker marker);
    bool accepted() override;
    bool ask() override;
    void remember() override;

private:
    AgreementMarker marker_;
};
