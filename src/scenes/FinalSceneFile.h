#pragma once
// "FinalScene": the showcase of the finished hand, with the picture dialog.
//
//   Canvas
//     Background (FinalSceneManager's background picture)
//     Hand, TattooControll, NailDecorations, Jewellery   the hand layout (HandLayout.h), placed
//                                                        as in "GameplayHand"
//     Sparkles/Sparkle<K> (K = 1..3, off until fired; SparkleEffect on copies around the hand)
//     Menu/ButtonsHolder/AnimationHolder                 shrunk to nothing during a capture
//       ButtonHome (to "MainScene"), ButtonBackground, ButtonSparkles, ButtonCamera,
//       ButtonShare (only where sharing does something: on Android), ButtonTimeLapse,
//       ButtonSaveTimeLapse (only where an animated picture can be made)
//     PopUps/PopUpDialogSavePicture
//       AnimationHolder/Body/HeaderHolder/TextHeader, .../ContentHolder/TextBG/Preview (the capture),
//       .../ButtonsHolder/ButtonYes (save), ButtonNo (refuse; the back key presses it)
//   FinalSceneManager, DialogSavePictureManager
namespace platform {
class Scene;
}

namespace scenes {

void BuildFinalScene(platform::Scene& scene);

}  // namespace scenes
