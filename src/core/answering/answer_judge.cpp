#include "core/answering/answer_judge.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// Where each character stands in a text, 64 places to a machine word, for Myers' bit-vector edit
// distance: a sixty-word answer against its forms costs thousands of word operations, not a table
// of hundreds of thousands of cells.
class Positions {
public:
    explicit Positions(QStringView text) : size_(text.size()), blocks_((text.size() + 63) / 64) {
        ascii_.fill(-1);
        for (qsizetype i = 0; i < text.size(); ++i) {
            bits_[slotOf(text[i].unicode()) * blocks_ + i / 64] |= std::uint64_t{1} << (i % 64);
        }
    }
    qsizetype size() const { return size_; }
    qsizetype blocks() const { return blocks_; }
    // The places of `c`, one word a block; nothing when the text lacks it.
    const std::uint64_t* of(char16_t c) const {
        const int slot = find(c);
        return slot < 0 ? nullptr : bits_.data() + slot * blocks_;
    }

private:
    std::vector<std::pair<char16_t, int>>::const_iterator placeOf(char16_t c) const {
        return std::lower_bound(
            others_.begin(), others_.end(), c,
            [](const std::pair<char16_t, int>& other, char16_t d) { return other.first < d; });
    }
    int find(char16_t c) const {
        if (c < ascii_.size()) {
            return ascii_[c];
        }
        const auto found = placeOf(c);
        return found != others_.end() && found->first == c ? found->second : -1;
    }
    int slotOf(char16_t c) {
        if (const int slot = find(c); slot >= 0) {
            return slot;
        }
        const int slot = static_cast<int>(bits_.size() / blocks_);
        bits_.resize(bits_.size() + blocks_, 0);
        if (c < ascii_.size()) {
            ascii_[c] = slot;
        } else {
            others_.insert(placeOf(c), {c, slot});
        }
        return slot;
    }

    qsizetype size_;
    qsizetype blocks_;
    std::array<int, 128> ascii_{};
    std::vector<std::pair<char16_t, int>> others_;
    std::vector<std::uint64_t> bits_;
};

// The Levenshtein distance of the text `positions` was made of and `other` when it is at most
// `bound`, else some number above `bound` (Myers 1999, in blocks). Only the blocks that meet the
// band of cells within `bound` of the diagonal are worked out: a cell outside it cannot lie on a path
// that short, so the blocks above it may take a rising first row and those below start as if
// untouched.
qsizetype editDistanceWithin(const Positions& positions, QStringView other, qsizetype bound) {
    const qsizetype rows = positions.size();
    if (std::abs(rows - other.size()) > bound) {
        return bound + 1;
    }
    if (rows == 0) {
        return other.size();
    }
    struct Block {
        std::uint64_t plus = ~std::uint64_t{0};
        std::uint64_t minus = 0;
        // The distance at the block's last row.
        qsizetype score = 0;
    };
    const qsizetype blocks = positions.blocks();
    const auto lastRowOf = [&](qsizetype b) { return std::min((b + 1) * 64, rows); };
    const auto blockOfRow = [](qsizetype row) { return (std::max<qsizetype>(row, 1) - 1) / 64; };
    const std::uint64_t lastRowBit = std::uint64_t{1} << ((rows - 1) % 64);
    std::vector<Block> state(static_cast<std::size_t>(blocks));
    qsizetype first = 0;
    qsizetype last = blockOfRow(std::min(rows, bound));
    for (qsizetype b = 0; b <= last; ++b) {
        state[b].score = lastRowOf(b);
    }
    for (qsizetype column = 1; column <= other.size(); ++column) {
        for (const qsizetype wanted = blockOfRow(std::min(rows, column + bound)); last < wanted;) {
            ++last;
            state[last].score = state[last - 1].score + lastRowOf(last) - lastRowOf(last - 1);
        }
        while (first < last && lastRowOf(first) < column - bound) {
            ++first;
        }
        const std::uint64_t* matches = positions.of(other[column - 1].unicode());
        int carry = 1;
        for (qsizetype b = first; b <= last; ++b) {
            Block& block = state[b];
            std::uint64_t eq = matches ? matches[b] : 0;
            const std::uint64_t xv = eq | block.minus;
            if (carry < 0) {
                eq |= 1;
            }
            const std::uint64_t xh = (((eq & block.plus) + block.plus) ^ block.plus) | eq;
            std::uint64_t ph = block.minus | ~(xh | block.plus);
            std::uint64_t mh = block.plus & xh;
            const std::uint64_t bottom = b == blocks - 1 ? lastRowBit : std::uint64_t{1} << 63;
            const int out = (ph & bottom) ? 1 : (mh & bottom) ? -1 : 0;
            ph <<= 1;
            mh <<= 1;
            if (carry < 0) {
                mh |= 1;
            } else if (carry > 0) {
                ph |= 1;
            }
            block.plus = mh | ~(xv | ph);
            block.minus = ph & xv;
            block.score += out;
            carry = out;
        }
    }
    return state[blocks - 1].score;
}

