#pragma once

#include "game/screens/challenge/challenges/ClipTestSupport.h"

#include <functional>
#include <memory>

// Face clips as the art draws them: parts posed on every frame, with two blinking eyes that each
// hold "pupil" → "pupil".
namespace face_test {

inline std::shared_ptr<platform::MovieClip> pupil() {
    return clip_test::clip(1, {{"pupil", clip_test::boxFactory(2, 2)}}, 60, {}, "pupil");
}

inline std::shared_ptr<platform::MovieClip> eye() {
    return clip_test::clip(4, {{"pupil", clip_test::clipFactory(pupil)}}, 60, {}, "eye");
}

// A face of `frames` frames whose "mouth" stands at x = 10 × frame, y = 2 × frame, rotation 5 × frame.
inline std::shared_ptr<platform::MovieClip> face(int frames, bool withEyes = true) {
    std::vector<clip_test::Part> parts{{"mouth", clip_test::boxFactory(8, 3), [](int f) {
                                            return clip_test::Pose{10.0 * f, 2.0 * f, 5.0 * f};
                                        }}};
    if (withEyes) {
        parts.push_back({"eye_left", clip_test::clipFactory(eye), [](int) {
                             return clip_test::Pose{-10, 0, 0};
                         }});
        parts.push_back({"eye_right", clip_test::clipFactory(eye), [](int) {
                             return clip_test::Pose{10, 0, 0};
                         }});
    }
    return clip_test::clip(frames, std::move(parts), 60, {}, "face");
}

} // namespace face_test
