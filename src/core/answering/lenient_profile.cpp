/*
 * Rewrites an answer into one canonical spelling under the switched-on lenient rules, so that the
 * check can compare two rewritten texts. readAs runs two passes over a copy. readMarks first
 * replaces single characters (line breaks, full-width and typographic marks) in place. WordReader
 * then cuts the text into word and gap spans and rewrites contractions, number words and British
 * spellings through one lookup table built from three constant lists. Both passes record in
 * changedBy each rule that actually altered something, and LenientProfile reaches its switches
 * through ruleRows, whose order must follow LenientRule.
 */
#include "core/answering/lenient_profile.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Key = std::u16string_view;

// Contractions and the long forms they stand for; one reading each, the commonest.
constexpr std::pair<Key, Key> longForms[] = {
    {u"i'm", u"I am"},
    {u"you're", u"you are"},
    {u"we're", u"we are"},
    {u"they're", u"they are"},
    {u"he's", u"he is"},
    {u"she's", u"she is"},
    {u"it's", u"it is"},
    {u"that's", u"that is"},
    {u"there's", u"there is"},
    {u"here's", u"here is"},
    {u"what's", u"what is"},
    {u"who's", u"who is"},
    {u"where's", u"where is"},
    {u"how's", u"how is"},
    {u"let's", u"let us"},
    {u"i've", u"I have"},
    {u"you've", u"you have"},
    {u"we've", u"we have"},
    {u"they've", u"they have"},
    {u"could've", u"could have"},
    {u"would've", u"would have"},
    {u"should've", u"should have"},
    {u"might've", u"might have"},
    {u"must've", u"must have"},
    {u"i'll", u"I will"},
    {u"you'll", u"you will"},
    {u"he'll", u"he will"},
    {u"she'll", u"she will"},
    {u"it'll", u"it will"},
    {u"we'll", u"we will"},
    {u"they'll", u"they will"},
    {u"i'd", u"I would"},
    {u"you'd", u"you would"},
    {u"he'd", u"he would"},
    {u"she'd", u"she would"},
    {u"we'd", u"we would"},
    {u"they'd", u"they would"},
    {u"don't", u"do not"},
    {u"doesn't", u"does not"},
    {u"didn't", u"did not"},
    {u"isn't", u"is not"},
    {u"aren't", u"are not"},
    {u"wasn't", u"was not"},
    {u"weren't", u"were not"},
    {u"haven't", u"have not"},
    {u"hasn't", u"has not"},
    {u"hadn't", u"had not"},
    {u"won't", u"will not"},
    {u"wouldn't", u"would not"},
    {u"can't", u"cannot"},
    {u"couldn't", u"could not"},
    {u"shouldn't", u"should not"},
    {u"mustn't", u"must not"},
    {u"needn't", u"need not"},
    {u"shan't", u"shall not"},
};

