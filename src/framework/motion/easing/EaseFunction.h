#pragma once

namespace framework {

// An easing function: the value at time t of a move that starts at b, changes by c and lasts d.
// It gives b at t = 0 and b + c at t = d; t and d share one unit (frames or seconds).
using EaseFunction = double (*)(double t, double b, double c, double d);

} // namespace framework
