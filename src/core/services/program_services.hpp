#pragma once
// The program's own end, its event queue and the time of day, as interfaces that tests fake.
#include <chrono>

class ProgramEndService {
public:
    virtual ~ProgramEndService() = default;
    // Ends the process with exit code 0. Only a test's fake returns; callers return right after it.
    virtual void endProgram() = 0;
};

class EventPumpService {
public:
    virtual ~EventPumpService() = default;
    // Handles the queued window events until the queue is empty.
    virtual void processPendingEvents() = 0;
};

// The time of day, for the learning record.
class ClockService {
public:
    virtual ~ClockService() = default;
    virtual std::chrono::sys_time<std::chrono::milliseconds> now() = 0;
};
