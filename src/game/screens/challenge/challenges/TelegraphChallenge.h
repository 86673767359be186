#pragma once

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"
#include "game/screens/challenge/challenges/beatMatch/BeatMatchEvent.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ArtContract;
class MouseEvent;
class TextField;
} // namespace platform
namespace framework {
class BitmapShape;
class Timeline;
} // namespace framework

namespace game {

class BeatMatcher;
class ChallengeInfo;
class ChallengeScoreboard;

// The gold rush's telegraph game. A message in International Morse code scrolls right to left along
// the code strip under the key; the player presses anywhere as a dot or dash reaches the hit line and
// lets go as it ends. A letter is correct when it passes the line without a miss. The operator then
// reads the message and reacts, and the telegram shows what arrived with the missed letters scribbled
// out. The score is the number of correct letters; the game cannot be failed.
class TelegraphChallenge final : public AbstractChallenge {
public:
    // A run: Keying (the strip scrolls, presses are judged) → Reading (the last beat has passed; the
    // operator reads) → Reacting (the result stands; he reacts to it) → Telegram (the telegram shows
    // for PAYOFF2_TIME) → Closed (passed and closed in one tick).
    enum class Phase { Keying, Reading, Reacting, Telegram, Closed };

    // One character of the message, spaces and punctuation included.
    struct Letter {
        static constexpr int STATE_MISS = -1;
        static constexpr int STATE_UNKNOWN = 0;
        static constexpr int STATE_HIT = 1;
        int state = STATE_UNKNOWN;
        std::shared_ptr<platform::MovieClip> clip;
        bool factoid = false;
        char character = ' ';
    };

    static constexpr const char* ID = ChallengeID::TELEGRAPH;
    static constexpr const char* NAME = "TelegraphChallenge";
    static constexpr const char* RESULT_UNIT = "Letters";

    static constexpr const char* ACHV_MSG1 = "telegraph_msg1";
    static constexpr const char* ACHV_MSG2 = "telegraph_msg2";
    static constexpr const char* ACHV_MSG3 = "telegraph_msg3";
    static constexpr const char* MESSAGE1 = "SOS SOS";
    static constexpr const char* MESSAGE2 = "What hath God wrought?";
    static constexpr const char* MESSAGE3 = "The report of my death was an exaggeration";
    // Strip units per second.
    static constexpr double CODE_SCROLL_RATE1 = 150;
    static constexpr double CODE_SCROLL_RATE2 = 165;
    static constexpr double CODE_SCROLL_RATE3 = 180;
    // Seconds of scrolling before the first symbol reaches the hit line.
    static constexpr double CODE_INITIAL_DELAY = 3;
    static constexpr double GOOD_RANGE = 30;
    static constexpr double PERFECT_RANGE = 0;
    static constexpr int MESSAGE1_TOTAL = 5;
    static constexpr int MESSAGE2_TOTAL = 13;
    static constexpr int MESSAGE3_TOTAL = 30;
    static constexpr double PAYOFF2_TIME = 4;
    static constexpr int TIME_LIMIT = 300;
    // The operator is pleased from this share of correct letters on.
    static constexpr double GOOD_REACTION_SHARE = 0.9;
    // The fact rides on an "R" at this character position or later (from 1, spaces count).
    static constexpr std::size_t FACT_FROM_POSITION = 26;
    static constexpr char FACT_CHARACTER = 'R';
    static constexpr double STRIP_DROP = 25;
    static constexpr double ARM_DOWN_ROTATION = -4;
    static constexpr double ARM_EASING = 0.35;
    static constexpr double BOOST_RISE = 200;
    static constexpr std::size_t LONGEST_LETTERS = 42;
    static constexpr std::size_t LONGEST_DOTS = 44;
    static constexpr std::size_t LONGEST_DASHES = 40;

    // The International Morse code of a key name ("A", "n7", "question", …).
    static const std::map<std::string, std::string, std::less<>>& codeTable();
    // The code of a message character (any case), or none (a space included).
    static std::optional<std::string> codeOf(char character);

    static ChallengeInfo& challengeInfo();
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    TelegraphChallenge();
    ~TelegraphChallenge() override;

    void init() override;
    void open() override;
    void setPaused(bool paused) override;
    void dispose() override;

protected:
    void build() override;
    void update(double deltaTime) override;

private:
    struct Symbol {
        std::shared_ptr<platform::MovieClip> clip;
        std::shared_ptr<framework::Timeline> timeline;
    };

    bool buildScene(const std::shared_ptr<platform::MovieClip>& lib);
    bool layOutStrip();
    void prepareTelegram();
    void chooseMessage();
    bool holds(const char* goal) const;

    void onMouseDown(platform::MouseEvent& event);
    void onRelease(platform::MouseEvent& event);
    void onMiss(BeatMatchEvent& event);
    void onHit(BeatMatchEvent& event);
    void onLastBeat(BeatMatchEvent& event);
    void onReadingComplete(platform::Event& event);
    void onReactionComplete(platform::Event& event);
    void stopListening();

    Symbol* symbolOf(const platform::DisplayObject* clip);
    Letter* currentLetter();
    void updateLetters();
    void updateKey();
    int correctLetters() const;
    void playSegment(framework::Timeline& timeline, std::string_view from, std::string_view beforeLabel);
    void scribbleMisses();
    // The letter's stretch along the strip, in the strip's units.
    std::pair<double, double> stretchOf(std::size_t index) const;

    Phase _phase = Phase::Keying;
    std::string _message;
    double _rate = CODE_SCROLL_RATE1;
    double _unit = 0;
    bool _listening = false;
    bool _telegraphDown = false;
    double _targetArmRotation = 0;
    double _payoffFuse = 0;

    std::shared_ptr<platform::MovieClip> _lib;
    std::shared_ptr<platform::MovieClip> _background;
    std::shared_ptr<platform::MovieClip> _telegraph;
    std::shared_ptr<platform::MovieClip> _arm;
    std::shared_ptr<platform::MovieClip> _beep;
    std::shared_ptr<platform::MovieClip> _codeUI;
    std::shared_ptr<platform::Sprite> _codeHolder;
    std::shared_ptr<platform::Sprite> _symbols;
    std::shared_ptr<platform::Sprite> _lettersSprite;
    std::shared_ptr<platform::MovieClip> _payoff1;
    std::shared_ptr<platform::MovieClip> _payoff2;
    std::shared_ptr<framework::Timeline> _operator;
    std::shared_ptr<framework::Timeline> _telegramScene;
    std::shared_ptr<platform::MovieClip> _telegram;
    std::shared_ptr<platform::TextField> _output;
    std::vector<std::shared_ptr<framework::BitmapShape>> _scribbles;
    std::vector<Letter> _letters;
    // Each letter's stretch in the code holder's units.
    std::vector<std::pair<double, double>> _stretches;
    std::vector<std::shared_ptr<framework::Timeline>> _reveals;
    std::vector<Symbol> _symbolList;
    std::shared_ptr<BeatMatcher> _matcher;
    std::shared_ptr<ChallengeScoreboard> _scoreboard;

    friend struct TelegraphChallengeProbe;
};

} // namespace game
