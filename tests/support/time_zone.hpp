#pragma once
// The process's local time zone set for one test and put back after it, so that local days are the
// same on every machine.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class LocalTimeZone {
public:
    explicit LocalTimeZone(const char* zone) {
        if (const char* before = std::getenv("TZ")) {
            before_ = before;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalTimeZone() {
        if (before_) {
            setenv("TZ", before_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;

private:
    std::optional<std::string> before_;
};
