#include "devtools/editor/PlaytestReturn.h"

#include "devtools/editor/EditorScene.h"
#include "devtools/editor/EditorSession.h"
#include "platform/input/Input.h"
#include "screens/GameScreen.h"
#include "screens/GameSceneBuilder.h"
#include "screens/Transition.h"

namespace Quorrel {

using namespace Platform;

void PlaytestReturn::Update() {
  if (Input::GetCloseRequested()) {
    if (session) session->quitOnReturn = true;
    Return();
    return;
  }
  // The game screen answers Escape itself while one of its popups is up (it closes the popup).
  GameScreen* screen = FindGameScreen();
  if (Input::GetBackDown() && (!screen || !screen->HasOpenPopup())) Return();
}

void PlaytestReturn::Return() {
  if (leaving_) return;
  leaving_ = true;
  Transition::LoadLevel(kEditorSceneName, kFadeSeconds, Color::Black());
}

}  // namespace Quorrel
