#pragma once
// The real services of a desktop session.
#include "core/trainer/services.hpp"

#include <functional>

class QtMessageBoxService : public MessageBoxService {
public:
    MessageAnswer show(MessageKind kind, const Text& message, const Text& title) override;
};

class ProcessEndService : public ProgramEndService {
public:
    // `atEnd` runs first, whichever way the program ends.
    explicit ProcessEndService(std::function<void()> atEnd);
    [[noreturn]] void endProgram() override;

private:
    std::function<void()> atEnd_;
};

class QtEventPumpService : public EventPumpService {
public:
    void processPendingEvents() override;
};
