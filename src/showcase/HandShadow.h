#pragma once
// The showcase's soft shadow under the hand: a few faint, dark copies of the hand's and its
// sleeve's silhouettes, each a little further off and a little larger, made into one picture
// once. Drawn as one picture, it holds one copy for drawing where the copies drawn one by one
// held one each, at the hand's size; being soft, it is made at a fraction of the hand
// picture's resolution and drawn scaled up.
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Texture2D.h"

namespace lacquerly {

// One copy of the silhouettes, in hand-picture pixels (x right, y down).
struct HandShadowStep {
    glm::vec2 offset;  // from the hand's place
    float grow;        // scale about `pivot`
    float alpha;
};

struct HandShadowShape {
    const platform::Texture2D* hand = nullptr;  // drawn over `handRect`
    glm::vec2 handSize{0.0f};
    const platform::Texture2D* sleeve = nullptr;  // over the rectangle of `sleeveSize` centred at `sleeveCentre`
    glm::vec2 sleeveCentre{0.0f}, sleeveSize{0.0f};
    glm::vec2 pivot{0.0f};              // what each step grows about
    glm::vec3 colour{0.0f};             // multiplies the pictures' colours
    std::vector<HandShadowStep> steps;  // drawn in this order, each hand then its sleeve
    float resolution = 0.5f;            // shadow pixels per hand-picture pixel
};

struct HandShadowPicture {
    platform::TexturePtr texture;  // nullptr when there is nothing to draw
    glm::vec2 centre{0.0f};        // where it goes, in hand-picture pixels
    glm::vec2 size{0.0f};          // its size there
};

// The steps composed, each over the ones before, as drawing them in turn over a background
// would blend them: drawn over it, the picture gives the same colours to within rounding and
// the lower resolution's softening. When both pictures can be decoded again from their files,
// the shadow's pixels are made on a picture worker when it is first drawn (it can then drop
// them once drawn); otherwise now, from the pictures' pixels.
HandShadowPicture MakeHandShadow(const HandShadowShape& shape);

}  // namespace lacquerly
