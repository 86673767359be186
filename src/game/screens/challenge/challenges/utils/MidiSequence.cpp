/*
 * Reads comma-separated MIDI records into one list of notes per channel and answers queries by
 * start time. The pass depends on record order: a header gives the division, a tempo needs the
 * division to fix the seconds per pulse, and notes need that value for their times. Note-offs
 * search the lists while they are in file order, so sorting waits until the pass is over. The
 * range query then relies on the sorted order to stop early. A record that fails a check is
 * counted and passed over, and parsing goes on.
 */
#include "game/screens/challenge/challenges/utils/MidiSequence.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace game {

namespace {

constexpr const char* HEADER = "header";
constexpr const char* TEMPO = "tempo";
constexpr const char* NOTE_ON = "note_on_c";
constexpr const char* NOTE_OFF = "note_off_c";

// Positions within a record, counted from 0. Some share a number because the record type decides
// what a field means.
constexpr std::size_t TIME_FIELD = 1;
constexpr std::size_t TYPE_FIELD = 2;
constexpr std::size_t DIVISION_FIELD = 5;
constexpr std::size_t TEMPO_FIELD = 3;
constexpr std::size_t CHANNEL_FIELD = 3;
constexpr std::size_t NOTE_FIELD = 4;
constexpr std::size_t VELOCITY_FIELD = 5;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The result is a view into the same characters, so it lives no longer than the text passed in.
std::string_view trimmed(std::string_view s, bool (*strip)(char)) {
    while (!s.empty() && strip(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && strip(s.back()))
        s.remove_suffix(1);
    return s;
}

bool isSpace(char c) {
    return c == ' ';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexDigit(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether `s` is a decimal number: digits with an optional point and exponent, at least one digit.
bool isDecimal(std::string_view s) {
    // No sign is accepted here, since the caller has already taken it off. "12.", ".5" and "1e3"
    // pass; "." and "1e" do not.
    std::size_t i = 0, digits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
        if (i == start)
            return false;
    }
    return i == s.size();
}

// A field read as a number: surrounding white space (a trailing carriage return, say) is ignored, an
// empty text is 0, decimal and hexadecimal numbers are read, and any other text is not a number.
double toNumber(std::string_view text) {
    std::string_view s = trimmed(text, isBlank);
    if (s.empty())
        return 0;
    // "0x1F" gives 1 * 16 + 15 = 31. This comes before the sign is taken off, so a signed
    // hexadecimal text ends up as not a number, as does a bare "0x".
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        double value = 0;
        for (char c : s.substr(2)) {
            const int digit = hexDigit(c);
            if (digit < 0)
                return std::numeric_limits<double>::quiet_NaN();
            value = value * 16 + digit;
        }
        return value;
    }
    double sign = 1;
    if (s.front() == '+' || s.front() == '-') {
        sign = s.front() == '-' ? -1 : 1;
        s.remove_prefix(1);
    }
    if (s == "Infinity")
        return sign * std::numeric_limits<double>::infinity();
    // `from_chars` stops at the first character it cannot use and would read "12abc" as 12, so the
    // whole text is checked beforehand.
    if (!isDecimal(s))
        return std::numeric_limits<double>::quiet_NaN();
    double value = 0;
    // Out of range either way cuts to the integer 0, as an infinity or an underflow would.
    if (std::from_chars(s.data(), s.data() + s.size(), value).ec != std::errc())
        return std::numeric_limits<double>::quiet_NaN();
    return sign * value;
}

// The number cut to a 32-bit integer: the fraction dropped, wrapping modulo 2^32; not a number or
// an infinity gives 0.
std::int32_t toInt(std::string_view text) {
    const double d = toNumber(text);
    if (!std::isfinite(d))
        return 0;
    constexpr double TWO_32 = 4294967296.0;
    // The remainder is first moved into 0 up to 2^32, then its upper half is moved below zero. So
    // -1.5 is cut to -1, becomes 4294967295 and ends as -1, and the cast always gets a value that
    // fits.
    double m = std::fmod(std::trunc(d), TWO_32);
    if (m < 0)
        m += TWO_32;
    if (m >= TWO_32 / 2)
        m -= TWO_32;
    return static_cast<std::int32_t>(m);
}

// The integer at the start of a text: only its leading digits count, none gives 0.
std::int64_t leadingDigits(std::string_view text) {
    std::int64_t value = 0;
    for (char c : text) {
        if (!isDigit(c))
            break;
        // Capping after each digit keeps the product within 64 bits however long the text is.
        // "480x" gives 480.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::numeric_limits<std::int32_t>::max());
    }
    return value;
}

std::string lowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Notes start in order; equal starts put the shorter note first, and a note never ended sorts after
// the ended ones that start with it.
bool startsBefore(const MidiSequence::NotePtr& a, const MidiSequence::NotePtr& b) {
    const double sa = MidiNoteAccess::start(*a), sb = MidiNoteAccess::start(*b);
    if (sa != sb)
        return sa < sb;
    // A stop that is not a number would compare false with everything and break the consistent
    // ordering that sorting requires, so it counts as infinitely late.
    auto stopKey = [](const MidiNote& n) {
        const double t = MidiNoteAccess::stop(n);
        return std::isnan(t) ? std::numeric_limits<double>::infinity() : t;
    };
    return stopKey(*a) < stopKey(*b);
}
} // namespace

// One pass over the text. Holds the division and the seconds per pulse read so far.
class MidiSequence::Parser {
public:
    explicit Parser(MidiSequence& sequence) : _sequence(sequence) {}

