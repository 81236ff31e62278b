#pragma once
// "GameplayFinger": the nail of one finger, painted and decorated.
//
//   Canvas
//     Background, FingerImageHolder (the finger close-up of the chosen skin)
//     Nail (the nail's frame, kNailFrameSize, centred on the displayed canvas)
//       NailShapeMask (the nail-shape picture, masking what lies below it)
//         PaintEngine (Tintwork, PaintUndoManager; canvas collider on layer "Paint")
//           StickerPointHolder/DrawPoint
//         NailGloss
//       DecosHolder, TempParent (the decoration holders: the frame's size, unturned)
//     Menu/ButtonsHolder/AnimationHolder
//       MenuLeft/GameplayHand (saves the nail, back to the hand)
//       MenuRight/ButtonUndo, ButtonRedo, ButtonReset
//       CatalogueButtons/Button<group> and ButtonBrush
//       ColorsPanel/colorsHolder (colour button i: child 0 the tinted swatch)
//   FingerSceneManager, PaintSetUpManager
//
// The decoration template (a scene template): frame (child 0: selection frame, handle at the
// bottom-right corner, delete control at the top-left) and picture (child 1).
//
// Building the scene also adds the nail editor's rows to the selection dispatch table. When
// the game was started with --scene GameplayFinger --finger N, the first build edits finger N.
namespace platform {
class Scene;
}

namespace scenes {

void BuildGameplayFingerScene(platform::Scene& scene);

}  // namespace scenes
