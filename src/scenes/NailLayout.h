#pragma once
// The nail's frame in the nail scene ("GameplayFinger"), which every scene that shows
// decorations shares.
//
// In "GameplayFinger" both decoration holders (decosHolder and tempParent) are rectangles of
// exactly kNailFrameSize, pivot at their centre, unrotated, local scale 1 and centred on the
// displayed nail canvas. A saved decoration's local position is therefore measured in these
// units from the nail's centre (y up), and its size and rotation are relative to this frame.
// The hand and final scenes scale their holders by nailSizeOnHand / kNailFrameSize, so that
// the same records land on the small nails.
#include <glm/vec2.hpp>

namespace scenes {

// The nail canvas in pixels (nails/bare_nail.svg and every nail-shape picture).
inline constexpr glm::vec2 kNailCanvasPixels{300.0f, 400.0f};
// The displayed nail canvas, and the decoration holders, in reference units.
inline constexpr glm::vec2 kNailFrameSize{480.0f, 640.0f};
// Reference units per canvas pixel in the nail scene.
inline constexpr float kNailFrameScale = kNailFrameSize.x / kNailCanvasPixels.x;

// The finger close-up (hands/finger_<N>.svg) and the nail canvas on it ("finger.canvas" of
// hands/layout.json): its centre in the picture's pixels from the top-left.
inline constexpr glm::vec2 kFingerPictureSize{700.0f, 1500.0f};
inline constexpr glm::vec2 kFingerCanvasCentre{350.0f, 460.0f};
// Where the nail's centre sits on the screen (reference units from the screen's centre).
inline constexpr glm::vec2 kNailCentreOnScreen{0.0f, 130.0f};

// The sticker point's parent: canvas pixel (150, 280) from the top-left, 80 pixels below the
// canvas centre, so that a sticker lands on the body of every nail shape.
inline constexpr glm::vec2 kStickerPointHolder{0.0f, -80.0f};

}  // namespace scenes
