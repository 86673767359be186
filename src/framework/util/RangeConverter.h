#pragma once

#include "framework/util/Range.h"

namespace framework {

// The linear map that takes one range onto another: its min to the other's min, its max to the other's
// max. Values outside the first range map outside the second. Both ranges are held by reference, so a
// later change to either changes the map; they must outlive the converter (temporaries are refused).
class RangeConverter {
public:
    RangeConverter(const Range& range1, const Range& range2) : _range1(range1), _range2(range2) {}
    RangeConverter(const Range&&, const Range&) = delete;
    RangeConverter(const Range&, const Range&&) = delete;
    RangeConverter(const Range&&, const Range&&) = delete;

    // An empty first range has no slope: every value then maps to the second range's min.
    double convert(double value) const;

    const Range& range1() const { return _range1; }
    const Range& range2() const { return _range2; }

private:
    const Range& _range1;
    const Range& _range2;
};

} // namespace framework
