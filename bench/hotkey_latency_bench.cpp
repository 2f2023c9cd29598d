// From a key press to the hotkey handler: Alt+R held through the program's system-wide hotkeys,
// pressed through XTest by another X client as a keyboard would, timed from the press until the
// receiver has its HotkeyPressEvent. Prints the median, minimum and maximum of 20 presses.
// Needs an X server on $DISPLAY that no one else presses keys on: bench/hotkey_latency starts one.
#include "platform/hotkeys/system_hotkeys.hpp"
#include "x_client.hpp"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int presses = 20;
constexpr int altModifier = 4, vkR = 'R';
constexpr std::uint32_t keysymR = 'r';
constexpr std::chrono::milliseconds timeout{2000};
// The program idles between presses, as it does between a user's, so each press has to wake it.
constexpr std::chrono::milliseconds idleBetweenPresses{50};
constexpr double targetMs = 10;

// Stands in for the main window, which handles the press in event() too.
class PressReceiver final : public QObject {
public:
    PressReceiver() {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, &loop_, &QEventLoop::quit);
    }

    // Runs the event loop until a press of `id` arrives and says when it did; nothing on a timeout.
    std::optional<Clock::time_point> waitFor(int id) {
        expected_ = id;
        arrivedAt_.reset();
        timer_.start(timeout);
        loop_.exec();
        timer_.stop();
        return arrivedAt_;
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() != HotkeyPressEvent::eventType()) {
            return QObject::event(e);
        }
        const Clock::time_point now = Clock::now();
        if (static_cast<HotkeyPressEvent*>(e)->press().id == expected_ && !arrivedAt_) {
            arrivedAt_ = now;
            loop_.quit();
        }
        return true;
    }

private:
    QEventLoop loop_;
    QTimer timer_;
    int expected_ = 0;
    std::optional<Clock::time_point> arrivedAt_;
};

void runEventsFor(std::chrono::milliseconds time) {
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "hotkey_latency_bench: no DISPLAY; bench/hotkey_latency runs it on one.\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);

    // A connection of its own, not Qt's: the presses reach the server as a keyboard's would.
    XClient keyboard;
    const std::uint8_t altKey = keyboard.keycode(keysym::altL);
    const std::uint8_t rKey = keyboard.keycode(keysymR);
    if (!keyboard.ok() || altKey == 0 || rKey == 0) {
        std::fprintf(stderr, "hotkey_latency_bench: the X server has no keyboard with Alt and R keys.\n");
        return 1;
    }
    SystemHotkeys hotkeys;
    PressReceiver receiver;
    hotkeys.deliverTo(&receiver);
    const int id = hotkeys.registerHotkey(altModifier, vkR);
    if (id == 0) {
        std::fprintf(stderr,
                     "hotkey_latency_bench: Alt+R could not be registered; does another client hold it?\n");
        return 1;
    }

    std::vector<double> latencies;
    for (int press = 1; press <= presses; ++press) {
        // Alt goes down first, as a hand presses it; the press of R is what the handler answers.
        keyboard.press(altKey);
        keyboard.sync();
        runEventsFor(idleBetweenPresses);
        const Clock::time_point pressedAt = Clock::now();
        keyboard.press(rKey);
        keyboard.release(rKey);
        keyboard.flush();
        const std::optional<Clock::time_point> handledAt = receiver.waitFor(id);
        keyboard.release(altKey);
        keyboard.sync();
        if (!handledAt) {
            std::fprintf(stderr,
                         "hotkey_latency_bench: press %d of %d: the handler did not run within %lld ms.\n",
                         press, presses, static_cast<long long>(timeout.count()));
            return 1;
        }
        latencies.push_back(Milliseconds(*handledAt - pressedAt).count());
    }

    const double middle = median(latencies);
    const auto [least, most] = std::minmax_element(latencies.begin(), latencies.end());
    std::printf("Alt+R pressed %d times through XTest by another X client, until the hotkey handler ran:\n",
                presses);
    std::printf("  median %.3f ms, min %.3f ms, max %.3f ms\n", middle, *least, *most);
    std::printf("  target: median under %.0f ms: %s\n", targetMs, middle < targetMs ? "met" : "NOT met");
    return 0;
}
