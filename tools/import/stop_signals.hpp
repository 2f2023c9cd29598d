#pragma once
// SIGINT, SIGTERM and SIGHUP noted rather than obeyed at once while the chapter is written, so
// that what is half written can be taken away first.
namespace import_tool {

void catchStopSignals();
// The stop signal caught, or 0.
int stopSignal();

} // namespace import_tool
