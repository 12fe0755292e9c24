/*
 * Has a bot play the level and offers the budget and star scores it suggests. Estimate hands a
 * snapshot of the document's text to session->estimate; Update polls that each frame, stores a
 * finished result in session->lastEstimate and calls Refresh; Apply passes the suggested numbers
 * to the screen as an edit. Refresh derives the display from the session's state, so code that
 * changes the state does so first and refreshes afterwards. Editing can go on during a run, so
 * estimatedText keeps the text that was measured and lets Refresh mark an outdated result.
 */
#include "devtools/editor/EditorEstimatePanel.h"

#include <cmath>

#include "devtools/editor/EditorFields.h"
#include "devtools/editor/EditorScreen.h"
#include "devtools/editor/EditorSession.h"
#include "devtools/editor/EditorWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/time/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UiBuild.h"

namespace Quorrel {

using namespace Platform;
using namespace EditorWidgets;

namespace {

constexpr float kInset = 34;

// A strip `height` tall whose top is `top` below the panel's, `left` and `right` in from its sides.
RectTransform& Band(GameObject& go, float top, float height, float left, float right) {
  RectTransform& rt = RectTransform::Of(go);
  rt.SetAnchors({0, 1}, {1, 1});
  rt.SetPivot({0.5f, 1});
  // Offsets count from the panel's top edge with y upwards, hence the minus signs: top 80 and
  // height 74 put the lower edge at -154 and the upper one at -80.
  rt.SetOffsetMin({left, -top - height});
  rt.SetOffsetMax({-right, -top});
  return rt;
}

// Rounds to the nearest whole per cent: 0.456 gives "46%".
std::string Percent(double rate) { return std::to_string(static_cast<int>(std::lround(rate * 100))) + "%"; }

}  // namespace

EditorEstimatePanel& EditorEstimatePanel::Build(Transform& panel, std::shared_ptr<EditorSession> session,
                                                EditorScreen& screen) {
  EditorEstimatePanel& self = panel.gameObject().AddComponent<EditorEstimatePanel>();
  self.session = std::move(session);
  self.screen = &screen;
  // The callbacks below hold this Ref and not a plain pointer, so a click or a commit after the
  // panel is gone does nothing.
  Ref<EditorEstimatePanel> ref = &self;

  GameObject& heading = GameObject::Create("Heading", &panel);
  UiBuild::At(heading, {0, 1}, {0, 1}, {kInset, -22}, {440, 52});
  Label(heading, "Difficulty", 36, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);

  GameObject& targetLabel = GameObject::Create("Target Label", &panel);
  UiBuild::At(targetLabel, {0, 1}, {0, 1}, {kInset, -84}, {150, 66});
  Label(targetLabel, "target wins", 26, kInkSoft, TextAnchor::MiddleLeft);
  GameObject& target = GameObject::Create("Field Target", &panel);
  UiBuild::At(target, {0, 1}, {0, 1}, {kInset + 146, -84}, {100, 66});
  self.target_ = &Field(target, "%", [ref](const std::string& text) {
    if (EditorEstimatePanel* p = ref.Get()) p->CommitTarget(text);
  });
  GameObject& start = GameObject::Create("Estimate Button", &panel);
  Band(start, 80, 74, kInset + 262, kInset);
  Button& startButton = WordButton(start, "green", "Estimate", [ref] {
    if (EditorEstimatePanel* p = ref.Get()) p->Estimate();
  });
  // Kept because Refresh switches the button's word between "Estimate" and "Again".
  self.estimateWord_ = startButton.GetComponentInChildren<Text>();

  GameObject& frame = GameObject::Create("Progress Bar", &panel);
  Band(frame, 166, 30, kInset, kInset);
  UiBuild::Picture(frame, "score_bar_frame", Image::Type::Sliced).raycastTarget = false;
  GameObject& fillObject = GameObject::Create("Fill", &frame.transform());
  UiBuild::Inset(fillObject, {5, 5}, {5, 5});
  Image& fill = UiBuild::Picture(fillObject, "progress_bar_fill", Image::Type::Filled);
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.raycastTarget = false;
  fill.SetFillAmount(0);
  self.fill_ = &fill;
  GameObject& progress = GameObject::Create("Progress", &frame.transform());
  UiBuild::Inset(progress, {0, 0}, {0, 0});
  Text& progressText = Label(progress, "", 20, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
  progressText.outline = true;
  self.progress_ = &progressText;

  GameObject& result = GameObject::Create("Result", &panel);
  UiBuild::Inset(result, {kInset, 108}, {kInset, 208});
  Text& resultText = Label(result, "", 25, kInk, TextAnchor::UpperLeft);
  resultText.wrap = true;
  self.result_ = &resultText;

  GameObject& apply = GameObject::Create("Apply Button", &panel);
  RectTransform& applyRect = RectTransform::Of(apply);
  // Anchored to the bottom edge, unlike the bands above, so the button keeps its place from 26 to
  // 100 above the bottom whatever the panel's height.
  applyRect.SetAnchors({0, 0}, {1, 0});
  applyRect.SetPivot({0.5f, 0});
  applyRect.SetOffsetMin({kInset, 26});
  applyRect.SetOffsetMax({-kInset, 26 + 74});
  self.apply_ = &WordButton(apply, "orange", "Apply budget and stars", [ref] {
    if (EditorEstimatePanel* p = ref.Get()) p->Apply();
  });
  // Comes last because it writes to the widgets stored above.
  self.Refresh();
  return self;
}

// Takes the typed text with or without one trailing per cent sign: "70%" becomes 70 and a target
// rate of 0.7. Text that does not parse leaves the old rate in place and reports the reason.
void EditorEstimatePanel::CommitTarget(const std::string& text) {
  EditorScreen* owner = screen.Get();
  if (!session || !owner) return;
  std::string digits = text;
  if (!digits.empty() && digits.back() == '%') digits.pop_back();
  const auto parsed = EditorFields::WholeNumber("Target wins", digits, 5, 95);
  if (parsed.ok) {
    session->targetWinRate = parsed.value / 100.0;
    owner->Report("Target win rate " + std::to_string(parsed.value) + "%: estimate again to see its budget");
  } else {
    owner->Report(parsed.error + " (per cent)");
  }
  // Also after a rejected entry: it writes the rate still in force back into the field, unless the
  // field has the focus.
  Refresh();
}

// The request carries the level as text, so later edits do not reach a run already started.
void EditorEstimatePanel::Estimate() {
  EditorScreen* owner = screen.Get();
  if (!session || !owner) return;
  EstimateRequest request;
  request.levelText = session->document.Text();
  request.runs = kRuns;
  request.workers = kWorkers;
  request.skill = kSkill;
  request.targetWinRate = session->targetWinRate;
  request.gameBinary = session->gameBinary;
  // An empty contentDir in the session means the content root this program itself uses.
  request.contentDir = session->contentDir.empty() ? Resources::ContentRoot() : session->contentDir;
  // With the old result gone, Apply has nothing to act on until the new run delivers.
  session->lastEstimate.reset();
  // The same text the request carries; Refresh compares the document with it.
  session->estimatedText = request.levelText;
  // A refused start says why in the next Poll's result, shown like any other.
  session->estimate.Start(request);
  owner->Report(session->estimate.Running() ? "Estimating: the bot plays the level " + std::to_string(kRuns) + " times"
                                            : "The estimate did not start");
  Refresh();
}

// Does nothing without a successful estimate, whatever state the button is in.
void EditorEstimatePanel::Apply() {
  EditorScreen* owner = screen.Get();
  if (!session || !owner || !session->lastEstimate || !session->lastEstimate->error.empty()) return;
  const EstimateResult& result = *session->lastEstimate;
  // Starts from the level as it is now and replaces four numbers, so edits made since the estimate
  // are kept.
  LevelInfo level = session->document.level();
  level.NumBubbles = result.suggestedBudget;
  level.Star1Score = result.suggestedStars[0];
  level.Star2Score = result.suggestedStars[1];
  level.Star3Score = result.suggestedStars[2];
  owner->ApplyEdit(level, "budget and stars from the estimate");
}

void EditorEstimatePanel::Update() {
  if (!session) return;
  // Poll gives a value when a run has ended, failed ones included; `error` tells the two apart.
  if (std::optional<EstimateResult> done = session->estimate.Poll()) {
    session->lastEstimate = std::move(done);
    if (EditorScreen* owner = screen.Get())
      owner->Report(session->lastEstimate->error.empty() ? "Estimate done" : "Estimate failed");
    Refresh();
  }
  if (session->estimate.Running()) {
    // The bar moves with the workers, not with input: keep the frames coming.
    Engine::Get().KeepAwake();
    // Repeated each frame of a run to move the bar and its count along.
    Refresh();
  }
}

// Can be called at any time: it reads the session and writes the widgets, changing no session
// state itself.
void EditorEstimatePanel::Refresh() {
  if (!session) return;
  const bool running = session->estimate.Running();
  const std::optional<EstimateResult>& last = session->lastEstimate;
  // A focused field is left alone, or the refresh on each frame of a run would overwrite what is
  // being typed. Setting the text without notifying keeps this write from coming back as an entry
  // by the user.
  if (InputField* field = target_.Get(); field && !field->isFocused())
    field->SetTextWithoutNotify(std::to_string(static_cast<int>(std::lround(session->targetWinRate * 100))) + "%");
  // The bar follows the run while there is one, then stands full after a success and empty after a
  // failure or before the first estimate.
  const float progress = running ? session->estimate.Progress() : (last && last->error.empty() ? 1.0f : 0.0f);
  if (Image* fill = fill_.Get()) fill->SetFillAmount(progress);
  if (Text* text = progress_.Get())
    text->SetText(running ? std::to_string(static_cast<int>(std::lround(progress * kRuns))) + " of " +
                                std::to_string(kRuns) + " runs"
                          : "");
  if (Text* word = estimateWord_.Get()) word->SetText(running ? "Again" : "Estimate");
  std::string lines;
  // A run in progress takes precedence over a stored result, here as in the colour and the Apply
  // button below.
  if (running) {
    lines = "The bot is playing (" + std::string(kSkill) + " skill); keep editing.";
  } else if (!last) {
    lines = "The bot plays the level " + std::to_string(kRuns) + " times and suggests a budget and stars.";
  } else if (!last->error.empty()) {
    lines = "No estimate: " + last->error;
  } else {
    // With 90 wins in 200 runs, a budget of 30 and a rate of 0.45, the first line reads "Wins 90
    // of 200 at 30 shots: 45%".
    lines = "Wins " + std::to_string(last->wins) + " of " + std::to_string(last->runs) + " at " +
            std::to_string(last->currentBudget) + " shots: " + Percent(last->winRate) + "\n" + "For " +
            Percent(session->targetWinRate) + ": " + std::to_string(last->suggestedBudget) + " shots, stars " +
            std::to_string(last->suggestedStars[0]) + " / " + std::to_string(last->suggestedStars[1]) + " / " +
            std::to_string(last->suggestedStars[2]);
    // Compares whole texts and not a changed flag, so undoing back to the measured level removes
    // the note.
    if (session->estimatedText != session->document.Text()) lines += "\n(measured before the latest edits)";
  }
  if (Text* text = result_.Get()) {
    text->SetText(lines);
    // The fault colour is for a failed result on display; during a run the text keeps the normal
    // ink.
    text->SetColor(last && !last->error.empty() && !running ? kFault : kInk);
  }
  // Enabled for an outdated result too, as long as it succeeded and no run is going on.
  if (Button* apply = apply_.Get()) apply->SetInteractable(!running && last && last->error.empty());
}

}  // namespace Quorrel
