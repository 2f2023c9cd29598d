// Any bytes in the synced folder read as an event file: no crash, and what is read is whole: it
// writes back to a file that reads as the same events.
#include "core/sync/event_file.hpp"
#include "require.hpp"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const EventFileReading reading =
        readEventFile(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (reading.outcome != EventFileReading::Outcome::read) {
        require(reading.batch.empty());
        return 0;
    }
    const EventFileReading again = readEventFile(writeEventFile(reading.batch));
    require(again.outcome == EventFileReading::Outcome::read);
    require(again.batch == reading.batch);
    return 0;
}
