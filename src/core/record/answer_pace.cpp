/*
 * Compares an answer's time with twice the median time of recent answers of nearly the same
 * length.
 */
#include "core/record/answer_pace.hpp"

#include <algorithm>
#include <cstdlib>

bool slowerThanUsual(double seconds, int length, const std::vector<AnswerTime>& recent) {
    // Length 20 takes lengths 16 to 24; length 6 takes 4 to 8.
    const int near = std::max(2, length / 5);
    std::vector<double> times;
    for (const AnswerTime& answer : recent) {
        if (std::abs(answer.length - length) <= near) {
            times.push_back(answer.seconds);
        }
    }
    if (static_cast<int>(times.size()) < fewestAnswersOfALength) {
        return false;
    }
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    double median = *middle;
    // With an even count, the upper middle is averaged with the largest value that nth_element
    // left before `middle`, which is the lower middle.
    if (times.size() % 2 == 0) {
        median = (median + *std::max_element(times.begin(), middle)) / 2;
    }
    return seconds > 2 * median;
}