// British spellings and their American twins, with the inflections learners meet most.
constexpr std::pair<Key, Key> americanSpellings[] = {
    {u"colour", u"color"},
    {u"colours", u"colors"},
    {u"coloured", u"colored"},
    {u"colouring", u"coloring"},
    {u"colourful", u"colorful"},
    {u"favourite", u"favorite"},
    {u"favourites", u"favorites"},
    {u"neighbour", u"neighbor"},
    {u"neighbours", u"neighbors"},
    {u"neighbourhood", u"neighborhood"},
    {u"neighbourhoods", u"neighborhoods"},
    {u"honour", u"honor"},
    {u"honours", u"honors"},
    {u"honoured", u"honored"},
    {u"labour", u"labor"},
    {u"behaviour", u"behavior"},
    {u"behaviours", u"behaviors"},
    {u"humour", u"humor"},
    {u"flavour", u"flavor"},
    {u"flavours", u"flavors"},
    {u"flavoured", u"flavored"},
    {u"harbour", u"harbor"},
    {u"harbours", u"harbors"},
    {u"rumour", u"rumor"},
    {u"rumours", u"rumors"},
    {u"centre", u"center"},
    {u"centres", u"centers"},
    {u"theatre", u"theater"},
    {u"theatres", u"theaters"},
    {u"metre", u"meter"},
    {u"metres", u"meters"},
    {u"kilometre", u"kilometer"},
    {u"kilometres", u"kilometers"},
    {u"litre", u"liter"},
    {u"litres", u"liters"},
    {u"organise", u"organize"},
    {u"organised", u"organized"},
    {u"organises", u"organizes"},
    {u"organising", u"organizing"},
    {u"organisation", u"organization"},
    {u"organisations", u"organizations"},
    {u"realise", u"realize"},
    {u"realised", u"realized"},
    {u"realises", u"realizes"},
    {u"realising", u"realizing"},
    {u"recognise", u"recognize"},
    {u"recognised", u"recognized"},
    {u"recognises", u"recognizes"},
    {u"recognising", u"recognizing"},
    {u"apologise", u"apologize"},
    {u"apologised", u"apologized"},
    {u"apologises", u"apologizes"},
    {u"apologising", u"apologizing"},
    {u"memorise", u"memorize"},
    {u"memorised", u"memorized"},
    {u"memorising", u"memorizing"},
    // Not "analyses": the plural of analysis is spelt so on both sides.
    {u"analyse", u"analyze"},
    {u"analysed", u"analyzed"},
    {u"analysing", u"analyzing"},
    {u"travelled", u"traveled"},
    {u"travelling", u"traveling"},
    {u"traveller", u"traveler"},
    {u"travellers", u"travelers"},
    {u"cancelled", u"canceled"},
    {u"cancelling", u"canceling"},
    {u"grey", u"gray"},
    {u"programme", u"program"},
    {u"programmes", u"programs"},
    {u"defence", u"defense"},
    {u"offence", u"offense"},
    {u"licence", u"license"},
    {u"catalogue", u"catalog"},
    {u"catalogues", u"catalogs"},
    {u"jewellery", u"jewelry"},
    {u"pyjamas", u"pajamas"},
    {u"aeroplane", u"airplane"},
    {u"aeroplanes", u"airplanes"},
    {u"mum", u"mom"},
    {u"mums", u"moms"},
    {u"practise", u"practice"},
    {u"practised", u"practiced"},
    {u"practises", u"practices"},
    {u"practising", u"practicing"},
    {u"cosy", u"cozy"},
    {u"tyre", u"tire"},
    {u"tyres", u"tires"},
    {u"cheque", u"check"},
    {u"cheques", u"checks"},
    {u"fulfil", u"fulfill"},
    {u"fulfils", u"fulfills"},
    {u"sceptical", u"skeptical"},
    {u"moustache", u"mustache"},
    {u"maths", u"math"},
    {u"ageing", u"aging"},
};

struct NumberWord {
    enum class Kind {
        // Stands alone: zero, ten to nineteen.
        alone,
        // One to nine: may end twenty-one, and "one" may begin one hundred.
        unit,
        // Twenty to ninety: may take a unit after it.
        tens,
        // First to tenth.
        ordinal,
    };
    int value = 0;
    Kind kind = Kind::alone;
};

