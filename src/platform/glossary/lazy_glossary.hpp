#pragma once
// The glossary in its module, loaded at the first look-up; without the module or its file the
// glossary is not available, and nothing is found.
#include "core/glossary/glossary.hpp"
#include "platform/services/module_file.hpp"

#include <filesystem>
#include <memory>

class LazyGlossary final : public Glossary {
public:
    // `moduleFile`: the module's path without its platform suffix; `file`: the glossary's file.
    LazyGlossary(QString moduleFile, std::filesystem::path file);

    bool available() override;
    std::optional<GlossaryEntry> entry(const QString& word) override;

private:
    Glossary* loaded();

    // The glossary goes before the module whose code it is.
    ModuleFile module_;
    std::filesystem::path file_;
    std::unique_ptr<Glossary> glossary_;
    bool tried_ = false;
};
