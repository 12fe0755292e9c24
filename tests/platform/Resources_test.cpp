/*
 * Exercises synchronous and asynchronous loading from a content folder, checking returned values,
 * log lines and the thread that reports them. The fixture fills a temporary folder and installs it
 * as the content root, so paths resolve against real files. Synchronous calls answer at once;
 * asynchronous ones return a shared request that stays pending until Poll delivers it, runs its
 * callback and logs a failure. The root and the pending requests are static state shared between
 * tests, so teardown drains the requests before it resets the root.
 */
#include "platform/resources/Resources.h"

#include "support/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <thread>

namespace Quorrel::Platform {
namespace {

using Testing::LogCapture;
using Testing::TempFolder;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = temp.path() / "content";
        temp.Write("content/config/game.json", R"({"lives": 5})");
        // The value after "Columns" is missing on the third line of the text, which is the place
        // the parse error has to name.
        temp.Write("content/levels/bad.json", "{\n  \"Rows\": 3,\n  \"Columns\": ,\n}");
        temp.Write("content/notes.txt", "plain words");
        temp.Write("content/exact.dat", "exact bytes");
        // Both names exist with different contents, so a load of "both" shows whether the exact
        // path wins over the added suffix.
        temp.Write("content/both", "no suffix");
        temp.Write("content/both.json", "\"suffix\"");
        // This sits one level above the root. "../secret" would reach it through the .txt suffix,
        // so an empty answer there means a refusal and not merely a missing file.
        temp.Write("secret.txt", "outside the content folder");
        Resources::SetContentRoot(root);
    }
    void TearDown() override {
        // Finish anything a failed test left behind before its folder goes.
        for (int i = 0; i < 1000 && Resources::PendingCount() > 0; ++i) {
            // Sleeping alone would never lower the count, because requests finish only in Poll.
            // The loop gives up after 1000 rounds of 2 ms, so a stuck request cannot hang the run.
            Resources::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // An empty path drops the override. The temporary folder is deleted after this, when the
        // fixture's members are destroyed.
        Resources::SetContentRoot({});
    }

    // Polls as the engine would, once a "frame", until the request is done.
    static void PollUntilDone(const ResourceRequest& request) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
            Resources::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal assertion returns only from this helper, so the calling test carries on after a
        // timeout.
        ASSERT_TRUE(request.isDone()) << request.path();
    }

    TempFolder temp;
    std::filesystem::path root;
    LogCapture log;
};

// For "notes", the bare name and notes.json both miss before notes.txt is found. For "config", the
// bare name is a folder and neither suffix exists, so the result is empty.
TEST_F(ResourcesTest, LoadTextTriesThePathThenJsonThenTxt) {
    const struct {
        const char* path;
        std::optional<std::string> text;
    } cases[] = {
        {"exact.dat", "exact bytes"},
        {"config/game", R"({"lives": 5})"},
        {"config/game.json", R"({"lives": 5})"},
        {"notes", "plain words"},
        {"both", "no suffix"},
        {"./notes", "plain words"},
        {"missing", std::nullopt},
        {"config", std::nullopt},  // a folder is not a file
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::LoadText(c.path), c.text) << c.path;
    EXPECT_EQ(Resources::Resolve("config/game"), root / "config/game.json");
    EXPECT_EQ(Resources::Resolve("missing"), std::filesystem::path());
    // A miss is an ordinary answer, so even the failed lookups leave the log empty.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, PathsThatLeaveTheContentFolderAreRefusedWithOneLine) {
    const std::string refused[] = {
        "../secret", "config/../../secret", "..", (temp.path() / "secret.txt").string(), "",
    };
    for (const std::string& path : refused) {
        log.Clear();
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_EQ(Resources::LoadJson(path), std::nullopt) << path;
        EXPECT_EQ(Resources::Resolve(path), std::filesystem::path()) << path;
        // The count covers all three calls: one line for each load, with Resolve refusing quietly.
        // Clearing the log at the top of the loop keeps it per path.
        EXPECT_EQ(log.Of(LogType::Error).size(), 2u) << path;
    }
    // The explicit length of 10 keeps the embedded null and what follows it. Without it the view
    // would end at "notes", which is a loadable name.
    EXPECT_EQ(Resources::LoadText(std::string_view("notes\0.txt", 10)), std::nullopt);
}

