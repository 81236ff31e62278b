#pragma once
// "GameplayHand": the whole hand, dressed from the design.
//
//   Canvas
//     Background
//     Hand, TattooControll, NailDecorations, Jewellery   the hand layout (HandLayout.h)
//     TapHere (the hint "TapHere"; TapHere/Arrows: arrow i over nail i), CopyNails (copy control i on nail i)
//     RingsSelection (shown while a ring is being put on: a hint and the done button)
//     Menu/ButtonsHolder/AnimationHolder
//       TopButtons/ButtonBack (hand choice, design kept), ButtonRestart, ButtonNext ("FinalScene")
//       BottomButtons/ButtonRings, ButtonBracelets, ButtonTattoos, ButtonNailShapes, ButtonCopy
//     PopUps (PopUpNailShapes and the shell's pop-ups)
//   HandSceneManager
//
// Taps: a nail opens it in the nail editor; a ring place puts the picked ring on; a worn
// ring, while rings are being chosen, takes it off or swaps it; the hand itself ends ring
// selection and puts the selected tattoo down. Every way out saves the tattoos first.
// The nail-shape warning's yes resets the nails in the new shape, its no keeps the old one.
//
// Building the scene also adds the hand editor's rows ("rings", "bracelets", "tattoos") to
// the selection dispatch table.
namespace platform {
class Scene;
}

namespace scenes {

void BuildGameplayHandScene(platform::Scene& scene);

}  // namespace scenes
