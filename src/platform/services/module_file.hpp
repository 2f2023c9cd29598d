#pragma once
// A module beside the program, opened the first time one of its exports is asked for: a start that
// never needs it maps neither it nor the libraries it pulls in.
#include <QString>
#include <memory>

class QLibrary;

class ModuleFile {
public:
    // `file`: the module's path without its platform suffix.
    explicit ModuleFile(QString file);
    ~ModuleFile();

    // The export `symbol` as a `Function`; nullptr when the module or the export is missing, and
    // then `withoutIt`, with why, on standard error.
    template <typename Function> Function resolve(const char* symbol, const char* withoutIt) {
        return reinterpret_cast<Function>(resolveFunction(symbol, withoutIt));
    }

private:
    QFunctionPointer resolveFunction(const char* symbol, const char* withoutIt);

    QString file_;
    std::unique_ptr<QLibrary> library_;
};
