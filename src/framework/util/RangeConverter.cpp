/*
 * Maps a value linearly between two ranges: 3 in 0 to 10 becomes 130 in 100 to 200.
 */
#include "framework/util/RangeConverter.h"

namespace framework {

double RangeConverter::convert(double value) const {
    const double span = _range1.range();
    if (span == 0)
        return _range2.min;
    return (value - _range1.min) * _range2.range() / span + _range2.min;
}

} // namespace framework
