#pragma once

namespace game {

// Registers the class of every mini-game built so far with the challenge registry. The application
// calls it once at start-up; tests that need real games call it too. Calling it again is harmless.
void registerChallengeClasses();

} // namespace game
