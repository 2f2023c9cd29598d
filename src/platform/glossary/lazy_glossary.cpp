/*
 * Loads the glossary module and its glossary at most once. loaded sets tried_ before resolving the
 * symbol, so a missing module or symbol is not retried and every later call sees no glossary.
 */
#include "platform/glossary/lazy_glossary.hpp"

#include "platform/glossary/glossary_module.hpp"

LazyGlossary::LazyGlossary(QString moduleFile, std::filesystem::path file)
    : module_(std::move(moduleFile)), file_(std::move(file)) {}

Glossary* LazyGlossary::loaded() {
    if (!tried_) {
        tried_ = true;
        if (const auto open = module_.resolve<OpenGlossary>(openGlossarySymbol, "No word can be looked up")) {
            // reset takes ownership of the pointer the export returns.
            glossary_.reset(open(file_.c_str()));
        }
    }
    return glossary_.get();
}

bool LazyGlossary::available() {
    Glossary* glossary = loaded();
    return glossary != nullptr && glossary->available();
}

std::optional<GlossaryEntry> LazyGlossary::entry(const QString& word) {
    Glossary* glossary = loaded();
    return glossary != nullptr ? glossary->entry(word) : std::nullopt;
}
