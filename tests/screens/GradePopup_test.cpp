// The rating popup as the game registers it: stars, faces, the switch to the feedback form, the
// keys it stores, and the document it sends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/device/Clock.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "screens/GradePopup.h"
#include "screens/WinPopup.h"
#include "support/RatingFixture.h"

namespace Quorrel {
namespace {

using namespace Platform;

// Drives the rating popup from opening to its stored keys, and checks the feedback document as
// plain text. A star press sets the count, the lit stars and the face; the Rate button stores the
// rated key and then either closes the popup, at five stars, or swaps the star panel for the
// feedback form. Tests that need real taps wait out the button's delay and block, while others
// call the handlers directly. FeedbackDocument is tested without a scene, since it only turns its
// arguments into JSON.
class GradePopupTest : public Testing::RatingFixture {
 protected:
  GradePopup& Open() {
    screen->OpenPopup(RatingPopupTemplates::kGradePopup);
    world.StepSeconds(0.5f);
    GradePopup* popup = TopAs<GradePopup>();
    EXPECT_NE(popup, nullptr);
    return *popup;
  }
  // Counts stars by comparing each one's sprite with the gold one, so it reads what is on display
  // and not the popup's own starCount. The tests compare the two.
  static int LitStars(GradePopup& popup) {
    const auto gold = SpriteAtlas::Get("star_gold");
    int lit = 0;
    for (Image* star : {popup.star1.Get(), popup.star2.Get(), popup.star3.Get(), popup.star4.Get(), popup.star5.Get()})
      lit += star->sprite() == gold ? 1 : 0;
    return lit;
  }
  // Shown and Hidden are not opposites. A panel halfway through a fade, or invisible but still
  // taking taps, meets neither, so a check made before the fade has ended fails.
  static bool Shown(const CanvasGroup& group) { return group.alpha() == 1 && group.interactable && group.blocksRaycasts; }
  static bool Hidden(const CanvasGroup& group) { return group.alpha() == 0 && !group.interactable && !group.blocksRaycasts; }
};

TEST_F(GradePopupTest, OpeningMarksTodayAndStartsAtFiveStars) {
  // The key is the prefix plus today's date, and opening the popup writes it even if the player
  // never rates.
  const std::string todayKey = WinPopup::kRateStateKeyPrefix + Clock::ShortDateString();
  EXPECT_FALSE(PlayerPrefs::HasKey(todayKey));
  GradePopup& popup = Open();
  EXPECT_EQ(PlayerPrefs::GetInt(todayKey), 1);
  EXPECT_EQ(popup.starCount, 5);
  EXPECT_EQ(LitStars(popup), 5);
  EXPECT_EQ(popup.eMojiFace->sprite(), SpriteAtlas::Get("face_5"));
  EXPECT_TRUE(Shown(*popup.ratePanel));
  EXPECT_TRUE(Hidden(*popup.inputPanel));
  EXPECT_FALSE(PlayerPrefs::HasKey(GradePopup::kRatedKey));
}

TEST_F(GradePopupTest, TappingAStarLightsThatManyAndShowsItsFace) {
  GradePopup& popup = Open();
  // The picks go down as well as up, so stars must go dark again and not just light.
  for (int n : {3, 1, 5, 2}) {
    Tap(StarButton(popup, n));
    world.StepSeconds(0.6f);  // past the button's 0.1 s delay and its 0.5 s block
    EXPECT_EQ(popup.starCount, n);
    EXPECT_EQ(LitStars(popup), n);
    EXPECT_EQ(popup.star1->sprite(), SpriteAtlas::Get("star_gold")) << n;
    EXPECT_EQ(popup.star5->sprite(), SpriteAtlas::Get(n == 5 ? "star_gold" : "star_empty")) << n;
    EXPECT_EQ(popup.eMojiFace->sprite(), SpriteAtlas::Get("face_" + std::to_string(n)));
  }
}

TEST_F(GradePopupTest, APressFromAnyOtherElementChangesNothing) {
  GradePopup& popup = Open();
  // Starting from 3 instead of the initial 5 makes a reset to the default visible too.
  popup.OnStarPressed("ThreeStar");
  // Names have to match exactly: another case or a trailing space is enough for a press to be
  // ignored.
  for (const char* other : {"", "SixStar", "threestar", "Button", "OneStar "}) {
    popup.OnStarPressed(other);
    EXPECT_EQ(popup.starCount, 3) << other;
    EXPECT_EQ(LitStars(popup), 3) << other;
  }
}

TEST_F(GradePopupTest, RatingBelowFiveTurnsThePopupIntoTheForm) {
  GradePopup& popup = Open();
  Tap(StarButton(popup, 3));
  world.StepSeconds(0.6f);
  Tap(*Button(*Top(), "Rate"));
  world.StepSeconds(0.3f);
  EXPECT_EQ(PlayerPrefs::GetInt(GradePopup::kRatedKey), 1);
  EXPECT_EQ(popup.titleText->text(), "Tell us how to improve");
  EXPECT_TRUE(Hidden(*popup.ratePanel));
  EXPECT_TRUE(Shown(*popup.inputPanel));
  // The form replaces the panel inside the same popup; no second one is opened.
  EXPECT_EQ(screen->CurrentPopups().size(), 1u);
  // The form takes typing at once, in any script.
  InputField& field = *popup.InputContent;
  EXPECT_TRUE(field.isFocused());
  // Each call appends to the text already there, so the two pieces come out joined.
  field.ReceiveText("Plus de niveaux, s'il vous plaît ");
  field.ReceiveText("もっと 🎈");
  EXPECT_EQ(field.text(), "Plus de niveaux, s'il vous plaît もっと 🎈");
  // A star hidden with its panel no longer takes taps.
  Tap(StarButton(popup, 1));
  world.StepSeconds(0.6f);
  EXPECT_EQ(popup.starCount, 3);
}

TEST_F(GradePopupTest, RatingFiveClosesWithoutTheForm) {
  // Untouched (five stars) and five chosen after a lower pick both end the dialogue.
  for (bool pickFirst : {false, true}) {
    // Clears the rated key left by the first pass, so that the second pass checks its own write.
    PlayerPrefs::DeleteAll();
    GradePopup& popup = Open();
    // The Ref turns false once the object is destroyed, which makes it possible to ask about the
    // popup after it has closed.
    Ref<GameObject> shown = &popup.gameObject();
    if (pickFirst) {
      popup.OnStarPressed("TwoStar");
      popup.OnStarPressed("FiveStar");
    }
    Tap(*Button(*Top(), "Rate"));
    world.StepSeconds(0.8f);
    EXPECT_EQ(PlayerPrefs::GetInt(GradePopup::kRatedKey), 1) << pickFirst;
    EXPECT_FALSE(shown) << pickFirst;
    EXPECT_TRUE(screen->CurrentPopups().empty()) << pickFirst;
    // Five stars leave nothing to send, so no request may be waiting.
    EXPECT_EQ(Http::PendingCount(), 0u);
  }
}

TEST_F(GradePopupTest, ClosingWithoutRatingStoresNoRating) {
  Open();
  Tap(*Button(*Top(), "close"));
  world.StepSeconds(0.8f);
  EXPECT_TRUE(screen->CurrentPopups().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey(GradePopup::kRatedKey));
}

TEST_F(GradePopupTest, TheFeedbackBoxWrapsLongTextAndKeepsItsEndInView) {
  GradePopup& popup = Open();
  popup.OnStarPressed("TwoStar");
  popup.OnRateButtonPressed();
  InputField& field = *popup.InputContent;
  Text& value = *field.textComponent();
  const Rect box = value.rectTransform().rect();
  // These 16 characters stay in the field when the essay is added, which is where the 16 in the
  // last check comes from.
  field.ReceiveText("Short words only");
  world.Step();
  EXPECT_TRUE(value.wrap);
  EXPECT_LE(value.preferredHeight(), box.height);
  EXPECT_EQ(value.alignment, TextAnchor::UpperLeft);

  std::string essay;
  while (essay.size() < 600) essay += "the aim line could be longer on the first levels ";
  field.ReceiveText(essay);
  world.Step();
  EXPECT_GT(value.preferredHeight(), box.height);
  // Taller than the box: the last line sits on its bottom edge, where the caret is.
  EXPECT_EQ(value.alignment, TextAnchor::LowerLeft);
  const Vector2 end = value.EndOfText();
  // The box is measured from its middle, so its bottom edge is at -height / 2. The end of the text
  // must lie above that edge, but by less than one and a half font sizes, which puts it on the
  // last line.
  EXPECT_LT(end.y, -box.height / 2 + value.fontSize * 1.5f);
  EXPECT_GT(end.y, -box.height / 2);
  field.DeactivateInputField();
  // Once the field loses focus the text is shown from its start again.
  EXPECT_EQ(value.alignment, TextAnchor::UpperLeft);
  EXPECT_EQ(field.text().size(), essay.size() + 16);
}

TEST_F(GradePopupTest, TheFieldKeepsAtMostTheFeedbackLimit) {
  GradePopup& popup = Open();
  popup.OnStarPressed("OneStar");
  popup.OnRateButtonPressed();
  InputField& field = *popup.InputContent;
  std::string many;
  for (int i = 0; i < RatingPopupTemplates::kFeedbackCharacterLimit + 50; ++i) many += "é";
  field.ReceiveText(many);
  // The limit counts characters, not bytes. Each é takes two bytes in UTF-8, so the kept text is
  // twice the limit in bytes and the 50 extra characters are dropped.
  EXPECT_EQ(field.text().size(), 2u * RatingPopupTemplates::kFeedbackCharacterLimit);
}

// ---- the document ------------------------------------------------------------------------

TEST(FeedbackDocument, IsTheFourMembersInOrderWithStandardEscaping) {
  const std::string long2000(2000, 'x');
  std::string accents2000;
  for (int i = 0; i < 1000; ++i) accents2000 += "éß";
  struct Case {
    const char* name;
    std::string desc;
    std::string written;  // how desc must appear in the body
  };
  const Case cases[] = {
      {"plain", "abc", "\"abc\""},
      {"empty", "", "\"\""},
      {"quotes", "say \"hi\"", "\"say \\\"hi\\\"\""},
      {"backslashes", "C:\\path\\", "\"C:\\\\path\\\\\""},
      {"line breaks", "one\ntwo\r\nthree", "\"one\\ntwo\\r\\nthree\""},
      {"tab and control characters", std::string("a\tb\x01\x1f\b\f\0", 8), "\"a\\tb\\u0001\\u001f\\b\\f\\u0000\""},
      {"slash and braces", "{\"desc\":\"x\"}/", "\"{\\\"desc\\\":\\\"x\\\"}/\""},
      {"non-ASCII", "très bien — 很好 🎈", "\"très bien — 很好 🎈\""},
      {"2,000 characters", long2000, "\"" + long2000 + "\""},
      {"2,000 non-ASCII characters", accents2000, "\"" + accents2000 + "\""},
  };
  for (const Case& c : cases) {
    // The score goes in as a number but is written as the string "2".
    const std::string body = GradePopup::FeedbackDocument("0a1b2c3d4e5f60718293a4b5", "00112233445566778899aabbccddeeff", 2, c.desc);
    EXPECT_EQ(body, "{\"product_id\":\"0a1b2c3d4e5f60718293a4b5\",\"user_id\":\"00112233445566778899aabbccddeeff\","
                    "\"score\":\"2\",\"desc\":" + c.written + "}")
        << c.name;
    // Whatever the text, a parser reads back exactly the four members and the text.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(body);
    ASSERT_EQ(parsed.size(), 4u) << c.name;
    auto member = parsed.begin();
    for (const char* key : {"product_id", "user_id", "score", "desc"}) EXPECT_EQ((member++).key(), key) << c.name;
    EXPECT_EQ(parsed["desc"].get<std::string>(), c.desc) << c.name;
  }
}

TEST(FeedbackDocument, BytesThatAreNotUtf8StillGiveAWellFormedDocument) {
  // 0xff can't occur in UTF-8 and 0xc3 opens a two-byte character that never ends. Each is
  // replaced by U+FFFD, the bytes EF BF BD, so two bad bytes give two marks.
  const std::string body = GradePopup::FeedbackDocument("0a1b2c3d4e5f60718293a4b5", "u", 1, std::string("ok\xff\xc3", 4));
  EXPECT_EQ(body, "{\"product_id\":\"0a1b2c3d4e5f60718293a4b5\",\"user_id\":\"u\",\"score\":\"1\",\"desc\":\"ok\xEF\xBF\xBD\xEF\xBF\xBD\"}");
  EXPECT_TRUE(nlohmann::json::accept(body));
}

}  // namespace
}  // namespace Quorrel