// The form a wrong answer is set against: the least edit distance, the earlier form on a tie.
qsizetype nearestForm(const QString& typed, const std::vector<QString>& forms) {
    const Positions positions(typed);
    qsizetype nearest = 0;
    qsizetype least = std::numeric_limits<qsizetype>::max();
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const qsizetype bound = i == 0 ? std::max(typed.size(), forms[i].size()) : least - 1;
        if (const qsizetype distance = editDistanceWithin(positions, forms[i], bound); distance <= bound) {
            least = distance;
            nearest = static_cast<qsizetype>(i);
        }
    }
    return nearest;
}

class LenientMatch {
public:
    LenientMatch(const QString& typed, const QStringList& accepted, LetterCase letterCase,
                 const LenientProfile& profile)
        : typed_(typed), accepted_(accepted), letterCase_(letterCase), profile_(profile) {
        const LenientReading typedReading = lenientReading(typed_, profile_);
        const QString typedForm = normaliseAnswer(typedReading.form, letterCase_);
        for (qsizetype i = 0; i < accepted_.size(); ++i) {
            const LenientReading reading = lenientReading(accepted_[i], profile_);
            if (normaliseAnswer(reading.form, letterCase_) == typedForm) {
                matching_.push_back(i);
                changedBy_ = united(changedBy_, reading.changedBy);
            }
        }
        changedBy_ = united(changedBy_, typedReading.changedBy);
    }

    // The forms the answer equals, in order.
    const std::vector<qsizetype>& matching() const { return matching_; }

    // The rules without which the answer would be wrong; when it can spare each on its own, the
    // first that makes it right alone, or failing that the fewest that still do.
    std::vector<LenientRule> rulesNeeded() const {
        std::vector<LenientRule> needed;
        for (const LenientRule rule : lenientRules) {
            if (changedBy_.on(rule) && !rightUnder(profile_.with(rule, false))) {
                needed.push_back(rule);
            }
        }
        if (!needed.empty()) {
            return needed;
        }
        for (const LenientRule rule : lenientRules) {
            if (changedBy_.on(rule) && rightUnder(LenientProfile{}.with(rule, true))) {
                return {rule};
            }
        }
        LenientProfile fewest = changedBy_;
        for (auto rule = lenientRules.rbegin(); rule != lenientRules.rend(); ++rule) {
            if (fewest.on(*rule) && rightUnder(fewest.with(*rule, false))) {
                fewest = fewest.with(*rule, false);
            }
        }
        for (const LenientRule rule : lenientRules) {
            if (fewest.on(rule)) {
                needed.push_back(rule);
            }
        }
        return needed;
    }

private:
    static LenientProfile united(const LenientProfile& a, const LenientProfile& b) {
        LenientProfile both = a;
        for (const LenientRule rule : lenientRules) {
            both = both.with(rule, a.on(rule) || b.on(rule));
        }
        return both;
    }

    // Switching rules off only ever sets texts apart, so no form that did not match can match now.
    bool rightUnder(const LenientProfile& fewer) const {
        const QString typed = normaliseAnswer(lenientReading(typed_, fewer).form, letterCase_);
        return std::any_of(matching_.begin(), matching_.end(), [&](qsizetype i) {
            return normaliseAnswer(lenientReading(accepted_[i], fewer).form, letterCase_) == typed;
        });
    }

    const QString& typed_;
    const QStringList& accepted_;
    const LetterCase letterCase_;
    const LenientProfile profile_;
    std::vector<qsizetype> matching_;
    // The rules that changed the answer or a form it matched: only these can be what made it right.
    LenientProfile changedBy_;
};

} // namespace

Verdict judgeAnswer(const QString& typed, const QStringList& accepted, LetterCase letterCase,
                    const LenientProfile& profile) {
    Verdict verdict;
    if (accepted.isEmpty()) {
        return verdict;
    }
    const QString strictTyped = normaliseAnswer(typed, letterCase);
    std::vector<QString> strictForms;
    strictForms.reserve(accepted.size());
    for (const QString& form : accepted) {
        strictForms.push_back(normaliseAnswer(form, letterCase));
        if (strictForms.back() == strictTyped) {
            verdict.right = true;
            verdict.form = form;
            return verdict;
        }
    }
    if (profile.any()) {
        const LenientMatch match(typed, accepted, letterCase, profile);
        if (!match.matching().empty()) {
            verdict.right = true;
            verdict.form = accepted[match.matching().front()];
            verdict.rules = match.rulesNeeded();
            return verdict;
        }
    }
    verdict.form = accepted[nearestForm(strictTyped, strictForms)];
    return verdict;
}

QString lenientStatus(const std::vector<LenientRule>& rules) {
    if (rules.empty()) {
        return {};
    }
    QStringList names;
    for (const LenientRule rule : rules) {
        names << lenientRuleName(rule);
    }
    return QString::fromUtf8("按宽松规则判对：") + names.join(QString::fromUtf8("、"));
}