using Kind = NumberWord::Kind;
// Units, teens, tens and ordinals up to tenth; a tens word that takes a following unit, plus
// "a/one hundred" handled in rewriteWord, cover every number from 0 to 100.
constexpr std::pair<Key, NumberWord> numberWords[] = {
    {u"zero", {0, Kind::alone}},      {u"one", {1, Kind::unit}},        {u"two", {2, Kind::unit}},
    {u"three", {3, Kind::unit}},      {u"four", {4, Kind::unit}},       {u"five", {5, Kind::unit}},
    {u"six", {6, Kind::unit}},        {u"seven", {7, Kind::unit}},      {u"eight", {8, Kind::unit}},
    {u"nine", {9, Kind::unit}},       {u"ten", {10, Kind::alone}},      {u"eleven", {11, Kind::alone}},
    {u"twelve", {12, Kind::alone}},   {u"thirteen", {13, Kind::alone}}, {u"fourteen", {14, Kind::alone}},
    {u"fifteen", {15, Kind::alone}},  {u"sixteen", {16, Kind::alone}},  {u"seventeen", {17, Kind::alone}},
    {u"eighteen", {18, Kind::alone}}, {u"nineteen", {19, Kind::alone}}, {u"twenty", {20, Kind::tens}},
    {u"thirty", {30, Kind::tens}},    {u"forty", {40, Kind::tens}},     {u"fifty", {50, Kind::tens}},
    {u"sixty", {60, Kind::tens}},     {u"seventy", {70, Kind::tens}},   {u"eighty", {80, Kind::tens}},
    {u"ninety", {90, Kind::tens}},    {u"first", {1, Kind::ordinal}},   {u"second", {2, Kind::ordinal}},
    {u"third", {3, Kind::ordinal}},   {u"fourth", {4, Kind::ordinal}},  {u"fifth", {5, Kind::ordinal}},
    {u"sixth", {6, Kind::ordinal}},   {u"seventh", {7, Kind::ordinal}}, {u"eighth", {8, Kind::ordinal}},
    {u"ninth", {9, Kind::ordinal}},   {u"tenth", {10, Kind::ordinal}},
};

// What a word stands for in the three tables: each word of an answer is looked up once.
struct WordEntry {
    // Empty when the word is no contraction.
    Key longForm;
    // Empty when the word has no American spelling.
    Key american;
    // Set only for words of numberWords.
    std::optional<NumberWord> number;
};
using WordTable = std::unordered_map<Key, WordEntry>;

// Built once, on first use. operator[] default-constructs an entry the first time a word appears,
// and each loop fills only its own field, so a word in several lists keeps every field. The keys
// are views of constant literals that live for the whole run.
const WordTable& wordTable() {
    static const WordTable table = [] {
        WordTable made;
        for (const auto& [contraction, longForm] : longForms) {
            made[contraction].longForm = longForm;
        }
        for (const auto& [british, american] : americanSpellings) {
            made[british].american = american;
        }
        for (const auto& [word, number] : numberWords) {
            made[word].number = number;
        }
        return made;
    }();
    return table;
}

// The entry of `word`, or nothing for a word no table holds.
const WordEntry* entryOf(Key word) {
    const auto found = wordTable().find(word);
    return found == wordTable().end() ? nullptr : &found->second;
}

// Sets a number apart from its neighbours in the compared form; no one types it.
constexpr QChar numberBound{0xE000};

bool isLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

// The ASCII character a full-width form or a CJK mark stands for, or 0.
char16_t asciiOfFullWidth(char16_t c) {
    // The full-width block mirrors ASCII at a fixed offset: 0xFF0C less 0xFEE0 gives 0x2C, and the
    // range ends at 0xFF5E, which gives 0x7E.
    if (c >= 0xFF01 && c <= 0xFF5E) {
        return static_cast<char16_t>(c - 0xFEE0);
    }
    // Marks outside that block that are read as ASCII all the same.
    switch (c) {
    case u'。':
        return u'.';
    case u'、':
        return u',';
    case u'「':
    case u'」':
    case u'『':
    case u'』':
        return u'"';
    default:
        return 0;
    }
}

// The ASCII mark a typographic quote, apostrophe or dash stands for, or 0.
char16_t asciiOfTypographic(char16_t c) {
    switch (c) {
    case u'‘':
    case u'’':
    case u'‚':
    case u'‛':
    // Primes count with the quotes: the single prime with the apostrophe, the double one with the
    // double quote.
    case u'′':
        return u'\'';
    case u'“':
    case u'”':
    case u'„':
    case u'‟':
    case u'″':
        return u'"';
    // Hyphens, dashes and the minus sign all read as the ASCII hyphen, which joinsNumberWords then
    // accepts between number words.
    case u'‐':
    case u'‑':
    case u'‒':
    case u'–':
    case u'—':
    case u'―':
    case u'−':
        return u'-';
    default:
        return 0;
    }
}

