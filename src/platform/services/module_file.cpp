/*
 * Loads a module lazily: the QLibrary is built on the first export asked for, and each failed
 * lookup prints the caller's message with the library's reason.
 */
#include "platform/services/module_file.hpp"

#include <QLibrary>
#include <cstdio>

ModuleFile::ModuleFile(QString file) : file_(std::move(file)) {}

ModuleFile::~ModuleFile() = default;

QFunctionPointer ModuleFile::resolveFunction(const char* symbol, const char* withoutIt) {
    if (!library_) {
        // Made once and kept, so later lookups reuse the same library.
        library_ = std::make_unique<QLibrary>(file_);
    }
    const QFunctionPointer function = library_->resolve(symbol);
    if (function == nullptr) {
        std::fprintf(stderr, "%s: %s\n", withoutIt, qPrintable(library_->errorString()));
    }
    return function;
}
