// Feedback over real HTTPS: a server on the loopback interface with a certificate made here,
// trusted only by these tests, receives what the rating popup sends; servers that fail in every
// way leave the player with the thank-you popup and a game that keeps going.
#include <gtest/gtest.h>


#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <functional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>
#include "platform/input/Input.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "screens/GradePopup.h"
#include "screens/NetFactroy.h"
#include "support/LoopbackHttpsServer.h"
#include "support/RatingFixture.h"

namespace Quorrel {
namespace {

using namespace Platform;
using namespace std::chrono_literals;
using Testing::LoopbackHttpsServer;
using Answer = Testing::LoopbackHttpsServer::Answer;

class FeedbackDeliveryTest : public Testing::RatingFixture {
 protected:
  static constexpr long kTestTimeoutMs = 1500;

  FeedbackDeliveryTest() {
    saved = NetFactroy::GetInstant().requestOptions;
    NetFactroy::GetInstant().requestOptions = {kTestTimeoutMs, Cert("loopback").string()};
  }
  ~FeedbackDeliveryTest() override {
    NetFactroy::GetInstant().requestOptions = saved;
    Http::Shutdown();  // nothing of one test's network is delivered into the next
  }
  void SetUp() override { ASSERT_TRUE(Certificates().error.empty()) << Certificates().error; }

  static const Testing::TestCertificates& Certificates() { return Testing::TestCertificates::Get(); }
  static std::filesystem::path Cert(const std::string& name) { return Certificates().Cert(name); }
  static std::filesystem::path Key(const std::string& name) { return Certificates().Key(name); }
  std::unique_ptr<LoopbackHttpsServer> Serve(Answer answer, const std::string& cert = "loopback") {
    auto server = std::make_unique<LoopbackHttpsServer>(Cert(cert), Key(cert), answer);
    EXPECT_TRUE(server->error().empty()) << server->error();
    return server;
  }

  // Frames go on at 1/60 s of game time each while the network worker runs in real time: step
  // until `done` or the wall-clock limit. Returns the longest frame, in wall time.
  std::chrono::steady_clock::duration StepUntilWall(const std::function<bool()>& done,
                                                    std::chrono::milliseconds limit = 8000ms) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::chrono::steady_clock::duration longest{};
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      const auto before = std::chrono::steady_clock::now();
      world.Step();
      longest = std::max(longest, std::chrono::steady_clock::now() - before);
      std::this_thread::sleep_for(2ms);
    }
    return longest;
  }

  // Opens the rating popup, picks `stars`, types `text` into the form and taps send.
  void SubmitThroughTheUi(int stars, const std::string& text) {
    screen->OpenPopup(RatingPopupTemplates::kGradePopup);
    world.StepSeconds(0.5f);
    GradePopup& popup = *TopAs<GradePopup>();
    Tap(StarButton(popup, stars));
    world.StepSeconds(0.6f);
    Tap(*Button(*Top(), "Rate"));
    world.StepSeconds(0.3f);
    // Typed as the keyboard types it: through the frame's input to the focused field.
    world.engine().input().PushText(text);
    world.Step();
    Tap(*Button(*Top(), "Send"));
    world.StepSeconds(0.15f);  // the button fires 0.1 s after the tap
  }

  // The thank-you popup alone on the screen.
  bool ThanksShown() const {
    const GameObject* top = Top();
    if (screen->CurrentPopups().size() != 1 || !top || top->GetComponent<GradePopup>()) return false;
    for (const Text* text : top->GetComponentsInChildren<Text>())
      if (text->text() == "Thank you!") return true;
    return false;
  }

  HttpOptions saved;
};

TEST_F(FeedbackDeliveryTest, TheServerReceivesThePostExactly) {
  auto server = Serve(Answer::Ok);
  UseEndpoint(server->Url());
  PlayerPrefs::SetString(GradePopup::kUserIdKey, "00112233445566778899aabbccddeeff");
  SubmitThroughTheUi(2, "abc");
  ASSERT_TRUE(server->WaitForRequests(1, 5000ms));
  const Testing::ReceivedRequest got = server->Requests().front();
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.path, "/api/v1/feedback");
  EXPECT_EQ(got.contentType, "application/json");
  EXPECT_EQ(got.body, std::string("{\"product_id\":\"") + kProductId +
                          "\",\"user_id\":\"00112233445566778899aabbccddeeff\",\"score\":\"2\",\"desc\":\"abc\"}");
  StepUntilWall([] { return Http::PendingCount() == 0; });
  EXPECT_TRUE(ThanksShown());
  EXPECT_EQ(server->Requests().size(), 1u);
}

TEST_F(FeedbackDeliveryTest, TextThatNeedsEscapingArrivesAsTyped) {
  auto server = Serve(Answer::Ok);
  UseEndpoint(server->Url());
  const std::string typed = "Le \"tir\" \\ rebond: 很好 🎈";
  SubmitThroughTheUi(4, typed);
  ASSERT_TRUE(server->WaitForRequests(1, 5000ms));
  const nlohmann::ordered_json body = nlohmann::ordered_json::parse(server->Requests().front().body);
  EXPECT_EQ(body["score"], "4");
  EXPECT_EQ(body["desc"], typed);
}