// Replaces characters one for one in place, so the length never changes. The rules are tried in
// the order line break, full width, typographic, and only the first that yields a replacement
// changes a character. changedBy gets a rule only when that rule replaced something.
void readMarks(QString& text, const LenientProfile& profile, LenientProfile& changedBy) {
    for (QChar& letter : text) {
        const char16_t c = letter.unicode();
        // Printable ASCII needs no rewriting. Control characters below 0x20 go on, so that \n and
        // \r can still be taken as line breaks.
        if (c >= 0x20 && c < 0x80) {
            continue;
        }
        if (profile.lineBreaks && isLineBreak(c)) {
            letter = u' ';
            changedBy.lineBreaks = true;
        } else if (const char16_t ascii = profile.fullWidthPunctuation ? asciiOfFullWidth(c) : 0) {
            letter = ascii;
            changedBy.fullWidthPunctuation = true;
        } else if (const char16_t mark = profile.typographicMarks ? asciiOfTypographic(c) : 0) {
            letter = mark;
            changedBy.typographicMarks = true;
        }
    }
}

// The typographic apostrophe counts too: readMarks leaves it in place when the typographic rule is
// off, and contractions typed with it must still join into one word.
bool isApostrophe(QChar c) {
    return c == u'\'' || c == u'’';
}

// Non-ASCII letters, digits and combining marks belong to words, so accented and CJK text forms
// word spans even though WordKey later refuses such words.
bool isWordLetter(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
    }
    return c.isLetterOrNumber() || c.isMark();
}

bool isAsciiUpper(char16_t c) {
    return c >= u'A' && c <= u'Z';
}
bool isAsciiLower(char16_t c) {
    return c >= u'a' && c <= u'z';
}
// ASCII-only case mapping; every table word is ASCII.
char16_t asciiUpper(char16_t c) {
    return isAsciiLower(c) ? static_cast<char16_t>(c - u'a' + u'A') : c;
}
char16_t asciiLower(char16_t c) {
    return isAsciiUpper(c) ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// A half-open range [from, to) of the text; word tells a run of word letters from the gap between
// two.
struct Span {
    qsizetype from = 0;
    qsizetype to = 0;
    bool word = false;
    QStringView in(const QString& s) const { return QStringView(s).sliced(from, to - from); }
};

// Words (letters and digits, an apostrophe between letters joining them) and what lies between.
std::vector<Span> spansOf(const QString& s) {
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(s.size() / 3 + 1));
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype from = i;
        // The first character decides the kind, and the run lasts while that kind does, so word
        // and gap spans alternate.
        const bool word = isWordLetter(s[i]);
        if (word) {
            // An apostrophe joins only between two word letters: "don't" stays one span, while the
            // quote of "'tis" or the one ending "dogs'" falls into a gap. s[i - 1] is always
            // inside the word, since a word span starts with a letter.
            while (i < s.size() &&
                   (isWordLetter(s[i]) || (isApostrophe(s[i]) && i + 1 < s.size() && isWordLetter(s[i + 1]) &&
                                           isWordLetter(s[i - 1])))) {
                ++i;
            }
        } else {
            while (i < s.size() && !isWordLetter(s[i])) {
                ++i;
            }
        }
        spans.push_back({from, i, word});
    }
    return spans;
}

// Longer than any word of the tables.
constexpr qsizetype longestKey = 16;

