// The rating popup in a real window: the player clicks a star and rate with the mouse, types
// with the keyboard (SDL text events, any script) and sends; the loopback HTTPS server receives
// exactly what was typed. ctest runs this binary inside xvfb-run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/device/Clock.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/InputField.h"
#include "screens/GradePopup.h"
#include "screens/NetFactroy.h"
#include "screens/RatingTrigger.h"
#include "screens/WinPopup.h"
#include "support/LoopbackHttpsServer.h"
#include "support/RatingFixture.h"
#include "window/WindowMouse.h"

namespace Quorrel::Testing {
namespace {

using namespace Platform;
using namespace std::chrono_literals;

// Sends a rating from a real window to a local HTTPS server, using pushed SDL events for mouse,
// text and keys. The set-up attaches the window and makes the shared network object accept the
// loopback certificate; the tear-down puts its options back. Click, TypeText and PressKey each
// push events and step frames, so the popup has handled the input before the next check. The test
// then compares the request body with what was typed.
class RatingWindowTest : public RatingFixture {
 protected:
  void SetUp() override {
    const TestCertificates& certs = TestCertificates::Get();
    ASSERT_TRUE(certs.error.empty()) << certs.error;
    std::string error;
    sdl = AttachWindow(world.engine(), &error);
    ASSERT_TRUE(sdl) << error << " (this test runs under xvfb-run)";
    // The options belong to an object shared by the whole process, so they are copied before the
    // change and restored in TearDown.
    saved = NetFactroy::GetInstant().requestOptions;
    // The server's certificate is a test one, so the client has to be told to accept it or the TLS
    // handshake would fail.
    NetFactroy::GetInstant().requestOptions.caFile = certs.Cert("loopback").string();
  }
  void TearDown() override {
    NetFactroy::GetInstant().requestOptions = saved;
    Http::Shutdown();
  }

  // Press and release get a frame each. The button acts only after its click delay, so the wait
  // runs slightly past it.
  void Click(GameObject& target) {
    const SDL_Point at = ScreenToWindow(*sdl, world.engine(), ScreenPointOf(target));
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      ASSERT_TRUE(PushMouse(*sdl, type, at)) << SDL_GetError();
      world.Step();
    }
    world.StepSeconds(AnimatedButton::kClickDelay + 0.05f);
  }
  void TypeText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(sdl->window());
    // SDL's text event has a fixed buffer of 32 bytes in SDL 2, and a longer string would be cut.
    // Callers therefore type long text in pieces.
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    world.Step();
  }
  void PressKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(sdl->window());
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    world.Step();
  }

  SdlBackend* sdl = nullptr;
  HttpOptions saved;
};

TEST_F(RatingWindowTest, ThePlayerRatesTypesAndSendsWithMouseAndKeyboard) {
  const TestCertificates& certs = TestCertificates::Get();
  LoopbackHttpsServer server(certs.Cert("loopback"), certs.Key("loopback"), LoopbackHttpsServer::Answer::Ok);
  ASSERT_TRUE(server.error().empty()) << server.error();
  UseEndpoint(server.Url());
  PlayerPrefs::SetString("UserId", "ffeeddccbbaa99887766554433221100");
  // The key ends with today's date, and a count of 3 stands for the third win of the day without
  // playing any level.
  PlayerPrefs::SetInt(WinPopup::kLevelCountKeyPrefix + Clock::ShortDateString(), 3);
  screen->gameObject().AddComponent<RatingTrigger>();
  world.StepSeconds(RatingTrigger::kSettleSeconds + 0.6f);
  GradePopup* popup = TopAs<GradePopup>();
  ASSERT_NE(popup, nullptr) << "the third win of the day asks for a rating";

  Click(StarButton(*popup, 3));
  EXPECT_EQ(popup->starCount, 3);
  // A button ignores clicks shortly after another one, so the click on Rate has to wait.
  world.StepSeconds(AnimatedButton::kBlockSeconds);
  Click(*Button(popup->gameObject(), "Rate"));
  // Typed text goes to the focused field, so focus is required before the first piece is sent.
  ASSERT_EQ(InputField::Focused(), popup->InputContent.Get());

  // The pieces cover an accent, a non-Latin script, characters JSON must escape, and an emoji of
  // four UTF-8 bytes.
  for (const char* piece : {"Zoë ", "日本語 ", "\"quoted\" \\ ", "🎈"}) TypeText(piece);
  PressKey(SDLK_BACKSPACE);  // the balloon goes, as one character
  TypeText("ok");
  PressKey(SDLK_RETURN);  // Enter ends the edit; it does not send
  EXPECT_EQ(InputField::Focused(), nullptr);
  const std::string typed = "Zoë 日本語 \"quoted\" \\ ok";
  EXPECT_EQ(popup->InputContent->text(), typed);
  // Neither typing nor Enter may have sent anything yet.
  EXPECT_TRUE(server.Requests().empty());

  Click(*Button(popup->gameObject(), "Send"));
  ASSERT_TRUE(server.WaitForRequests(1, 5000ms));
  const ReceivedRequest got = server.Requests().front();
  // The whole body is compared as text, so the order of the keys and the score being a string both
  // matter. The dump adds the quotes around the text and escapes the quotes and backslash inside
  // it.
  EXPECT_EQ(got.body, std::string("{\"product_id\":\"") + kProductId +
                          "\",\"user_id\":\"ffeeddccbbaa99887766554433221100\",\"score\":\"3\",\"desc\":" +
                          nlohmann::json(typed).dump() + "}");
  world.StepSeconds(0.6f);
  EXPECT_EQ(TopAs<GradePopup>(), nullptr);
  EXPECT_EQ(screen->CurrentPopups().size(), 1u);  // the thank-you popup
}

}  // namespace
}  // namespace Quorrel::Testing
