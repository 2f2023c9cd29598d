#pragma once
// The marker of the accepted agreement: "kofd" in the program's folder of the user's configuration,
// $XDG_CONFIG_HOME/venlorin (by default ~/.config/venlorin), created when missing.
#include <filesystem>

class AgreementMarker {
public:
    // The folder from the environment.
    AgreementMarker();
    explicit AgreementMarker(std::filesystem::path folder);

    // A file or a folder of that name.
    bool exists() const;
    // Silent on failure.
    void write() const;

private:
    std::filesystem::path folder_;
};