// The word lower-cased with a straight apostrophe, the way the tables spell it; nothing for a word
// no table can hold.
class WordKey {
public:
    // Leaves size_ at 0, and so the key invalid, for a word longer than longestKey or one holding
    // a non-ASCII character other than the typographic apostrophe; no table could hold such a
    // word. Example: "Don’t" gives the key "don't".
    explicit WordKey(QStringView word) {
        if (word.size() > longestKey) {
            return;
        }
        for (qsizetype i = 0; i < word.size(); ++i) {
            const char16_t c = word[i].unicode();
            if (c > 0x7F && c != u'’') {
                return;
            }
            letters_[i] = c == u'’' ? u'\'' : asciiLower(c);
        }
        size_ = word.size();
    }
    // An empty word is invalid too; key() of an invalid key is an empty view, which matches no
    // table word.
    bool valid() const { return size_ > 0; }
    Key key() const { return Key(letters_, static_cast<std::size_t>(size_)); }

private:
    // Only the first size_ letters are written and read.
    char16_t letters_[longestKey];
    qsizetype size_ = 0;
};

// Only ASCII words are looked up, so only ASCII letters have a case here.
bool allCapitals(QStringView word) {
    // Non-letters are ignored. Example: "DON'T" is all capitals, "Don't" is not, and a lone "A" is
    // not, for it has only one capital.
    int capitals = 0;
    for (const QChar c : word) {
        if (isAsciiLower(c.unicode())) {
            return false;
        }
        capitals += isAsciiUpper(c.unicode()) ? 1 : 0;
    }
    return capitals >= 2;
}

// `form` in the letter case of the word it replaces: all capitals when that was, else each letter
// in the case of the replaced letter at its place, so that a wrongly capitalised word stays wrong.
void appendInCaseOf(std::u16string& out, QStringView replaced, Key form) {
    // Walks form and replaced in step over their letters only; spaces and apostrophes of form are
    // copied as they stand. Example: "Don't" gives "Do not": D, o, n and t model the first four
    // letters, and the last t, with no model left, keeps the table's lower case. "i'm" gives "i
    // am".
    const bool capitals = allCapitals(replaced);
    qsizetype next = 0;
    for (const char16_t c : form) {
        if (!isAsciiLower(c) && !isAsciiUpper(c)) {
            out.push_back(c);
            continue;
        }
        while (next < replaced.size() && !isAsciiLower(replaced[next].unicode()) &&
               !isAsciiUpper(replaced[next].unicode())) {
            ++next;
        }
        // Zero once replaced has run out of letters, which leaves the table's own case.
        const char16_t model = next < replaced.size() ? replaced[next++].unicode() : 0;
        if (capitals || isAsciiUpper(model)) {
            out.push_back(asciiUpper(c));
        } else if (isAsciiLower(model)) {
            out.push_back(asciiLower(c));
        } else {
            out.push_back(c);
        }
    }
}

