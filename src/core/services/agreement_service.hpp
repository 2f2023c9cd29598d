#pragma once
// The first-run agreement: whether it was accepted on this computer, and asking for it.
class AgreementService {
public:
    virtual ~AgreementService() = default;
    // The marker of an earlier acceptance is there (as a file or a folder).
    virtual bool accepted() = 0;
    // Shows the agreement and waits for the learner; true when accepted.
    virtual bool ask() = 0;
    // Writes the marker; a failure is silent and the agreement is shown again at the next start.
    virtual void remember() = 0;
};
