/*
 * Desktop implementations of the core's service interfaces: message boxes, ending the program,
 * pumping events and reading the clock.
 */
#pragma once
// The real services of a desktop session.
#include "core/services/message_box_service.hpp"
#include "core/services/program_services.hpp"

class QtMessageBoxService : public MessageBoxService {
public:
    MessageAnswer show(MessageKind kind, const Text& message, const Text& title) override;
};

// Ends the process at once instead of returning to its caller.
class ProcessEndService : public ProgramEndService {
public:
    [[noreturn]] void endProgram() override;
};

class QtEventPumpService : public EventPumpService {
public:
    void processPendingEvents() override;
};

class SystemClock : public ClockService {
public:
    std::chrono::sys_time<std::chrono::milliseconds> now() override;
};