    void line(std::string_view text, std::size_t number) {
        _number = number;
        if (text.empty() || text.front() == ';' || text.front() == '#')
            return;
        // Blank lines are no records at all.
        if (trimmed(text, isBlank).empty())
            return;
        // The fields are views into `text`, valid only while this line is being handled. Empty
        // fields are kept so that later ones hold their positions: "a,,b" gives three.
        _fields.clear();
        for (std::size_t start = 0;;) {
            const std::size_t comma = text.find(',', start);
            _fields.push_back(trimmed(text.substr(start, comma - start), isSpace));
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
        if (_fields.size() <= TYPE_FIELD)
            return skip("it has no record type");
        const std::string type = lowerCase(_fields[TYPE_FIELD]);
        // Other record types match no branch and are passed over without being counted as skipped.
        if (type == HEADER)
            header();
        else if (type == TEMPO)
            tempo();
        else if (type == NOTE_ON)
            noteOn();
        else if (type == NOTE_OFF)
            noteOff();
    }

    void finish() {
        if (_sequence._skipped > MAX_LOGGED_SKIPS)
            platform::Log::write("[MidiSequence] " + std::to_string(_sequence._skipped - MAX_LOGGED_SKIPS) +
                                 " more unsound records skipped");
    }

private:
    void skip(const std::string& why) {
        if (++_sequence._skipped <= MAX_LOGGED_SKIPS)
            platform::Log::write("[MidiSequence] line " + std::to_string(_number) + " skipped: " + why);
    }

    // `count` is the highest position the caller reads plus one, so a caller that gets true can
    // index up to there.
    bool hasFields(std::size_t count, const char* type) {
        if (_fields.size() >= count)
            return true;
        skip(std::string("a ") + type + " record needs " + std::to_string(count) + " fields");
        return false;
    }

    // Seconds from the song's start of this record, or none before a usable tempo.
    std::optional<double> time() {
        if (!_secondsPerPulse) {
            skip("a note before any usable tempo");
            return std::nullopt;
        }
        return toInt(_fields[TIME_FIELD]) * *_secondsPerPulse;
    }

    // The result becomes a list index and sets how far the lists grow, so both bounds are checked
    // before anyone uses it.
    std::optional<int> channel() {
        const int channel = toInt(_fields[CHANNEL_FIELD]);
        if (channel < 0 || channel > MAX_CHANNEL) {
            skip("channel " + std::to_string(channel) + " is not a MIDI channel");
            return std::nullopt;
        }
        return channel;
    }

    void header() {
        if (!hasFields(DIVISION_FIELD + 1, HEADER))
            return;
        const std::int64_t division = leadingDigits(_fields[DIVISION_FIELD]);
        if (division <= 0)
            return skip("a header with no usable division");
        // Only later tempo records use the new division; the seconds per pulse already worked out
        // stay as they are.
        _division = division;
    }

    void tempo() {
        if (!hasFields(TEMPO_FIELD + 1, TEMPO))
            return;
        const std::int32_t tempo = toInt(_fields[TEMPO_FIELD]);
        if (_division <= 0)
            return skip("a tempo before any usable header");
        if (tempo <= 0)
            return skip("a tempo of " + std::to_string(tempo));
        // The cast keeps the fraction that integer division would drop. A tempo of 500000 with a
        // division of 480 gives about 0.00104 seconds per pulse, which puts pulse 960 at 1 second.
        _secondsPerPulse = tempo / static_cast<double>(_division) / MICROSECONDS_PER_SECOND;
    }

    void noteOn() {
        if (!hasFields(VELOCITY_FIELD + 1, NOTE_ON))
            return;
        // A note-on with velocity 0 ends a note instead of starting one. It is handed over before
        // the channel and time checks because `noteOff` makes its own, so a bad record is counted
        // once.
        if (toInt(_fields[VELOCITY_FIELD]) == 0)
            return noteOff();
        const auto ch = channel();
        if (!ch)
            return;
        const auto start = time();
        if (!start)
            return;
        auto& notes = _sequence._notes;
        // The lists are indexed by channel number, so a first note on channel 3 grows them to
        // four, with empty ones in the gaps.
        if (notes.size() <= static_cast<std::size_t>(*ch))
            notes.resize(static_cast<std::size_t>(*ch) + 1);
        auto note = std::make_shared<MidiNote>(toInt(_fields[NOTE_FIELD]));
        MidiNoteAccess::setStart(*note, *start);
        notes[static_cast<std::size_t>(*ch)].push_back(std::move(note));
    }

    void noteOff() {
        if (!hasFields(NOTE_FIELD + 1, NOTE_OFF))
            return;
        const auto ch = channel();
        if (!ch)
            return;
        const auto stop = time();
        if (!stop)
            return;
        const int noteType = toInt(_fields[NOTE_FIELD]);
        auto& notes = _sequence._notes;
        if (static_cast<std::size_t>(*ch) < notes.size()) {
            // The lists are still in file order: the latest note of that number is the one that ends.
            auto& list = notes[static_cast<std::size_t>(*ch)];
            // The search runs backwards because the same number may have sounded earlier in the
            // channel, and those notes must keep their own stops.
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if ((*it)->noteType == noteType) {
                    MidiNoteAccess::setStop(**it, *stop);
                    return;
                }
        }
        skip("a note-off of note " + std::to_string(noteType) + " on channel " + std::to_string(*ch) +
             " with no note to end");
    }

    MidiSequence& _sequence;
    std::vector<std::string_view> _fields;
    std::size_t _number = 0;
    std::int64_t _division = 0;
    // Empty until a tempo is accepted, which is how `time` tells that no pulse count can be
    // converted yet.
    std::optional<double> _secondsPerPulse;
};

MidiSequence::MidiSequence() : _notes(1) {}

// Starts afresh each time: earlier notes and the skip count are dropped, though note pointers
// handed out before stay valid through their shared ownership.
void MidiSequence::parse(std::string_view csv) {
    _notes.assign(1, {});
    _skipped = 0;
    Parser parser(*this);
    std::size_t number = 1;
    // A last line without a newline ends at the text's size, after which `start` is one past it
    // and the loop stops. "a\nb" gives lines at 0 and 2, then `start` is 4 against a size of 3.
    for (std::size_t start = 0; start <= csv.size(); ++number) {
        const std::size_t end = std::min(csv.find('\n', start), csv.size());
        parser.line(csv.substr(start, end - start), number);
        start = end + 1;
    }
    parser.finish();
    // Notes with equal start and stop keep their file order, so an index given to `getNote` is
    // repeatable.
    for (auto& list : _notes)
        std::stable_sort(list.begin(), list.end(), startsBefore);
}

// An index counts in sorted order, not file order. A channel or index outside the lists gives
// null.
MidiSequence::NotePtr MidiSequence::getNote(int channel, int index) const {
    if (channel < 0 || static_cast<std::size_t>(channel) >= _notes.size())
        return nullptr;
    const auto& list = _notes[static_cast<std::size_t>(channel)];
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<std::size_t>(index)];
}

// The result is grouped by channel, with start order holding only inside each group. `maxTime` is
// always included, so a caller joining ranges passes false for `includeMin` to avoid getting a
// boundary note twice.
std::vector<MidiSequence::NotePtr> MidiSequence::getNotesInTimeRange(double minTime, double maxTime,
                                                                     bool includeMin) const {
    std::vector<NotePtr> found;
    for (const auto& list : _notes)
        for (const auto& note : list) {
            const double start = MidiNoteAccess::start(*note);
            if (includeMin ? start < minTime : start <= minTime)
                continue;
            // Later notes in this list start no earlier, so the rest can be left; the next channel
            // is still searched.
            if (start > maxTime)
                break;
            found.push_back(note);
        }
    return found;
}

// Only the final note of each channel's list is weighed, so start order decides within a channel
// and the later stop decides between channels. If those notes stop at 10 and 12 seconds, the
// second is returned; on a tie the lower channel's note stays. With no notes the result is null.
MidiSequence::NotePtr MidiSequence::getLastNote() const {
    NotePtr last;
    for (const auto& list : _notes) {
        if (list.empty())
            continue;
        const auto& candidate = list.back();
        // A stop that is not a number compares false either way, so it neither replaces nor is replaced.
        if (!last || MidiNoteAccess::stop(*candidate) > MidiNoteAccess::stop(*last))
            last = candidate;
    }
    return last;
}

} // namespace game
