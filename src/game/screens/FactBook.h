#pragma once

#include "framework/app/AbstractAppScreen.h"
#include "game/animation/TweenList.h"
#include "game/screens/ScreenArt.h"

#include <memory>
#include <vector>

namespace platform {
class MovieClip;
class MouseEvent;
} // namespace platform
namespace framework {
class Timeline;
class TouchyButton;
} // namespace framework

namespace game {

class FactPanel;

// The fact book: the first five eras side by side, each column with its characters, the count of
// facts found out of its challenges and one symbol per challenge; a symbol opens that challenge's
// fact card over the book, and the close button goes back to era selection as it was left.
class FactBook : public framework::AbstractAppScreen {
public:
    static constexpr int COLUMNS = 5;
    // The screen width the columns share, held within these bounds.
    static constexpr int MIN_WIDTH = 960;
    static constexpr int MAX_WIDTH = 1136;
    static constexpr double CLOSE_Y = 20;
    static constexpr int CLOSE_FRAMES = 15;
    static constexpr int CLOSE_DELAY = 20;
    static constexpr double BANNER_Y = 70;

    static constexpr const char* LIB = "lib";
    static constexpr const char* SFX_OPEN = "open";

    FactBook();
    ~FactBook() override;

    void init(const platform::Value& params) override;
    void open() override;
    void tick(double deltaTime) override;
    void close() override;

    // The width of one column for a logical screen width: a fifth of it, held to 960 … 1136, plus 1.
    static int columnWidth(double screenWidth);

    const std::vector<std::unique_ptr<FactPanel>>& columns() const { return _columns; }
    const std::shared_ptr<framework::TouchyButton>& closeButton() const { return _closeButton; }
    const platform::Value& pageParams() const { return _pageParams; }
    bool entranceComplete() const { return _buildList.complete(); }

private:
    void onCloseClick(platform::MouseEvent& event);
    void openFact(const std::string& eraID, const std::string& challengeID);

    ScreenArt _art{"FactBook"};
    platform::Value _pageParams;
    TweenList _buildList;
    std::vector<std::unique_ptr<FactPanel>> _columns;
    std::shared_ptr<framework::Timeline> _headerLine;
    std::shared_ptr<framework::TouchyButton> _closeButton;
    std::shared_ptr<platform::MovieClip> _lib;
    bool _closed = false;
};

} // namespace game
