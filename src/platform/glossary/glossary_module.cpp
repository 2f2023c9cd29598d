/*
 * Exports the module's entry point, returning a new SqliteGlossary that the caller owns.
 */
#include "platform/glossary/glossary_module.hpp"

#include "platform/glossary/sqlite_glossary.hpp"

extern "C" __attribute__((visibility("default"))) Glossary* venlorinOpenGlossary(const char* path) {
    return new SqliteGlossary(path);
}
