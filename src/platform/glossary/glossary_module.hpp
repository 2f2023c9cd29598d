#pragma once
// The glossary's reader is a module of its own, opened at the first look-up: SQLite is not mapped
// at start-up for a glossary the learner may never open.
#include "core/glossary/glossary.hpp"

// The module's one export: the glossary in the file `path` (the file system's own encoding), owned
// by the caller; the file is opened at its first look-up.
extern "C" Glossary* venlorinOpenGlossary(const char* path);
using OpenGlossary = Glossary* (*)(const char* path);
inline constexpr const char* openGlossarySymbol = "venlorinOpenGlossary";
