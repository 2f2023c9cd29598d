#pragma once
// The offline dictionary the glossary reads. Opened on the first look-up; one that is missing or
// damaged answers nothing, and says so once through available().
#include "core/glossary/glossary_entry.hpp"

#include <optional>

class Glossary {
public:
    virtual ~Glossary() = default;
    // False when the dictionary cannot be read; nothing is found then.
    virtual bool available() = 0;
    // The entry of exactly this word, letter case and all.
    virtual std::optional<GlossaryEntry> entry(const QString& word) = 0;
};
