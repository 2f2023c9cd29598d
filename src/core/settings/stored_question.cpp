#include "core/settings/preferences.hpp"

#include <climits>
#include <cmath>

namespace {

// Question numbers were once counted as real numbers this close to whole ones.
constexpr double tolerance = 1e-7;

} // namespace

bool StoredQuestion::isFirst() const {
    return std::abs(number() - 1) <= tolerance;
}

int StoredQuestion::pairsToRequest() const {
    const double reach = number() - tolerance;
    if (!(reach > 0)) {
        return 0;
    }
    return reach >= INT_MAX ? INT_MAX : static_cast<int>(std::ceil(reach));
}