TEST_F(ResourcesTest, LoadJsonParsesAndMissingIsSilent) {
    const auto config = Resources::LoadJson("config/game");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->at("lives"), 5);
    EXPECT_EQ(Resources::LoadJson("levels/404"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, MalformedJsonLogsOneLineNamingTheFileAndThePlace) {
    EXPECT_EQ(Resources::LoadJson("levels/bad"), std::nullopt);
    const auto errors = log.Of(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find((root / "levels/bad.json").string()), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find("line 3"), std::string::npos) << errors[0].text;
    // Counting every line, not just errors, rules out a second message at another level.
    EXPECT_EQ(log.Lines().size(), 1u);
    // The text itself is fine to read.
    EXPECT_TRUE(Resources::LoadText("levels/bad").has_value());
}

TEST_F(ResourcesTest, DefaultRootComesFromTheEnvironmentThenTheBuild) {
    const char* old = std::getenv("QUORREL_CONTENT");
    // The text is copied because setenv and unsetenv may invalidate the pointer from getenv.
    // Afterwards the old pointer serves only as a null check.
    const std::string saved = old ? old : "";

    setenv("QUORREL_CONTENT", root.c_str(), 1);
    // SetUp installed an explicit root, so it has to be cleared before the environment can decide.
    Resources::SetContentRoot({});
    EXPECT_EQ(Resources::ContentRoot(), root);
    EXPECT_EQ(Resources::LoadText("notes"), "plain words");

    unsetenv("QUORREL_CONTENT");
    Resources::SetContentRoot({});
    EXPECT_EQ(Resources::ContentRoot(), std::filesystem::path(QUORREL_DEFAULT_CONTENT));

    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (old) setenv("QUORREL_CONTENT", saved.c_str(), 1);
}

TEST_F(ResourcesTest, AsyncLoadsFinishOnlyInsidePollOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    int calls = 0;
    std::thread::id callbackThread;
    // The callback captures locals by reference, so it must be delivered before the test body
    // returns.
    auto request = Resources::LoadJsonAsync("config/game", [&](const ResourceRequest& done) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        EXPECT_TRUE(done.isDone());
    });
    EXPECT_EQ(request->kind(), ResourceRequest::Kind::Json);
    EXPECT_EQ(Resources::PendingCount(), 1u);
    // However fast the worker is, nothing is published before a Poll.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(calls, 0);

    PollUntilDone(*request);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, mainThread);
    ASSERT_TRUE(request->json().has_value());
    EXPECT_EQ(request->json()->at("lives"), 5);
    // A JSON request keeps the raw text as well as the parsed value.
    EXPECT_EQ(request->result(), R"({"lives": 5})");
    EXPECT_EQ(Resources::PendingCount(), 0u);

    // A further Poll must not deliver a finished request again.
    Resources::Poll();
    EXPECT_EQ(calls, 1);
}

TEST_F(ResourcesTest, AsyncFailuresAreLoggedOnTheMainThreadAtDelivery) {
    const auto mainThread = std::this_thread::get_id();
    auto text = Resources::LoadTextAsync("notes");
    auto missing = Resources::LoadTextAsync("nothing/here");
    auto malformed = Resources::LoadJsonAsync("levels/bad");
    auto refused = Resources::LoadJsonAsync("../secret");
    // Every outcome, a refusal included, is reported when it is delivered.
    EXPECT_EQ(log.Of(LogType::Error).size(), 0u);

    // One Poll may finish several requests, so the order of waiting does not matter; those already
    // done return at once.
    for (const auto* request : {text.get(), missing.get(), malformed.get(), refused.get()}) {
        PollUntilDone(*request);
    }
    EXPECT_EQ(text->result(), "plain words");
    EXPECT_EQ(missing->result(), std::nullopt);
    // An empty result with an empty error means the file was missing; malformed or refused
    // requests carry an error text.
    EXPECT_TRUE(missing->error().empty());
    EXPECT_EQ(malformed->json(), std::nullopt);
    EXPECT_NE(malformed->error().find("bad.json"), std::string::npos);
    EXPECT_EQ(refused->result(), std::nullopt);
    EXPECT_FALSE(refused->error().empty());

    const auto errors = log.Of(LogType::Error);
    // Of the four requests only the malformed and the refused one log; the success and the missing
    // file stay silent.
    EXPECT_EQ(errors.size(), 2u);
    for (const auto& line : errors) EXPECT_EQ(line.thread, mainThread);
}

TEST_F(ResourcesTest, CallbackMayStartTheNextLoad) {
    std::shared_ptr<ResourceRequest> second;
    // The callback runs inside Poll, so Poll must cope with a new request being added while it
    // delivers.
    auto first = Resources::LoadTextAsync("notes", [&](const ResourceRequest&) {
        second = Resources::LoadTextAsync("exact.dat");
    });
    PollUntilDone(*first);
    ASSERT_NE(second, nullptr);
    PollUntilDone(*second);
    EXPECT_EQ(second->result(), "exact bytes");
}

}  // namespace
}  // namespace Quorrel::Platform