// True for an empty view as well; callers pass non-empty words, or the stem before the two-letter
// suffix of a word at least three long.
bool allDigits(QStringView word) {
    for (const QChar c : word) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// Digits followed by st, nd, rd or th in either case: "21st" and "3RD" pass, while "12" fails the
// length test and is caught by allDigits instead.
bool isOrdinalInDigits(QStringView word) {
    if (word.size() < 3 || !allDigits(word.first(word.size() - 2))) {
        return false;
    }
    const QStringView suffix = word.last(2);
    for (const char* ending : {"st", "nd", "rd", "th"}) {
        if (suffix.compare(QLatin1String(ending), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Only values 1 to 10 reach here, from the ordinal words: 1, 2 and 3 take their own endings, and
// the rest take th.
std::u16string_view ordinalSuffix(int value, bool capitals) {
    switch (value) {
    case 1:
        return capitals ? u"ST" : u"st";
    case 2:
        return capitals ? u"ND" : u"nd";
    case 3:
        return capitals ? u"RD" : u"rd";
    default:
        return capitals ? u"TH" : u"th";
    }
}

// What may stand between the words of one number: spaces, and at most one hyphen.
bool joinsNumberWords(QStringView gap) {
    // Example: "twenty-one" and "twenty - one" join, "twenty--one" and "twenty, one" do not. With
    // the line-break rule on, a line break is already a space here.
    int hyphens = 0;
    for (const QChar c : gap) {
        if (c == u'-') {
            ++hyphens;
        } else if (c != u' ' && c != u'\u3000') {
            return false;
        }
    }
    return hyphens <= 1;
}

// Copies the text to out_ span by span, replacing each word span that a switched-on rule rewrites;
// gaps and unknown words go through unchanged. A number may take in the gap and the word after it,
// so the span index moves by reference.
class WordReader {
public:
    WordReader(const QString& text, const LenientProfile& profile, bool numbersApart,
               LenientProfile& changedBy)
        : text_(text), profile_(profile), numbersApart_(numbersApart), changedBy_(changedBy),
          spans_(spansOf(text)) {
        // Room for rewrites that grow the text, such as "can't" to "cannot", or the two bounds
        // around a number.
        out_.reserve(static_cast<std::size_t>(text.size() + text.size() / 2 + 8));
    }

    QString read() {
        for (std::size_t i = 0; i < spans_.size(); ++i) {
            if (!spans_[i].word || !rewriteWord(i)) {
                const QStringView piece = spans_[i].in(text_);
                out_.append(reinterpret_cast<const char16_t*>(piece.utf16()),
                            static_cast<std::size_t>(piece.size()));
            }
        }
        // out_ holds UTF-16 code units, so it becomes a QString without re-encoding.
        return QString(reinterpret_cast<const QChar*>(out_.data()), static_cast<qsizetype>(out_.size()));
    }

private:
    // Appends the rewritten word at `i` and returns true, moving `i` past any words it takes in.
    bool rewriteWord(std::size_t& i) {
        const QStringView word = spans_[i].in(text_);
        // Digit words are tested before the key, so digits longer than longestKey are still
        // handled; their digits stay as typed.
        if (profile_.numbers && (allDigits(word) || isOrdinalInDigits(word))) {
            appendNumber(word);
            return true;
        }
        const WordKey key(word);
        if (!key.valid()) {
            return false;
        }
        // Example: "a hundred" or "One hundred" becomes 100 and consumes the gap and "hundred";
        // without "hundred" after it, "one" falls through to the table and reads as 1.
        if (profile_.numbers && (key.key() == u"a" || key.key() == u"one") &&
            wordJoinedAfter(i).key() == u"hundred") {
            appendNumber(QStringLiteral("100"));
            i += 2;
            return true;
        }
        const WordEntry* entry = entryOf(key.key());
        if (!entry) {
            return false;
        }
        // This order is the precedence for a word held by more than one table: contraction, then
        // number, then spelling.
        if (profile_.contractions && !entry->longForm.empty()) {
            appendInCaseOf(out_, word, entry->longForm);
            changedBy_.contractions = true;
            return true;
        }
        if (profile_.numbers && entry->number) {
            appendNumberWord(i, *entry->number);
            return true;
        }
        if (profile_.spellings && !entry->american.empty()) {
            appendInCaseOf(out_, word, entry->american);
            changedBy_.spellings = true;
            return true;
        }
        return false;
    }

    // A tens word takes a unit joined after it: "twenty-one" gives 21, and i skips past the hyphen
    // and "one". In "twenty ten" the next word is no unit, so 20 is written and "ten" is read on
    // its own turn.
    void appendNumberWord(std::size_t& i, NumberWord number) {
        if (number.kind == NumberWord::Kind::ordinal) {
            // The suffix follows the word's capitals: "Third" gives 3rd, "THIRD" gives 3RD.
            const bool capitals = allCapitals(spans_[i].in(text_));
            const std::u16string_view suffix = ordinalSuffix(number.value, capitals);
            appendNumber(QString::number(number.value), suffix);
            return;
        }
        if (number.kind == NumberWord::Kind::tens) {
            const WordEntry* next = entryOf(wordJoinedAfter(i).key());
            if (next && next->number && next->number->kind == NumberWord::Kind::unit) {
                appendNumber(QString::number(number.value + next->number->value));
                i += 2;
                return;
            }
        }
        appendNumber(QString::number(number.value));
    }

    // The word after `i` when only what may join the words of a number stands between them.
    WordKey wordJoinedAfter(std::size_t i) const {
        // Needs a gap span and a word span after i. At the end of the text, or with anything but
        // spaces and one hyphen in the gap, the invalid key returned matches nothing.
        if (i + 2 >= spans_.size() || !joinsNumberWords(spans_[i + 1].in(text_))) {
            return WordKey({});
        }
        return WordKey(spans_[i + 2].in(text_));
    }

    // Set apart, even digits that stay digits change the text.
    void appendNumber(QStringView digits, std::u16string_view suffix = {}) {
        // lenientForm passes numbersApart as false, so only lenientReading adds the bounds.
        if (numbersApart_) {
            out_.push_back(numberBound.unicode());
        }
        out_.append(reinterpret_cast<const char16_t*>(digits.utf16()),
                    static_cast<std::size_t>(digits.size()));
        out_.append(suffix);
        if (numbersApart_) {
            out_.push_back(numberBound.unicode());
        }
        // Set even when the digits are copied unchanged, as for a plain "21".
        changedBy_.numbers = true;
    }

    // Borrowed, so the text must outlive the reader; readAs assigns to reading.form only after
    // read has returned.
    const QString& text_;
    const LenientProfile& profile_;
    const bool numbersApart_;
    LenientProfile& changedBy_;
    const std::vector<Span> spans_;
    std::u16string out_;
};

// Marks go first so that word reading sees their results: full-width digits are already ASCII for
// allDigits, and a line break between "twenty" and "one" is already a space that joinsNumberWords
// accepts.
LenientReading readAs(const QString& answer, const LenientProfile& profile, bool numbersApart) {
    LenientReading reading{answer, LenientProfile{}};
    // A pass whose rules are all off is skipped; with every rule off, the form is the answer and
    // changedBy is all false.
    if (profile.lineBreaks || profile.fullWidthPunctuation || profile.typographicMarks) {
        readMarks(reading.form, profile, reading.changedBy);
    }
    if (profile.contractions || profile.numbers || profile.spellings) {
        reading.form = WordReader(reading.form, profile, numbersApart, reading.changedBy).read();
    }
    return reading;
}

// Each rule's switch and name, in the order of LenientRule.
struct RuleRow {
    // A pointer to the profile's switch, so that on and with reach any rule through one row.
    bool LenientProfile::*switchedOn;
    const char* name;
};
constexpr RuleRow ruleRows[] = {
    {&LenientProfile::typographicMarks, "引号与破折号"},
    {&LenientProfile::contractions, "缩写"},
    {&LenientProfile::numbers, "数字"},
    {&LenientProfile::spellings, "英美拼写"},
    {&LenientProfile::fullWidthPunctuation, "全角标点"},
    {&LenientProfile::lineBreaks, "换行"},
};
// Checks the count only; each row must still sit at the index of its LenientRule, since rowOf
// indexes by the enum value.
static_assert(std::size(ruleRows) == lenientRules.size());

const RuleRow& rowOf(LenientRule rule) {
    return ruleRows[static_cast<std::size_t>(rule)];
}

} // namespace

bool LenientProfile::on(LenientRule rule) const {
    return this->*rowOf(rule).switchedOn;
}

LenientProfile LenientProfile::with(LenientRule rule, bool switchedOn) const {
    LenientProfile profile = *this;
    profile.*rowOf(rule).switchedOn = switchedOn;
    return profile;
}

bool LenientProfile::any() const {
    return std::any_of(lenientRules.begin(), lenientRules.end(),
                       [this](LenientRule rule) { return on(rule); });
}

QString lenientRuleName(LenientRule rule) {
    return QString::fromUtf8(rowOf(rule).name);
}

// Without number bounds, giving a plain canonical text.
QString lenientForm(const QString& answer, const LenientProfile& profile) {
    return readAs(answer, profile, false).form;
}

LenientReading lenientReading(const QString& answer, const LenientProfile& profile) {
    return readAs(answer, profile, true);
}