TEST_F(FeedbackDeliveryTest, AMissingPlayerIdIsMadeStoredAndSent) {
  auto server = Serve(Answer::Ok);
  UseEndpoint(server->Url());
  ASSERT_FALSE(PlayerPrefs::HasKey(GradePopup::kUserIdKey));
  SubmitThroughTheUi(1, "too hard");
  const std::string id = PlayerPrefs::GetString(GradePopup::kUserIdKey);
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
  ASSERT_TRUE(server->WaitForRequests(1, 5000ms));
  EXPECT_EQ(nlohmann::json::parse(server->Requests().front().body)["user_id"], id);
}

TEST_F(FeedbackDeliveryTest, AFailedDeliveryStillThanksThePlayerAndTheGameGoesOn) {
  struct Case {
    const char* name;
    std::optional<Answer> answer;  // none: nothing listens
    const char* cert;
  };
  const Case cases[] = {
      {"unreachable", std::nullopt, "loopback"},
      {"500 answer", Answer::Error, "loopback"},
      {"never answers", Answer::Silent, "loopback"},
      {"certificate for another host", Answer::Ok, "elsewhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<LoopbackHttpsServer> server;
    if (c.answer) {
      server = Serve(*c.answer, c.cert);
      UseEndpoint(server->Url());
      if (std::string(c.cert) != "loopback") NetFactroy::GetInstant().requestOptions.caFile = Cert(c.cert).string();
    } else {
      UseEndpoint("https://127.0.0.1:" + std::to_string(Testing::UnusedLoopbackPort()));
    }
    SubmitThroughTheUi(3, "the shots feel slow");
    // The main loop never waits on the request: the thank-you popup is up a few frames later,
    // while the request may still be in flight.
    world.StepSeconds(0.5f);
    EXPECT_TRUE(ThanksShown());
    if (c.answer == Answer::Silent) {
      EXPECT_TRUE(server->WaitForRequests(1, 5000ms));
      EXPECT_EQ(Http::PendingCount(), 1u);
    }
    // The request ends (within its timeout for the silent server) and nothing reaches the player.
    const auto began = std::chrono::steady_clock::now();
    const auto longestFrame = StepUntilWall([] { return Http::PendingCount() == 0; });
    EXPECT_EQ(Http::PendingCount(), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(kTestTimeoutMs + 3000));
    // No frame waited on the network (a blocked loop would stall for the whole timeout).
    EXPECT_LT(longestFrame, std::chrono::milliseconds(kTestTimeoutMs / 2));
    EXPECT_TRUE(ThanksShown());
    if (std::string(c.cert) == "elsewhere") {
      EXPECT_EQ(server->Requests().size(), 0u);
    }
    // The screen still works: the thank-you popup closes.
    Tap(*Button(*Top(), "OK"));
    world.StepSeconds(0.8f);
    EXPECT_TRUE(screen->CurrentPopups().empty());
    NetFactroy::GetInstant().requestOptions.caFile = Cert("loopback").string();
  }
}

TEST_F(FeedbackDeliveryTest, PostCompletesWithTheAnswerOrWithNone) {
  auto ok = Serve(Answer::Ok);
  auto failing = Serve(Answer::Error);
  struct Case {
    const char* name;
    std::string url;
    std::optional<std::string> result;
  };
  const Case cases[] = {
      {"2xx", ok->Url("/api/v1/feedback"), std::string("{\"ok\":true}")},
      {"500", failing->Url("/api/v1/feedback"), std::nullopt},
      {"plain http is never sent", "http://127.0.0.1:" + std::to_string(ok->port()) + "/api/v1/feedback", std::nullopt},
      {"no URL", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int handshakes = ok->FailedHandshakes();
    NetFactroy::Task task = NetFactroy::GetInstant().Post(c.url, "{}");
    std::optional<std::string> seen;
    int calls = 0;
    task.Then([&](const std::optional<std::string>& result) {
      seen = result;
      ++calls;
    });
    EXPECT_FALSE(task.IsDone());  // never inside Post: results arrive through a later frame
    StepUntilWall([&] { return task.IsDone(); });
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), c.result);
    EXPECT_EQ(seen, c.result);
    EXPECT_EQ(calls, 1);
    // A plain request to the TLS port would have shown as a failed handshake.
    EXPECT_EQ(ok->FailedHandshakes(), handshakes);
  }
}

TEST(NetFactroy, EveryThreadGetsTheOneInstance) {
  NetFactroy* seen[8] = {};
  std::thread threads[8];
  for (int i = 0; i < 8; ++i) threads[i] = std::thread([&seen, i] { seen[i] = &NetFactroy::GetInstant(); });
  for (std::thread& t : threads) t.join();
  for (NetFactroy* instance : seen) EXPECT_EQ(instance, &NetFactroy::GetInstant());
}

}  // namespace
}  // namespace Quorrel
