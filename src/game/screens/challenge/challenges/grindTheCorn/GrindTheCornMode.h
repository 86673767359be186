#pragma once

namespace game {

// The two views of the cornmeal game: the cob the kernels are knocked off, and the bowl they are
// ground in.
struct GrindTheCornMode {
    static constexpr const char* SHEARING = "shearing";
    static constexpr const char* GRINDING = "grinding";
};

} // namespace game
