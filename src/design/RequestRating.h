#pragma once
// How a client rates a design against her request: one to three stars and one short line
// for each wish, praise for a wish met ("Lovely pink!") and what is missing for one that is
// not ("The star is missing from the ring finger"). A pure function of the request and the
// design's facts.
//
// Rules:
// - A colour wish for a nail is met when that colour's family paints at least kCovered of
//   the nail; "two colours" when two families each paint kSecondColour of some nail.
// - Stars: every wish met gives 3; none gives 1; in between, 1 + 2 * met / wishes, rounded
//   down (so one of two gives 2, two of three give 2).
#include <string>
#include <vector>

#include "design/DesignFacts.h"
#include "design/RequestCard.h"

namespace lacquerly {

struct RequestRating {
    static constexpr float kCovered = 0.4f;
    static constexpr float kSecondColour = 0.2f;

    int stars = 1;
    int met = 0;                     // wishes met
    std::vector<std::string> lines;  // one per wish, in the request's order

    static RequestRating Rate(const Request& request, const DesignFacts& design);
};

}  // namespace lacquerly
